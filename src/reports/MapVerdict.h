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
inline bool FloorCodeExempt(int x, int y) {
  return y == 0 || (x == 0 && y <= 8);
}
MapCheckResults CheckLevel(const TilePlane& map, const TilePlane& objects);

// What an object value counts as in the map check (a table for every 16-bit value).
enum MapCheckCount : uint8_t {
  CountsStart = 1,
  CountsExit = 2,
  CountsEnemy = 4,
  CountsTreasure = 8,
  CountsSecret = 16,
  CountsSprite = 32,
};
const std::array<uint8_t, 65536>& MapCheckObjectCounts();

// The map check gathered one cell at a time, for a pass that looks at some cells only:
// it must be given every cell for which MapCheckSees holds, each once, in any order.
// Any other cell it is given adds nothing, so a pass may give it more.
struct MapCheckTally {
  const std::array<uint8_t, 65536>& counts = MapCheckObjectCounts();
  uint8_t seen = 0;  // MapCheckCount bits of the objects, and CountsExit for a switch
  int enemies = 0, sprites = 0, doors = 0;
  bool floorCodesGood = true;

  void Add(int x, int y, uint16_t mapValue, uint16_t objectValue) {
    const uint8_t c = counts[objectValue];
    seen |= c;
    enemies += (c & CountsEnemy) != 0;
    sprites += (c & CountsSprite) != 0;
    if (mapValue == 21) seen |= CountsExit;  // the elevator switch
    const int low = mapValue & 0xFF;         // door values by their low byte, 90 to 105
    doors += low >= 90 && low <= 105;
    if (mapValue == 0 && !FloorCodeExempt(x, y)) floorCodesGood = false;
  }
  MapCheckResults Results() const;
};

// The cells that count in the map check: empty cells, elevator switches (21), the door
// values (90 to 105, and those above 255 whose low byte is one) and every cell with an
// object. Written with | and & rather than || and &&, which would branch, and on whole
// values, for a pass over every cell that the compiler takes many cells at a time.
inline bool MapCheckSees(uint16_t mapValue, uint16_t objectValue) {
  return (mapValue == 0) | (mapValue == 21) | ((mapValue >= 90) & (mapValue <= 105)) |
         (mapValue > 255) | (objectValue != 0);
}

struct MapCheckRow {
  int16_t Row;        // text row of the report
  const char* Label;  // "Static Sprites -> " ...
  bool Pass;          // drawn in colour 10 when set, else 12
  const char* Text;   // the result as the report words it
};
constexpr int MapCheckRowCount = 8;

// The eight result rows in the report's order.
std::array<MapCheckRow, MapCheckRowCount> MapCheckRows(const MapCheckResults& results);
