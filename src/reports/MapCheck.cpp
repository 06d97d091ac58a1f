// The map check report: the level against the engine's limits and the things a
// finished level needs, shown over the map area until Esc. Also TextAt, text placed
// on a grid of 7x10-pixel character cells.
#include "reports/MapCheck.h"

#include "display/Grid.h"
#include "display/Layout.h"
#include "platform/Graphics.h"
#include "ui/Input.h"
#include "ui/TextScreens.h"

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

bool FloorCodeExempt(int x, int y) {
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

void TextAt(int16_t column, int16_t row, int16_t colour, const std::string& text) {
  SetColour(colour);
  OutTextXY(7 * column + 6, 10 * row + 6, std::string_view(text).substr(0, 255));
}

static void ResultRow(int16_t row, const char* label, bool pass, const char* passText,
                      const char* failText) {
  TextAt(3, row, 11, label);
  TextAt(25, row, pass ? 10 : 12, pass ? passText : failText);
}

void MapCheck() {
  SetFill(SolidFill, 0);
  Bar(MapReportArea.x1, MapReportArea.y1, MapReportArea.x2, MapReportArea.y2);
  TextAt(9, 1, 14, std::string("****** VKT Tilerix Ver: ") + VersionText + " ******");
  const MapCheckResults r = CheckLevel(MapPlane, ObjectPlane);
  TextAt(22, 3, 10, "Map Check Report");

  ResultRow(6, "Static Sprites -> ", r.SpriteCount < SpriteLimit, "PASS",
            "FAILED - Exceeded Sprite Limit");
  if (r.EnemyCount == 0) {
    ResultRow(7, "Enemies        -> ", true, "OK - But you have None!", "");
  } else {
    ResultRow(7, "Enemies        -> ", r.EnemyCount < EnemyLimit, "PASS",
              "FAILED - Too Many Enemies on Map");
  }
  ResultRow(8, "Doors          -> ", r.DoorCount < DoorLimit, "PASS",
            "FAILED - Too Many Doors on Map ");
  ResultRow(9, "Treasure       -> ", r.TreasureFound, "OK", "Level End Percentages will Fail");
  ResultRow(10, "Floor Codes    -> ", r.FloorCodesGood, "OK", "Bad or Missing floor codes");
  ResultRow(11, "Secrets        -> ", r.SecretFound, "OK", "Level End Percentages will Fail");
  ResultRow(12, "Start Position -> ", r.StartFound, "PASS", "FAILED - No Start Position");
  ResultRow(13, "Exit to Level  -> ", r.ExitFound, "PASS", "FAILED - No Exit from Level");

  TextAt(3, 15, 7, "This is just a basic check of your map.  Your map");
  if (r.Passed()) {
    TextAt(3, 16, 10, "PASSED");
    TextAt(10, 16, 7, ".  That just means that your map has a start");
    TextAt(3, 17, 7, "point, end point, and has not broken the engine");
    TextAt(3, 18, 7, "limits.");
  } else {
    TextAt(3, 16, 12, "FAILED");
    TextAt(10, 16, 7, ". You have more work to do.  Check those items");
    TextAt(3, 17, 7, "failed in the list above.");
  }
  TextAt(22, 25, 14, "(Hit ESC to exit)");
  WaitForEsc();
  RedrawGrid();
}
