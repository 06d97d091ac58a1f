// The memory buffer commands and the two clearing prompts.
#include <gtest/gtest.h>

#include "EditorState.h"
#include "InputQueues.h"
#include "display/Legend.h"
#include "editing/CellEditing.h"
#include "editing/MemoryBuffer.h"
#include "platform/Graphics.h"

namespace {

class MemoryBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEditorState(); }
  void TearDown() override { DrainKeys(); }

  static void MakeLevel(uint16_t seed) {
    for (int i = 0; i < PlaneCells; ++i) {
      MapPlane[i] = static_cast<uint16_t>(seed + i);
      ObjectPlane[i] = static_cast<uint16_t>(seed * 3 + i);
    }
  }
};

TEST_F(MemoryBufferTest, ExchangeAndTransferNeedAFullBuffer) {
  MakeLevel(1);
  const TilePlane map = MapPlane, objects = ObjectPlane;
  ExchangeLevel();
  TransferLevel();
  EXPECT_EQ(MapPlane, map);
  EXPECT_EQ(ObjectPlane, objects);
  EXPECT_FALSE(BufferIndicator);
  EXPECT_FALSE(BufferFull);
}

TEST_F(MemoryBufferTest, MemorizeThenTransferCopiesIntoEachLevel) {
  MakeLevel(1);
  const TilePlane map = MapPlane, objects = ObjectPlane;
  MemorizeLevel();
  EXPECT_TRUE(BufferFull);
  EXPECT_TRUE(BufferIndicator);
  EXPECT_EQ(MemoryBuffer.Map, map);
  EXPECT_EQ(MemoryBuffer.Objects, objects);
  EXPECT_EQ(Screen[338][625], 12) << "the buffer mark on the status bar";

  for (uint16_t other : {500, 900}) {  // two other levels in turn
    MakeLevel(other);
    TransferLevel();
    EXPECT_EQ(MapPlane, map);
    EXPECT_EQ(ObjectPlane, objects);
    EXPECT_EQ(MemoryBuffer.Map, map) << "the buffer keeps its content";
    EXPECT_FALSE(BufferIndicator);
    EXPECT_TRUE(BufferFull);
  }
}

TEST_F(MemoryBufferTest, ExchangeSwapsAndTwiceRestores) {
  MakeLevel(1);
  const TilePlane map1 = MapPlane, objects1 = ObjectPlane;
  MemorizeLevel();
  MakeLevel(7);
  const TilePlane map2 = MapPlane, objects2 = ObjectPlane;
  ExchangeLevel();
  EXPECT_EQ(MapPlane, map1);
  EXPECT_EQ(ObjectPlane, objects1);
  EXPECT_EQ(MemoryBuffer.Map, map2);
  EXPECT_EQ(MemoryBuffer.Objects, objects2);
  ExchangeLevel();
  EXPECT_EQ(MapPlane, map2);
  EXPECT_EQ(ObjectPlane, objects2);
  EXPECT_EQ(MemoryBuffer.Map, map1);
  EXPECT_TRUE(BufferIndicator);
}

TEST_F(MemoryBufferTest, FillLevelKeepsABorderOfOnes) {
  MakeLevel(3);
  FillLevel(0);
  int ones = 0, zeros = 0;
  for (int x = 0; x < PlaneSide; ++x) {
    for (int y = 0; y < PlaneSide; ++y) {
      const bool border = x == 0 || y == 0 || x == 63 || y == 63;
      EXPECT_EQ(MapPlane[CellIndex(x, y)], border ? 1 : 0) << x << "," << y;
      ones += MapPlane[CellIndex(x, y)] == 1;
      zeros += MapPlane[CellIndex(x, y)] == 0;
    }
  }
  EXPECT_EQ(ones, 252);
  EXPECT_EQ(zeros, PlaneCells - 252);
  for (uint16_t v : ObjectPlane) ASSERT_EQ(v, 0);
}

struct PromptCase {
  const char* keys;
  EditModeKind mode;
  bool objectsCleared;
  bool floorCleared;
};

TEST_F(MemoryBufferTest, ClearingPrompts) {
  const PromptCase cases[] = {
      {"Y", EditModeKind::MAP, true, true},
      {"y", EditModeKind::OBJ, true, false},  // F5 changes nothing outside MAP mode
      {"y", EditModeKind::LVL, true, false},
      {"n", EditModeKind::MAP, false, false},
      {"N", EditModeKind::MAP, false, false},
      {"\x1b", EditModeKind::MAP, false, false},
      {"\r\x01xn", EditModeKind::MAP, false, false},  // other keys leave the question up
      {"\r\x01xY", EditModeKind::MAP, true, true},
  };
  for (const PromptCase& c : cases) {
    ResetEditorState();
    EditMode = c.mode;
    LeftMapValue = 108;
    MakeLevel(2);
    const TilePlane map = MapPlane, objects = ObjectPlane;
    PushKeys(c.keys);
    ClearObjects();
    EXPECT_EQ(ObjectPlane == TilePlane{}, c.objectsCleared) << c.keys;
    EXPECT_EQ(MapPlane, map) << c.keys;
    EXPECT_FALSE(KeyboardHit());

    ObjectPlane = objects;
    PushKeys(c.keys);
    ClearFloor();
    if (c.floorCleared) {
      EXPECT_EQ(MapPlane[CellIndex(5, 5)], 108);
      EXPECT_EQ(MapPlane[CellIndex(0, 5)], 1);
      EXPECT_EQ(ObjectPlane, TilePlane{});
    } else {
      EXPECT_EQ(MapPlane, map) << c.keys;
      EXPECT_EQ(ObjectPlane, objects) << c.keys;
    }
    EXPECT_EQ(PointerLevel, 0);
  }
}

}  // namespace
