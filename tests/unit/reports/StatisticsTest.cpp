// The statistics panel: which values count where, the limits, and the colours drawn.
#include <gtest/gtest.h>

#include <cstdio>

#include "EditorState.h"
#include "ScreenChecks.h"
#include "display/Grid.h"
#include "gamedata/Detection.h"
#include "platform/Graphics.h"
#include "reports/Statistics.h"

namespace {

struct CountCase {
  uint16_t object;
  bool spear;
  int lvl1, lvl3, lvl4, boss, objects, secrets, treasure;
};

TEST(Statistics, WhatEachObjectValueCounts) {
  const CountCase cases[] = {
      {0, false, 0, 0, 0, 0, 0, 0, 0},   {108, false, 1, 0, 0, 0, 0, 0, 0},
      {125, false, 0, 0, 0, 1, 0, 0, 0}, {134, false, 0, 0, 0, 0, 0, 0, 0},
      {144, false, 0, 1, 0, 0, 0, 0, 0}, {213, false, 0, 0, 1, 0, 0, 0, 0},
      {227, false, 0, 0, 0, 1, 0, 0, 0}, {106, false, 0, 0, 0, 0, 0, 0, 0},
      {106, true, 0, 0, 0, 1, 0, 0, 0},  {107, false, 0, 0, 0, 0, 1, 0, 0},
      {107, true, 0, 0, 0, 1, 1, 0, 0},  {98, false, 0, 0, 0, 0, 0, 1, 0},
      {354, false, 0, 0, 0, 0, 1, 0, 0}, {23, false, 0, 0, 0, 0, 1, 0, 0},
      {22, false, 0, 0, 0, 0, 0, 0, 0},  {52, false, 0, 0, 0, 0, 1, 0, 1},
      {56, false, 0, 0, 0, 0, 1, 0, 1},  {57, false, 0, 0, 0, 0, 1, 0, 0},
      {252, false, 0, 0, 1, 0, 0, 0, 0}, {260, false, 1, 0, 0, 0, 0, 0, 0},
      {264, false, 0, 1, 0, 0, 0, 0, 0}, {268, false, 0, 0, 1, 0, 0, 0, 0},
      {279, false, 0, 1, 0, 0, 1, 0, 0}, {284, false, 0, 0, 0, 0, 1, 0, 0},
      {300, false, 0, 0, 0, 0, 1, 0, 0}, {308, false, 0, 0, 0, 0, 1, 0, 1},
      {355, false, 0, 0, 0, 0, 1, 0, 0}, {356, false, 0, 0, 0, 0, 0, 0, 0},
      {360, false, 0, 0, 0, 0, 1, 1, 0}, {362, true, 0, 0, 0, 1, 0, 1, 0},
      {363, true, 0, 0, 0, 1, 1, 1, 0},  {364, false, 1, 0, 0, 0, 0, 0, 0},
      {368, false, 1, 0, 0, 0, 0, 1, 0}, {381, false, 0, 0, 0, 1, 0, 0, 0},
      {388, false, 1, 0, 0, 0, 0, 0, 0}, {394, false, 1, 0, 0, 0, 0, 0, 0},
      {400, false, 0, 1, 0, 0, 0, 0, 0}, {0xFFFF, false, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const CountCase& c : cases) {
    ResetEditorState();
    SpearFlag = c.spear;
    ObjectPlane[CellIndex(9, 9)] = c.object;
    const LevelCounts n = CountLevel(MapPlane, ObjectPlane);
    EXPECT_EQ(n.Lvl1, c.lvl1) << c.object;
    EXPECT_EQ(n.Lvl3, c.lvl3) << c.object;
    EXPECT_EQ(n.Lvl4, c.lvl4) << c.object;
    EXPECT_EQ(n.Boss, c.boss) << c.object;
    EXPECT_EQ(n.Objects, c.objects) << c.object;
    EXPECT_EQ(n.Secrets, c.secrets) << c.object;
    EXPECT_EQ(n.Treasure, c.treasure) << c.object;
    EXPECT_EQ(n.Doors, 0);
  }
  ResetEditorState();
  SpearDemoFlag = true;
  ObjectPlane[0] = 106;
  EXPECT_EQ(CountLevel(MapPlane, ObjectPlane).Boss, 1) << "the Spear demo counts as Spear";
  for (uint16_t map : {89, 90, 105, 106, 256 + 95}) {
    ResetEditorState();
    MapPlane[0] = map;
    EXPECT_EQ(CountLevel(MapPlane, ObjectPlane).Doors,
              (map == 90 || map == 105 || map == 351) ? 1 : 0)
        << map;
  }
}

std::string Count4(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%4d", n);
  return text;
}

void FillObjects(uint16_t value, int count) {
  for (int i = 0; i < count; ++i) ObjectPlane[i] = value;
}

TEST(Statistics, LimitsTurnTheCountsRed) {
  struct LimitCase {
    int enemies, objects, doors;
    int totalColour, columnColour, objectColour, doorColour;
  };
  const LimitCase cases[] = {
      {0, 0, 0, 15, 10, 15, 15},
      {199, 699, 64, 15, 10, 15, 15},
      {200, 700, 65, 12, 12, 12, 12},
  };
  for (const LimitCase& c : cases) {
    ResetEditorState();
    FillObjects(108, c.enemies);  // level 1 guards
    for (int i = 0; i < c.objects; ++i) ObjectPlane[PlaneCells - 1 - i] = 23;
    for (int i = 0; i < c.doors; ++i) MapPlane[i] = 90;
    ShowStatistics();
    EXPECT_TRUE(TextAt(468, 376, "Enemies Total : ", 15));
    EXPECT_TRUE(TextAt(596, 376, Count4(c.enemies), c.totalColour)) << c.enemies;
    EXPECT_TRUE(TextAt(468, 387, " Lvl1 Lvl3 Lvl4 Boss", 7));
    EXPECT_TRUE(TextAt(476, 398, Count4(c.enemies), c.columnColour)) << c.enemies;
    EXPECT_TRUE(TextAt(516, 398, Count4(0), c.columnColour));
    EXPECT_TRUE(TextAt(468, 411, "Total Objects : " + Count4(c.objects), c.objectColour));
    EXPECT_TRUE(TextAt(468, 423, "Total Doors   : " + Count4(c.doors), c.doorColour));
    EXPECT_TRUE(TextAt(468, 436, "PWall/Secrets : " + Count4(0), 7));
    EXPECT_TRUE(TextAt(468, 445, "$$$ / One-ups : " + Count4(0), 7));
    EXPECT_TRUE(TextAt(468, 458, "F1 = Help", 5));
  }
}

TEST(Statistics, GroupFlagsShowTheirCountsInYellow) {
  ResetEditorState();
  FillObjects(108, 200);
  ShowLevel1Guards = true;
  ShowBosses = true;
  ShowTreasure = true;
  ShowStatistics();
  EXPECT_TRUE(TextAt(476, 398, Count4(200), 14));
  EXPECT_TRUE(TextAt(516, 398, Count4(0), 12));
  EXPECT_TRUE(TextAt(556, 398, Count4(0), 12));
  EXPECT_TRUE(TextAt(596, 398, Count4(0), 14));
  EXPECT_TRUE(TextAt(468, 445, "$$$ / One-ups : " + Count4(0), 14));
}

TEST(Statistics, NothingDrawnWhileNotShown) {
  ResetEditorState();
  StatisticsShown = false;
  const uint32_t before = DrawCount;
  ShowStatistics();
  EXPECT_EQ(DrawCount, before);
}

}  // namespace
