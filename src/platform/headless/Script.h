// The session player's script: one command a line, replayed on idle polls.
#pragma once
#include <string>

#include "platform/Backend.h"

// Reads and checks the whole script; on an error prints it with its line and returns false.
bool LoadSessionScript(const std::string& path);
// Called by every poll of the headless backend: applies the next commands when the
// poll is idle and the previous command has been taken in. No-op without a script.
void SessionScriptPoll(PollKind kind, bool idle);
