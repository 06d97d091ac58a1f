// The level table and the reader: every level's header and its three planes, kept
// compressed exactly as stored, reached through the level directory file.
#include "gamedata/Levels.h"

#include <new>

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

static bool ReadAt(DosFile& file, uint32_t position, void* data, size_t count) {
  return SeekFile(file, position) && ReadFileBlock(file, data, count) == count;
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

static bool ReadLevel(DosFile& data, uint32_t offset, LevelRecord& level) {
  uint8_t header[LevelHeaderSize];
  uint8_t marker[4];
  if (!ReadAt(data, offset, header, sizeof header)) return false;
  level.Width = Word(header + 18);
  level.Height = Word(header + 20);
  level.Name.assign(reinterpret_cast<const char*>(header + 22), LevelNameSize);
  if (GameVersion == GameVersionKind::V11 &&
      ReadFileBlock(data, marker, sizeof marker) != sizeof marker) {
    return false;
  }
  for (int p = 0; p < 3; ++p) {
    PlaneBlock& plane = level.Planes[p];
    plane.Length = Word(header + 12 + 2 * p);
    plane.Data.assign(plane.Length, 0);
    plane.Data.shrink_to_fit();
    if (!ReadAt(data, DoubleWord(header + 4 * p), plane.Data.data(), plane.Length)) return false;
  }
  return GameVersion == GameVersionKind::V11 ||
         ReadFileBlock(data, marker, sizeof marker) == sizeof marker;
}

bool ReadLevelFiles(DosFile& directory, DosFile& data, int& errorCode) {
  try {
    for (int n = 1; n <= LevelCount && n <= MaxLevels; ++n) {
      uint8_t entry[4];
      if (!ReadAt(directory, 2 + 4 * (n - 1), entry, sizeof entry)) {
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
    if (SeekFile(directory, 2 + 4 * static_cast<uint32_t>(LevelCount))) {
      uint8_t block[4096];
      size_t count;
      while ((count = ReadFileBlock(directory, block, sizeof block)) > 0) {
        LevelDirectoryTail.insert(LevelDirectoryTail.end(), block, block + count);
      }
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
