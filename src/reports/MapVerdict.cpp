// The map check's results and verdict: the two scans over a level and the wording of
// the eight result rows.
#include "reports/MapVerdict.h"

#include <bit>

#include "reports/PlaneBits.h"

constexpr int SpriteLimit = 700, EnemyLimit = 200, DoorLimit = 65;

static bool In(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

bool MapCheckResults::Passed() const {
  return StartFound && ExitFound && DoorCount < DoorLimit && SpriteCount < SpriteLimit &&
         EnemyCount < EnemyLimit;
}

// The map check's own enemy and sprite lists: they differ on purpose from the statistics'
// and the display groups' lists (each screen counts what it always counted), so they are
// not shared.
static bool IsEnemy(int low, int value) {
  return In(low, 108, 133) || In(low, 138, 169) || In(low, 174, 205) || In(low, 210, 227) ||
         In(low, 234, 241) || In(value, 252, 283);
}

static bool IsSprite(int low, int value) {
  return In(low, 23, 89) || low == 102 || low == 104 || low == 107 || In(low, 229, 232) ||
         In(value, 300, 355);
}

static bool IsSecret(int value) {
  return In(value, 360, 363) || In(value, 368, 371) || In(value, 376, 379) || In(value, 384, 387) ||
         value == 98;
}

const std::array<uint8_t, 65536>& MapCheckObjectCounts() {
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> t{};
    for (int value = 0; value < 65536; ++value) {
      const int low = value & 0xFF;
      uint8_t c = 0;
      if (In(low, 19, 23)) c |= CountsStart;
      if (low == 99 || low == 100) c |= CountsExit;
      if (IsEnemy(low, value)) c |= CountsEnemy;
      if (In(low, 52, 56)) c |= CountsTreasure;
      if (IsSecret(value)) c |= CountsSecret;
      if (IsSprite(low, value)) c |= CountsSprite;
      t[value] = c;
    }
    return t;
  }();
  return table;
}

MapCheckResults MapCheckTally::Results() const {
  MapCheckResults r;
  r.EnemyCount = enemies;
  r.SpriteCount = sprites;
  r.DoorCount = doors;
  r.FloorCodesGood = floorCodesGood;
  r.StartFound = seen & CountsStart;
  r.ExitFound = seen & CountsExit;
  r.TreasureFound = seen & CountsTreasure;
  r.SecretFound = seen & CountsSecret;
  return r;
}

MapCheckResults CheckLevel(const TilePlane& map, const TilePlane& objects) {
  // A pass with no branch and no table, which the compiler takes many cells at a time,
  // marks the cells that count (most are plain walls and floors); only those are then
  // looked at one by one.
  std::array<uint8_t, PlaneCells> counted;
  for (int i = 0; i < PlaneCells; ++i) counted[i] = MapCheckSees(map[i], objects[i]);
  MapCheckTally tally;
  for (int x = 0; x < PlaneSide; ++x) {
    for (uint64_t bits = ColumnBits(&counted[CellIndex(x, 0)]); bits != 0; bits &= bits - 1) {
      const int y = std::countr_zero(bits);
      tally.Add(x, y, map[CellIndex(x, y)], objects[CellIndex(x, y)]);
    }
  }
  return tally.Results();
}

std::array<MapCheckRow, MapCheckRowCount> MapCheckRows(const MapCheckResults& r) {
  const bool spritesPass = r.SpriteCount < SpriteLimit;
  const bool enemiesPass = r.EnemyCount < EnemyLimit;
  const bool doorsPass = r.DoorCount < DoorLimit;
  return {{
      {6, "Static Sprites -> ", spritesPass,
       spritesPass ? "PASS" : "FAILED - Exceeded Sprite Limit"},
      {7, "Enemies        -> ", enemiesPass,
       r.EnemyCount == 0 ? "OK - But you have None!"
       : enemiesPass     ? "PASS"
                         : "FAILED - Too Many Enemies on Map"},
      {8, "Doors          -> ", doorsPass, doorsPass ? "PASS" : "FAILED - Too Many Doors on Map "},
      {9, "Treasure       -> ", r.TreasureFound,
       r.TreasureFound ? "OK" : "Level End Percentages will Fail"},
      {10, "Floor Codes    -> ", r.FloorCodesGood,
       r.FloorCodesGood ? "OK" : "Bad or Missing floor codes"},
      {11, "Secrets        -> ", r.SecretFound,
       r.SecretFound ? "OK" : "Level End Percentages will Fail"},
      {12, "Start Position -> ", r.StartFound,
       r.StartFound ? "PASS" : "FAILED - No Start Position"},
      {13, "Exit to Level  -> ", r.ExitFound, r.ExitFound ? "PASS" : "FAILED - No Exit from Level"},
  }};
}
