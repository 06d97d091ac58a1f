// The object statistics panel in the lower right corner: enemies by skill group and
// bosses, objects, doors, secrets and treasure, recounted on every redraw.
// Owns StatisticsShown.
#include "reports/Statistics.h"

#include <cstdio>
#include <string>

#include "display/Grid.h"
#include "display/Layout.h"
#include "editing/DrawingTools.h"
#include "gamedata/Detection.h"
#include "platform/Graphics.h"

bool StatisticsShown = false;

constexpr int EnemyLimit = 200, ObjectLimit = 700, DoorLimit = 65;

static bool In(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

// The statistics' own class lists: they differ on purpose from the display groups and the
// map check's enemy list (each screen counts what it always counted), so they are not shared.
static bool IsLevel1Guard(int low, int value) {
  return In(low, 108, 124) || In(low, 126, 133) || In(low, 138, 141) || In(low, 216, 223) ||
         In(value, 260, 263) || In(value, 272, 275);
}

static bool IsLevel3Guard(int low, int value) {
  return In(low, 144, 159) || In(low, 162, 169) || In(low, 174, 177) || In(low, 234, 241) ||
         In(value, 264, 267) || In(value, 276, 279);
}

static bool IsLevel4Guard(int low, int value) {
  return In(low, 180, 195) || In(low, 198, 205) || In(low, 210, 213) || In(value, 268, 271) ||
         In(value, 280, 283) || In(value, 252, 259);
}

static bool IsBoss(int low, bool spear) {
  switch (low) {
    case 106:
    case 107:
      return spear;
    case 125:
    case 142:
    case 143:
    case 160:
    case 161:
    case 178:
    case 179:
    case 196:
    case 197:
    case 214:
    case 215:
      return true;
    default:
      return In(low, 224, 227);
  }
}

static bool IsObject(int low, int value) {
  return In(low, 23, 89) || low == 102 || low == 104 || low == 107 || In(low, 229, 232) ||
         In(value, 300, 355);
}

static bool IsSecret(int value) {
  return In(value, 360, 363) || In(value, 368, 371) || In(value, 376, 379) || In(value, 384, 387) ||
         value == 98;
}

LevelCounts CountLevel(const TilePlane& map, const TilePlane& objects) {
  const bool spear = SpearFlag || SpearDemoFlag;
  LevelCounts counts;
  for (int i = 0; i < PlaneCells; ++i) {
    const int value = objects[i];
    const int low = value & 0xFF;
    if (IsLevel1Guard(low, value)) ++counts.Lvl1;
    if (IsLevel3Guard(low, value)) ++counts.Lvl3;
    if (IsLevel4Guard(low, value)) ++counts.Lvl4;
    if (IsBoss(low, spear)) ++counts.Boss;
    if (IsObject(low, value)) ++counts.Objects;
    if (In(map[i] & 0xFF, 90, 105)) ++counts.Doors;
    if (IsSecret(value)) ++counts.Secrets;
    if (In(low, 52, 56)) ++counts.Treasure;
  }
  return counts;
}

// A count right-aligned in four characters.
static std::string Count4(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", n);
  return text;
}

static void DrawAt(int x, int y, int colour, const std::string& text) {
  SetColour(colour);
  OutTextXY(x, y, text);
}

void ShowStatistics() {
  if (!StatisticsShown) return;
  const LevelCounts counts = CountLevel(MapPlane, ObjectPlane);
  const int total = counts.EnemiesTotal();
  const bool tooManyEnemies = total >= EnemyLimit;
  SetColour(15);
  SetFill(SolidFill, 0);
  Bar(StatisticsArea.x1, StatisticsArea.y1, StatisticsArea.x2, StatisticsArea.y2);

  DrawAt(468, 376, 15, "Enemies Total : ");
  DrawAt(596, 376, tooManyEnemies ? 12 : 15, Count4(total));
  DrawAt(468, 387, 7, " Lvl1 Lvl3 Lvl4 Boss");
  const int columnColour = tooManyEnemies ? 12 : 10;
  DrawAt(476, 398, ShowLevel1Guards ? 14 : columnColour, Count4(counts.Lvl1));
  DrawAt(516, 398, ShowLevel3Guards ? 14 : columnColour, Count4(counts.Lvl3));
  DrawAt(556, 398, ShowLevel4Guards ? 14 : columnColour, Count4(counts.Lvl4));
  DrawAt(596, 398, ShowBosses ? 14 : columnColour, Count4(counts.Boss));
  DrawAt(468, 411, counts.Objects >= ObjectLimit ? 12 : 15,
         "Total Objects : " + Count4(counts.Objects));
  DrawAt(468, 423, counts.Doors >= DoorLimit ? 12 : 15, "Total Doors   : " + Count4(counts.Doors));
  DrawAt(468, 436, 7, "PWall/Secrets : " + Count4(counts.Secrets));
  DrawAt(468, 445, ShowTreasure ? 14 : 7, "$$$ / One-ups : " + Count4(counts.Treasure));
  DrawAt(468, 458, 5, "F1 = Help");
  DrawToolName();
}
