// What each backend (sdl/, headless/) provides to the platform layer.
#pragma once

enum class PollKind { Keyboard, Mouse };

// Once, before anything is shown.
void BackendStart();
// Opens the graphics screen in the window; 0 or a negative error code.
int BackendOpenGraphics();
// The console's 80x25 text screen is what the window shows from now on.
void BackendShowTextMode();
// Video output off / on without changing the screen contents.
void BackendSetBlanked(bool blanked);
// Called by every keyboard and mouse poll. Brings in new input; presents the screen
// when it changed; when the poll is idle, may wait briefly for the next event.
void BackendPoll(PollKind kind);
// Shuts the backend down and ends the process.
[[noreturn]] void BackendExit(int code);
