// The undo history: whole-level steps in both file layouts, how many steps a level keeps
// and what they take in memory.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <random>

#include "EditorState.h"
#include "editing/History.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"

namespace {

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEditorState();
    ResetHistory();
    GameVersion = GameVersionKind::V11;
    LevelTable[1].Name = "One";
    LevelTable[2].Name = "Two";
  }
  void TearDown() override { ResetHistory(); }
};

// Every cell of both planes to a new value, as F7 or F8 with another level does.
void ChangeWholeLevel(std::mt19937& random) {
  for (int i = 0; i < PlaneCells; ++i) {
    MapPlane[i] = static_cast<uint16_t>(random() % 200);
    ObjectPlane[i] = static_cast<uint16_t>(random() % 400);
  }
}

TEST_F(HistoryTest, WholeLevelStepsComeBackExactlyInBothLayouts) {
  for (GameVersionKind version : {GameVersionKind::V11, GameVersionKind::V10}) {
    SCOPED_TRACE(version == GameVersionKind::V11 ? "1.1" : "1.0");
    ResetHistory();
    GameVersion = version;
    std::mt19937 random(7);
    ChangeWholeLevel(random);
    std::vector<std::pair<TilePlane, TilePlane>> states{{MapPlane, ObjectPlane}};
    for (int step = 0; step < 3; ++step) {
      BeginLevelChange();
      ChangeWholeLevel(random);
      MapPlane[0] = 0xABCD;  // the RLEW tag itself as a value
      EndLevelChange(ChangeKind::Exchange);
      states.push_back({MapPlane, ObjectPlane});
    }
    ChangeKind kind;
    for (int step = 3; step > 0; --step) {
      ASSERT_TRUE(UndoLevelChange(kind));
      EXPECT_EQ(kind, ChangeKind::Exchange);
      ASSERT_EQ(MapPlane, states[step - 1].first) << step;
      ASSERT_EQ(ObjectPlane, states[step - 1].second) << step;
    }
    EXPECT_FALSE(UndoLevelChange(kind));
    for (int step = 1; step <= 3; ++step) {
      ASSERT_TRUE(RedoLevelChange(kind));
      ASSERT_EQ(MapPlane, states[step].first) << step;
      ASSERT_EQ(ObjectPlane, states[step].second) << step;
    }
    EXPECT_FALSE(RedoLevelChange(kind));
  }
}

TEST_F(HistoryTest, AChangeOfNothingIsNoStepAndANameIsOne) {
  BeginLevelChange();
  EndLevelChange(ChangeKind::ClearObjects);
  EXPECT_EQ(HistoryStepCount(1), 0u);
  BeginLevelChange();
  LevelTable[1].Name = "Renamed";
  EndLevelChange(ChangeKind::Rename);
  ChangeKind kind;
  ASSERT_TRUE(UndoLevelChange(kind));
  EXPECT_EQ(kind, ChangeKind::Rename);
  EXPECT_EQ(LevelTable[1].Name, "One");
  ASSERT_TRUE(RedoLevelChange(kind));
  EXPECT_EQ(LevelTable[1].Name, "Renamed");
  EXPECT_EQ(LevelTable[2].Name, "Two");
}

// Small steps are kept while the level's history is under 1 MiB; large ones beyond it,
// down to the 1,000 most recent, which all undo.
TEST_F(HistoryTest, ALevelKeepsAtLeastAThousandStepsWithinItsMemory) {
  for (int step = 0; step < 3000; ++step) {
    BeginLevelChange();
    MapPlane[step % PlaneCells] = static_cast<uint16_t>(step + 1);
    EndLevelChange(ChangeKind::Paint);
  }
  EXPECT_EQ(HistoryStepCount(1), 3000u);

  ResetHistory();
  std::mt19937 random(3);
  for (int step = 0; step < 1100; ++step) {
    BeginLevelChange();
    ChangeWholeLevel(random);
    EndLevelChange(ChangeKind::Transfer);
  }
  EXPECT_EQ(HistoryStepCount(1), HistoryStepsKept);
  EXPECT_GT(HistoryBytes(1), HistoryBytesKept);
  EXPECT_LT(HistoryBytes(1), 1000u * 2 * (8192 + 512)) << "two packed planes a step at most";
  ChangeKind kind;
  for (size_t step = 0; step < HistoryStepsKept; ++step) ASSERT_TRUE(UndoLevelChange(kind));
  EXPECT_FALSE(UndoLevelChange(kind));
}

// What 1,000 single-cell steps take on the heap, as the allocator counts it.
TEST_F(HistoryTest, AThousandSingleCellStepsTakeLittleMemory) {
  const size_t before = mallinfo2().uordblks;
  if (before == 0) GTEST_SKIP() << "the allocator keeps no counts (a sanitizer build)";
  for (int step = 0; step < 1000; ++step) {
    BeginLevelChange();
    MapPlane[(step * 37) % PlaneCells] = static_cast<uint16_t>(step + 1);
    EndLevelChange(ChangeKind::Paint);
  }
  const size_t used = mallinfo2().uordblks - before;
  std::printf("1000 single-cell steps: %zu bytes on the heap, %zu counted by the history\n", used,
              HistoryBytes(1));
  EXPECT_LT(used, 100u * 1024);
  EXPECT_EQ(HistoryStepCount(1), 1000u);
}

TEST_F(HistoryTest, EachLevelHasItsOwnHistory) {
  BeginLevelChange();
  MapPlane[5] = 9;
  EndLevelChange(ChangeKind::Paint);
  CurrentLevel = 2;
  MapPlane[5] = 0;  // level 2 taken up
  ChangeKind kind;
  EXPECT_FALSE(UndoLevelChange(kind));
  CurrentLevel = 1;
  MapPlane[5] = 9;
  ASSERT_TRUE(UndoLevelChange(kind));
  EXPECT_EQ(MapPlane[5], 0);
}

}  // namespace
