// The map check: what each result row is taken from, the limits, and the report drawn.
#include <gtest/gtest.h>

#include "EditorState.h"
#include "InputQueues.h"
#include "ScreenChecks.h"
#include "reports/MapCheck.h"
#include "reports/Statistics.h"

namespace {

// Map values 1 everywhere: only the object plane decides.
void FilledLevel() {
  ResetEditorState();
  MapPlane.fill(1);
}

TEST(MapCheck, EmptyLevelFailsStartExitTreasureSecretsAndFloor) {
  ResetEditorState();
  const MapCheckResults r = CheckLevel(MapPlane, ObjectPlane);
  EXPECT_FALSE(r.StartFound);
  EXPECT_FALSE(r.ExitFound);
  EXPECT_FALSE(r.TreasureFound);
  EXPECT_FALSE(r.SecretFound);
  EXPECT_FALSE(r.FloorCodesGood);
  EXPECT_EQ(r.EnemyCount, 0);
  EXPECT_EQ(r.SpriteCount, 0);
  EXPECT_EQ(r.DoorCount, 0);
  EXPECT_FALSE(r.Passed());
}

TEST(MapCheck, SingleValues) {
  struct Case {
    uint16_t object;
    bool start, exit, treasure, secret;
    int enemies, sprites;
  };
  const Case cases[] = {
      {19, true, false, false, false, 0, 0},   {23, true, false, false, false, 0, 1},
      {24, false, false, false, false, 0, 1},  {99, false, true, false, false, 0, 0},
      {100, false, true, false, false, 0, 0},  {356, false, true, false, false, 0, 0},
      {355, false, true, false, false, 0, 1},  {275, true, false, false, false, 1, 0},
      {52, false, false, true, false, 0, 1},   {98, false, false, false, true, 0, 0},
      {362, false, false, false, true, 0, 0},  {106, false, false, false, false, 0, 0},
      {107, false, false, false, false, 0, 1}, {125, false, false, false, false, 1, 0},
      {134, false, false, false, false, 0, 0}, {364, false, false, false, false, 1, 0},
      {389, false, false, false, false, 1, 0}, {394, false, false, false, false, 1, 0},
      {400, false, false, false, false, 1, 0}, {252, false, false, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    FilledLevel();
    ObjectPlane[CellIndex(30, 30)] = c.object;
    const MapCheckResults r = CheckLevel(MapPlane, ObjectPlane);
    EXPECT_EQ(r.StartFound, c.start) << c.object;
    EXPECT_EQ(r.ExitFound, c.exit) << c.object;
    EXPECT_EQ(r.TreasureFound, c.treasure) << c.object;
    EXPECT_EQ(r.SecretFound, c.secret) << c.object;
    EXPECT_EQ(r.EnemyCount, c.enemies) << c.object;
    EXPECT_EQ(r.SpriteCount, c.sprites) << c.object;
    EXPECT_TRUE(r.FloorCodesGood);
  }
  FilledLevel();
  MapPlane[CellIndex(40, 40)] = 21;
  EXPECT_TRUE(CheckLevel(MapPlane, ObjectPlane).ExitFound) << "map value 21 is an exit";
  MapPlane[CellIndex(40, 40)] = 256 + 21;
  EXPECT_FALSE(CheckLevel(MapPlane, ObjectPlane).ExitFound) << "the whole value counts";
}

TEST(MapCheck, DoorsAreCountedByTheLowByteOfTheMapValue) {
  struct Case {
    uint16_t map;
    int doors;
  };
  const Case cases[] = {{89, 0},           {90, 1},       {101, 1},      {105, 1},
                        {106, 0},          {256 + 89, 0}, {256 + 90, 1}, {0xFF00 + 105, 1},
                        {0xFF00 + 106, 0}, {0xFFFF, 0}};
  for (const Case& c : cases) {
    FilledLevel();
    MapPlane[CellIndex(30, 30)] = c.map;
    MapPlane[CellIndex(63, 63)] = c.map;
    EXPECT_EQ(CheckLevel(MapPlane, ObjectPlane).DoorCount, 2 * c.doors) << c.map;
  }
}

TEST(MapCheck, FloorCodeExemptions) {
  struct Case {
    int x, y;
    bool good;
  };
  for (const Case& c : {Case{5, 0, true}, Case{63, 0, true}, Case{0, 8, true}, Case{0, 9, false},
                        Case{1, 1, false}, Case{63, 63, false}}) {
    FilledLevel();
    MapPlane[CellIndex(c.x, c.y)] = 0;
    EXPECT_EQ(CheckLevel(MapPlane, ObjectPlane).FloorCodesGood, c.good) << c.x << "," << c.y;
  }
}

TEST(MapCheck, LimitsDecideTheVerdict) {
  struct Case {
    int enemies, sprites, doors;
    bool passed;
  };
  for (const Case& c : {Case{199, 699, 64, true}, Case{200, 0, 0, false}, Case{0, 700, 0, false},
                        Case{0, 0, 65, false}}) {
    FilledLevel();
    ObjectPlane[0] = 19;
    ObjectPlane[1] = 99;
    int cell = 2;
    for (int i = 0; i < c.enemies; ++i) ObjectPlane[cell++] = 108;
    for (int i = 0; i < c.sprites; ++i) ObjectPlane[cell++] = 24;
    for (int i = 0; i < c.doors; ++i) MapPlane[i] = 90;
    const MapCheckResults r = CheckLevel(MapPlane, ObjectPlane);
    EXPECT_EQ(r.EnemyCount, c.enemies);
    EXPECT_EQ(r.SpriteCount, c.sprites);
    EXPECT_EQ(r.DoorCount, c.doors);
    EXPECT_EQ(r.Passed(), c.passed) << c.enemies << " " << c.sprites << " " << c.doors;
  }
}

// The report stays readable after Esc when a further key stops the grid redraw at its
// first cell, the bottom-left one.
void RunReport() {
  PushKeys("x\x01\x1bq");
  MapCheck();
  DrainKeys();
}

int Px(int column) {
  return 7 * column + 6;
}
int Py(int row) {
  return 10 * row + 6;
}

TEST(MapCheck, ReportOfALevelWithOnlyStartAndExit) {
  FilledLevel();
  ObjectPlane[CellIndex(10, 10)] = 19;
  ObjectPlane[CellIndex(11, 10)] = 99;
  RunReport();
  EXPECT_TRUE(TextAt(Px(9), Py(1), "****** VKT Tilerix Ver: 9.0.1-QX ******", 14));
  EXPECT_TRUE(TextAt(Px(22), Py(3), "Map Check Report", 10));
  EXPECT_TRUE(TextAt(Px(3), Py(6), "Static Sprites -> ", 11));
  EXPECT_TRUE(TextAt(Px(25), Py(6), "PASS", 10));
  EXPECT_TRUE(TextAt(Px(25), Py(7), "OK - But you have None!", 10));
  EXPECT_TRUE(TextAt(Px(25), Py(9), "Level End Percentages will Fail", 12));
  EXPECT_TRUE(TextAt(Px(25), Py(10), "OK", 10));
  EXPECT_TRUE(TextAt(Px(25), Py(11), "Level End Percentages will Fail", 12));
  EXPECT_TRUE(TextAt(Px(25), Py(12), "PASS", 10));
  EXPECT_TRUE(TextAt(Px(3), Py(13), "Exit to Level  -> ", 11));
  EXPECT_TRUE(TextAt(Px(3), Py(16), "PASSED", 10));
  EXPECT_TRUE(TextAt(Px(3), Py(18), "limits.", 7));
  EXPECT_TRUE(TextAt(Px(22), Py(25), "(Hit ESC to exit)", 14));
}

TEST(MapCheck, ReportOfAnOverfullLevel) {
  FilledLevel();
  for (int i = 0; i < 200; ++i) ObjectPlane[i] = 108;
  for (int i = 0; i < 65; ++i) MapPlane[i + 100] = 90;
  MapPlane[CellIndex(1, 1)] = 0;
  RunReport();
  EXPECT_TRUE(TextAt(Px(25), Py(7), "FAILED - Too Many Enemies on Map", 12));
  EXPECT_TRUE(TextAt(Px(25), Py(8), "FAILED - Too Many Doors on Map ", 12));
  EXPECT_TRUE(TextAt(Px(25), Py(10), "Bad or Missing floor codes", 12));
  EXPECT_TRUE(TextAt(Px(25), Py(12), "FAILED - No Start Position", 12));
  EXPECT_TRUE(TextAt(Px(25), Py(13), "FAILED - No Exit from Level", 12));
  EXPECT_TRUE(TextAt(Px(3), Py(16), "FAILED", 12));
  EXPECT_TRUE(TextAt(Px(10), Py(16), ". You have more work to do.  Check those items", 7));
  EXPECT_TRUE(TextAt(Px(3), Py(17), "failed in the list above.", 7));
}

}  // namespace
