// Game detection: finds the level data file of either layout in the current directory
// and derives the version, level count, game flags and the four file names from it.
// It reports what it found; the caller decides what a missing set means.
#include "gamedata/Detection.h"

#include <vector>

#include "platform/Console.h"
#include "platform/Files.h"

GameVersionKind GameVersion = GameVersionKind::V11;
int16_t LevelCount = 10;
bool SpearFlag = false;
bool SpearDemoFlag = false;
std::string GameExtension;
std::string LevelDirectoryName;
std::string LevelDataName;
std::string LevelDirectoryEntry;
std::string LevelDataEntry;
std::string MapDefineName;
std::string ObjectDefineName;

constexpr size_t FileNameSize = 12;
constexpr size_t ExtensionSize = 4;

struct GameRow {
  const char* extension;
  int16_t levels;
  bool spear;
  bool spearDemo;
};

static constexpr GameRow GameRows[] = {
    {".WL1", 10, false, false}, {".WL3", 30, false, false}, {".WL6", 60, false, false},
    {".SOD", 21, true, false},  {".SDM", 2, false, true},
};

static std::string FileName(const std::string& stem, const std::string& extension) {
  return (stem + extension).substr(0, FileNameSize);
}

std::string UpperCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return result;
}

// stem in the letter case of found's stem, all capitals or all small, followed by found's
// extension; "" when found's stem mixes the cases.
static std::string SameCaseName(const std::string& found, const std::string& stem) {
  const std::string extension = FileExtension(found);
  const std::string foundStem = found.substr(0, found.size() - extension.size());
  std::string lower = foundStem;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  if (foundStem == lower) return stem + extension;
  if (foundStem == UpperCase(foundStem)) return UpperCase(stem) + extension;
  return "";
}

// Of the level data files found (in directory order), the first whose level directory
// file is there in the same letter case, so that a directory holding the set in two
// cases is never read across them; without such a pair, the first file found.
static void PairGameFiles(const std::vector<std::string>& found, const std::string& dataStem) {
  const std::string first = found.front();
  LevelDataEntry = first;
  LevelDirectoryEntry.clear();
  for (const std::string& name : found) {
    if (UpperCase(FileExtension(name)) != UpperCase(FileExtension(first))) continue;
    const std::string partner = SameCaseName(name, "maphead");
    if (!partner.empty() && SameCaseName(name, dataStem) == name && EntryExists(partner)) {
      LevelDataEntry = name;
      LevelDirectoryEntry = partner;
      return;
    }
  }
  LevelDirectoryEntry =
      ResolveFileName(FileName("maphead", FileExtension(first).substr(0, ExtensionSize)));
}

bool FindGameFiles() {
  SpearFlag = false;
  SpearDemoFlag = false;
  std::string found;
  std::vector<std::string> matches = FindAllMatches("maptemp.*");
  if (!matches.empty()) {
    PairGameFiles(matches, "maptemp");
    found = LevelDataEntry;
    GameVersion = GameVersionKind::V10;
    GameExtension = FileExtension(found).substr(0, ExtensionSize);
    LevelDirectoryName = FileName("maphead", GameExtension);
    LevelDataName = FileName("maptemp", GameExtension);
    LevelCount = 10;
    MapDefineName = "mapdata.def";
    ObjectDefineName = "objdata.def";
  } else {
    matches = FindAllMatches("gamemaps.*");
    if (matches.empty()) return false;
    PairGameFiles(matches, "gamemaps");
    found = LevelDataEntry;
    GameVersion = GameVersionKind::V11;
    GameExtension = FileExtension(found).substr(0, ExtensionSize);
    LevelDirectoryName = FileName("maphead", GameExtension);
    LevelDataName = FileName("gamemaps", GameExtension);
    MapDefineName = FileName("mapdata", GameExtension);
    ObjectDefineName = FileName("objdata", GameExtension);
    LevelCount = 10;  // the start value, kept for an extension of no known game
    const std::string upper = UpperCase(GameExtension);
    for (const GameRow& row : GameRows) {
      if (upper == row.extension) {
        LevelCount = row.levels;
        SpearFlag = row.spear;
        SpearDemoFlag = row.spearDemo;
      }
    }
  }
  return true;
}

void WriteGameVersionLine() {
  ConsoleWriteLine(" ");
  ConsoleWriteLine(std::string("Found Game Version: ") +
                   (GameVersion == GameVersionKind::V11 ? "1.1" : "1.0") + " <-> " +
                   LevelDirectoryName);
}
