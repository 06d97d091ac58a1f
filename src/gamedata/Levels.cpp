// The level table and the reader: every level's header and its three planes, kept
// compressed exactly as stored, reached through the level directory file. Both files
// are read whole and taken apart in memory.
#include "gamedata/Levels.h"

#include <cstdio>
#include <new>
#include <vector>

#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/Planes.h"
#include "platform/Console.h"
#include "platform/RuntimeError.h"

std::array<LevelRecord, MaxLevels + 1> LevelTable;
int16_t CurrentLevel = 0;
bool LevelChangePending = false;
std::string LevelDirectoryPath;
std::string LevelDataPath;
std::vector<uint8_t> LevelDirectoryTail;
unsigned LevelReadCount = 0;

static uint16_t Word(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

static uint32_t DoubleWord(const uint8_t* bytes) {
  return static_cast<uint32_t>(Word(bytes)) | static_cast<uint32_t>(Word(bytes + 2)) << 16;
}

// The whole of an open file, read at once; false when it cannot be read.
static bool ReadWhole(DosFile& file, std::vector<uint8_t>& bytes) {
  if (std::fseek(file.handle, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file.handle);
  if (size < 0 || !SeekFile(file, 0)) return false;
  bytes.resize(static_cast<size_t>(size));
  return ReadFileBlock(file, bytes.data(), bytes.size()) == bytes.size();
}

// count bytes at position of a file read whole; null when they run past its end. No
// bytes can always be had, wherever they are asked for.
static const uint8_t* BytesAt(const std::vector<uint8_t>& file, uint64_t position, size_t count) {
  static const uint8_t nothing = 0;
  if (count == 0) return file.empty() ? &nothing : file.data();
  if (position > file.size() || count > file.size() - position) return nullptr;
  return file.data() + position;
}

static void ReadAbsentLevel(LevelRecord& level) {
  const TilePlane empty{};
  for (PlaneBlock& plane : level.Planes) {
    plane = PlaneBlock{};
    PackPlane(empty, plane);
  }
  level.Width = PlaneSide;
  level.Height = PlaneSide;
  level.Name.assign(LevelNameSize, '\0');
}

// One level from the level data file in memory; false when a piece lies past its end
// (the 4 bytes of the marker behind the header or behind plane 2 included).
static bool ReadLevel(const std::vector<uint8_t>& data, uint32_t offset, LevelRecord& level) {
  const uint8_t* header = BytesAt(data, offset, LevelHeaderSize);
  if (!header) return false;
  level.Width = Word(header + 18);
  level.Height = Word(header + 20);
  level.Name.assign(reinterpret_cast<const char*>(header + 22), LevelNameSize);
  if (GameVersion == GameVersionKind::V11 &&
      !BytesAt(data, uint64_t{offset} + LevelHeaderSize, 4)) {
    return false;
  }
  uint64_t end = 0;
  for (int p = 0; p < 3; ++p) {
    PlaneBlock& plane = level.Planes[p];
    plane.Length = Word(header + 12 + 2 * p);
    const uint32_t at = DoubleWord(header + 4 * p);
    const uint8_t* bytes = BytesAt(data, at, plane.Length);
    if (!bytes) return false;
    plane.Data.assign(bytes, bytes + plane.Length);
    end = uint64_t{at} + plane.Length;
  }
  return GameVersion == GameVersionKind::V11 || BytesAt(data, end, 4);
}

bool ReadLevelFiles(DosFile& directoryFile, DosFile& dataFile, int& errorCode) {
  try {
    std::vector<uint8_t> directory, data;
    if (!ReadWhole(directoryFile, directory) || !ReadWhole(dataFile, data)) {
      errorCode = ErrorReadPastEnd;
      return false;
    }
    for (int n = 1; n <= LevelCount && n <= MaxLevels; ++n) {
      const uint8_t* entry = BytesAt(directory, 2 + 4 * (n - 1), 4);
      if (!entry) {
        errorCode = ErrorReadPastEnd;
        return false;
      }
      const uint32_t offset = DoubleWord(entry);
      if (offset == AbsentLevelOffset || offset == AbsentLevelOffsetAllBits) {
        ReadAbsentLevel(LevelTable[n]);
      } else if (!ReadLevel(data, offset, LevelTable[n])) {
        errorCode = ErrorReadPastEnd;
        return false;
      }
    }
    // Whatever follows the entries read is kept to be written back.
    LevelDirectoryTail.clear();
    const size_t entriesEnd = 2 + 4 * static_cast<size_t>(LevelCount);
    if (directory.size() > entriesEnd) {
      LevelDirectoryTail.assign(directory.begin() + static_cast<std::ptrdiff_t>(entriesEnd),
                                directory.end());
    }
  } catch (const std::bad_alloc&) {
    errorCode = ErrorOutOfMemory;
    return false;
  }
  errorCode = 0;
  return true;
}

// The entry detection matched name to, else name itself (looked up without case).
static std::string EntryFor(const std::string& name, const std::string& entry) {
  return !entry.empty() && SameFileName(entry, name) ? entry : name;
}

void ReadLevels() {
  ConsoleWriteLine("Reading GameMaps.....\\" + LevelDirectoryName);
  DosFile directory;
  if (OpenExistingFile(directory, EntryFor(LevelDirectoryName, LevelDirectoryEntry), true) != 0) {
    ConsoleWriteLine("ERROR Opening Mapheader File: " + LevelDirectoryName);
    EndProgram(1);
  }
  DosFile data;
  if (OpenExistingFile(data, EntryFor(LevelDataName, LevelDataEntry), true) != 0) {
    ConsoleWriteLine("Error Opening Gamemaps File: " + LevelDataName);
    CloseFile(directory);
    EndProgram(1);
  }
  LevelDirectoryPath = directory.path;
  LevelDataPath = data.path;
  ++LevelReadCount;
  int errorCode = 0;
  const bool read = ReadLevelFiles(directory, data, errorCode);
  CloseFile(data);
  CloseFile(directory);
  if (!read) RuntimeError(errorCode, "ReadLevels");
}
