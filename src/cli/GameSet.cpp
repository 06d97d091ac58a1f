// Opening a game set for the command-line programs. Nothing here writes: the level
// files are opened for reading only, and no editor screen is shown.
#include "cli/GameSet.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/LevelWriter.h"
#include "gamedata/Levels.h"
#include "platform/CodePage437.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

static std::string directoryBytes;  // the level directory file as read

static std::string SystemText(int error) {
  return std::strerror(error);
}

// The entry detection matched name to, else name itself (looked up without case), as
// the editor's reader opens them.
static std::string EntryFor(const std::string& name, const std::string& entry) {
  return !entry.empty() && SameFileName(entry, name) ? entry : ResolveFileName(name);
}

std::string LevelDataFileName() {
  return EntryFor(LevelDataName, LevelDataEntry);
}

static bool ReadLevelTable(std::string& error) {
  DosFile directory;
  int code = OpenExistingFile(directory, EntryFor(LevelDirectoryName, LevelDirectoryEntry), false);
  if (code != 0) {
    error = "ERROR Opening Mapheader File: " + LevelDirectoryName + " (" + SystemText(code) + ")";
    return false;
  }
  DosFile data;
  code = OpenExistingFile(data, LevelDataFileName(), false);
  if (code != 0) {
    error = "Error Opening Gamemaps File: " + LevelDataName + " (" + SystemText(code) + ")";
    CloseFile(directory);
    return false;
  }
  int readError = 0;
  const bool read = ReadLevelFiles(directory, data, readError);
  if (read) ReadWholeFile(EntryFor(LevelDirectoryName, LevelDirectoryEntry), directoryBytes);
  CloseFile(data);
  CloseFile(directory);
  if (!read) {
    error = "Runtime error " + std::to_string(readError) + " at ReadLevels: " +
            (readError == ErrorReadPastEnd ? "the level files end too early" : "out of memory");
  }
  return read;
}

bool OpenGameSet(const std::string& dir, bool needDefines, bool& definesLoaded,
                 std::string& error) {
  std::error_code ec;
  std::filesystem::current_path(dir, ec);
  if (ec) {
    error = "cannot open the directory " + dir + ": " + ec.message();
    return false;
  }
  // Console lines (the editor's start-up messages) stay off standard output, which
  // carries the programs' own results.
  ConsoleMirrorsToStdout = false;
  if (!FindGameFiles()) {
    error = "ERROR:  Could Not Find Wolfenstein/SoD Files! (in " + dir + ")";
    return false;
  }
  // The editor finishes or undoes an interrupted save when it next starts here; until
  // then the two files may not belong together, and nothing here writes.
  if (FileExists(SaveIntentFile)) {
    error = "a save was stopped part way in " + dir + " (" + SaveIntentFile +
            "): start the editor there once to finish it";
    return false;
  }
  if (!ReadLevelTable(error)) return false;
  definesLoaded = LoadDefineFiles();
  if (!definesLoaded && needDefines) {
    error = "ERROR:  Could Not Find Tilerix Define Files! (" + MapDefineName + ", " +
            ObjectDefineName + " in " + dir + ")";
    return false;
  }
  return true;
}

uint32_t StoredLevelOffset(int level) {
  const size_t at = 2 + 4 * static_cast<size_t>(level - 1);
  if (at + 4 > directoryBytes.size()) return 0;
  uint32_t entry = 0;
  for (int i = 3; i >= 0; --i) entry = entry << 8 | static_cast<uint8_t>(directoryBytes[at + i]);
  return entry;
}

std::string LevelNameText(int level) {
  const std::string& name = LevelTable[level].Name;
  std::string text;
  for (char c : name) {
    if (c == '\0') break;
    AppendCp437AsUtf8(text, static_cast<uint8_t>(c));
  }
  return text;
}

std::string GameSetDescription() {
  return std::string(GameVersion == GameVersionKind::V11 ? "1.1" : "1.0") + " <-> " +
         LevelDirectoryName;
}
