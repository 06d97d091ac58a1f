// The session player's script: one command a line, replayed on idle polls by the
// headless backend (Headless.cpp).
// A line whose first non-blank character is '#' is a comment, and so is the rest of
// a line from a '#' that follows a blank, except in the text of a `type` command.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Files.h"

// A click becomes a move, a press and a release, each taken in before the next, so
// that the editor sees the button down at rest as it would from a hand on the mouse.
enum class ScriptAction { Keys, Move, Press, Release, Hold, Free, Screenshot, Dump, Text, Fault };

struct ScriptCommand {
  ScriptAction action = ScriptAction::Keys;
  int line = 0;
  // Key bytes as the keyboard gives them under the modifiers held at that line (Ctrl+Z
  // 26, Alt+Y 0 and 0x15), extended keys as 0 and the scan code.
  std::vector<uint8_t> keys;
  int x = 0, y = 0;                           // move
  uint16_t buttons = 0;                       // press; release (0: every button held)
  uint8_t modifiers = 0;                      // hold, free: bits of the first shift-flag byte
  std::string file;                           // screenshot, dump, text
  FileFaultKind fault = FileFaultKind::None;  // fault: what fails, from the next file call on
  int faultStep = 0;                          // fault: the how-many-th call (a Step fault)
  int faultError = 0;                         // fault: the error; 0 with a step stops the run
};

extern std::vector<ScriptCommand> SessionScript;
extern std::string SessionScriptName;
extern bool SessionScriptLoaded;

// Parses one script's text into commands; on an error sets error to its message
// (naming the line) and returns false.
bool ParseSessionScript(const std::string& text, std::vector<ScriptCommand>& commands,
                        std::string& error);
// Reads and checks the whole script; on an error prints it with its line and returns false.
bool LoadSessionScript(const std::string& path);
