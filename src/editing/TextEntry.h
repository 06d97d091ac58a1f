// The one-line text entry at the top of the map area, for file names and level names.
#pragma once
#include <string>

enum class TextEntryMode { FileNameEntry, MapNameEntry };

// Returns true when Esc ended the entry (text is then "ABORT").
bool EnterTextLine(std::string& text, int limit, TextEntryMode mode);
