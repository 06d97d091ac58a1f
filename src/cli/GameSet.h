// The game set as the command-line programs read it: the editor's detection, level
// reader and define files, in a directory that is only ever read.
#pragma once
#include <cstdint>
#include <string>

// Makes dir the current directory, detects the game there, reads every level and, when
// both define files are present, loads them. needDefines makes missing define files an
// error. On failure returns false with the editor's message in error.
bool OpenGameSet(const std::string& dir, bool needDefines, bool& definesLoaded, std::string& error);

// The level directory's entry for level n (1..LevelCount) as read: the level's offset in
// the level data file, 0 or 0xFFFFFFFF when the slot holds no level.
uint32_t StoredLevelOffset(int level);
// The level data file as found on disk (its own letter case).
std::string LevelDataFileName();
// The name of level n (1..LevelCount) up to its first zero byte, as UTF-8.
std::string LevelNameText(int level);
// "1.1 <-> maphead.WL6", as the editor reports the game it found.
std::string GameSetDescription();
