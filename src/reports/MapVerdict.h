// The map check's results and verdict: what the report gathers over a level, the eight
// result rows it shows (label, pass or fail, text) and the PASSED/FAILED verdict.
// Free of drawing, so that the command-line check gives the very same rows.
#pragma once
#include <array>
#include <cstdint>
#include "gamedata/Planes.h"

struct MapCheckResults {
  bool StartFound = false;
  bool ExitFound = false;
  int EnemyCount = 0;
  bool TreasureFound = false;
  bool SecretFound = false;
  int SpriteCount = 0;
  int DoorCount = 0;
  bool FloorCodesGood = true;
  bool Passed() const;
};

// Row 0 and the top nine cells of column 0 may be empty; every other cell needs a map value.
bool FloorCodeExempt(int x, int y);
MapCheckResults CheckLevel(const TilePlane& map, const TilePlane& objects);

struct MapCheckRow {
  int16_t Row;        // text row of the report
  const char* Label;  // "Static Sprites -> " ...
  bool Pass;          // drawn in colour 10 when set, else 12
  const char* Text;   // the result as the report words it
};
constexpr int MapCheckRowCount = 8;

// The eight result rows in the report's order.
std::array<MapCheckRow, MapCheckRowCount> MapCheckRows(const MapCheckResults& results);
