// The session player's script: one command a line, replayed on idle polls.
#pragma once
#include <string>

// Reads and checks the whole script; on an error prints it with its line and returns false.
bool LoadSessionScript(const std::string& path);
