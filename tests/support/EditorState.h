// The editor's state as start-up leaves it before the first level, for tests of the
// display, editing and reports: the values the editor starts with, empty input queues,
// a black screen, empty planes and memory buffer, and no game read (no define entries,
// empty legend lists, ten unnamed levels, no Spear flags). The shell's own flag
// (QuitRequested) is left to the shell's tests, which link the shell.
#pragma once

void ResetEditorState();
