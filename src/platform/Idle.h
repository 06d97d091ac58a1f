// Telling an idle poll (the editor is waiting) from a poll in the middle of drawing.
// Shared by both backends: the sdl backend waits for events only on idle polls, the
// headless backend advances its script only on idle polls.
#pragma once
#include <cstdint>

#include "platform/Backend.h"

// Call once per poll. Idle when nothing was drawn and no input was taken in since the
// previous poll of any kind, or, for a mouse poll, when the screen's contents are
// unchanged since the previous mouse poll with no input taken in between (a loop that
// repaints the same picture while a button is held is waiting all the same). A
// keyboard poll in the middle of drawing is never idle, nor is the first poll after a
// key byte or a mouse event reached the editor: it has yet to act on it.
bool PollIsIdle(PollKind kind);
// A key byte or a mouse event has been handed to the editor.
void PollInputTaken();
// How many times PollInputTaken was called.
uint32_t InputsTaken();
