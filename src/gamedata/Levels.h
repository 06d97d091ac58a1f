// The level table and the reader of the level directory and level data files.
// Every level stays compressed in memory exactly as stored; only one is expanded.
// Owns LevelTable, CurrentLevel, LevelChangePending and where the files were read.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/Files.h"

constexpr int MaxLevels = 60;
constexpr int LevelHeaderSize = 38;
constexpr int LevelNameSize = 16;

struct PlaneBlock {
  uint16_t Length = 0;
  std::vector<uint8_t> Data;  // exactly Length bytes
};

struct LevelRecord {
  std::array<PlaneBlock, 3> Planes;
  uint16_t Width = 0;
  uint16_t Height = 0;
  std::string Name;  // at most 16 bytes; after reading, the whole field, zeros included
};

// Entries 1..LevelCount are used; index 0 is never touched.
extern std::array<LevelRecord, MaxLevels + 1> LevelTable;
// The level being edited, 1..LevelCount while a level is on screen; the level loop and
// the level list set it.
extern int16_t CurrentLevel;
// Set when the level list picked a level, so that the level loop takes it up next.
extern bool LevelChangePending;

// The entries ReadLevels read the two files from, which the writer replaces (empty
// before a read), and what the level directory file held behind the LevelCount
// entries: the further entries and any bytes after them, written back as read.
extern std::string LevelDirectoryPath;
extern std::string LevelDataPath;
extern std::vector<uint8_t> LevelDirectoryTail;
// Grows with every ReadLevels: the files read then are the ones a session found.
extern unsigned LevelReadCount;

void ReadLevels();

// Level directory entries that name no level. Such a level is read as an empty one:
// 64x64, a name of 16 zero bytes and three planes holding the packed empty plane.
constexpr uint32_t AbsentLevelOffset = 0;
constexpr uint32_t AbsentLevelOffsetAllBits = 0xFFFFFFFF;

// The reading core of ReadLevels on two open files: fills LevelTable 1..LevelCount.
// On failure returns false with errorCode ErrorReadPastEnd or ErrorOutOfMemory.
bool ReadLevelFiles(DosFile& directory, DosFile& data, int& errorCode);
