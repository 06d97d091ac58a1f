// The map check's results and verdict: the two scans over a level and the wording of
// the eight result rows.
#include "reports/MapVerdict.h"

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

// Row 0 and the top nine cells of column 0 may be empty; every other cell needs a map value.
static bool FloorCodeExempt(int x, int y) {
  return y == 0 || (x == 0 && y <= 8);
}

MapCheckResults CheckLevel(const TilePlane& map, const TilePlane& objects) {
  MapCheckResults r;
  for (int x = 0; x < PlaneSide; ++x) {
    for (int y = 0; y < PlaneSide; ++y) {
      const int value = objects[CellIndex(x, y)];
      const int low = value & 0xFF;
      const int mapValue = map[CellIndex(x, y)];
      if (In(low, 19, 23)) r.StartFound = true;
      if (low == 99 || low == 100 || mapValue == 21) r.ExitFound = true;
      if (IsEnemy(low, value)) ++r.EnemyCount;
      if (In(low, 52, 56)) r.TreasureFound = true;
      if (IsSecret(value)) r.SecretFound = true;
      if (IsSprite(low, value)) ++r.SpriteCount;
      if (In(mapValue & 0xFF, 90, 105)) ++r.DoorCount;
    }
  }
  for (int x = 0; x < PlaneSide; ++x) {
    for (int y = 0; y < PlaneSide; ++y) {
      if (!FloorCodeExempt(x, y) && map[CellIndex(x, y)] == 0) r.FloorCodesGood = false;
    }
  }
  return r;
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
