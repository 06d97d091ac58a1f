// The game's own limits and the faults it plays wrong, checked on one level: what the
// released engine quits on while it loads a level, and what loads but plays wrong,
// each finding with its count and its cells. Owns no state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/Planes.h"
#include "reports/MapVerdict.h"

enum class FindingSeverity { Error, Warning, Note };

struct FindingCell {
  int x = 0, y = 0;
};

struct Finding {
  FindingSeverity severity = FindingSeverity::Warning;
  std::string rule;  // a short fixed name: "statics", "actors", "zero-cells", ...
  std::string what;  // the finding in words
  int count = 0;
  std::vector<FindingCell> cells;  // in scan order: row by row from the top, left to right
};

// What the game holds: counted as at its hardest skill, where every actor spawns.
struct LimitCounts {
  int statics = 0;
  int actors = 0;  // with the player's slot
  int doors = 0;
};

struct LevelCheck {
  MapCheckResults mapCheck;
  LimitCounts counts;
  std::vector<Finding> findings;
  bool Quits() const;  // some finding makes the game quit while loading the level
};

constexpr int GameMaxStatics = 400;
constexpr int GameMaxActors = 150;
constexpr int GameMaxDoors = 64;
constexpr int GameMapSide = 64;

// spear: the Spear of Destiny engine (.SOD, .SDM). withNames: item names from the loaded
// define files go into the findings' words.
LevelCheck CheckGameLimits(const TilePlane& map, const TilePlane& objects, uint16_t width,
                           uint16_t height, bool spear, bool withNames);

// The finding for a level directory entry that names no level (0 or 0xFFFFFFFF), which
// stands instead of every other finding of that level.
Finding AbsentLevelFinding(uint32_t directoryEntry);

const char* SeverityName(FindingSeverity severity);
