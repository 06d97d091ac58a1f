// The legend: row colours, name shift, scroll bounds, the saved list positions of the
// edit modes, and pointing at a row with the mouse.
#include <gtest/gtest.h>

#include <string>

#include "EditorState.h"
#include "InputQueues.h"
#include "ScreenChecks.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"

namespace {

int RowY(int r) {
  return 6 + 14 * r;
}

// A map list of count entries with values 1..count, named "Item<v>".
void MakeMapList(int count) {
  for (int i = 0; i < count; ++i) {
    const uint16_t v = static_cast<uint16_t>(i + 1);
    MapLegendList[i] = v;
    MapDefines[v] = DefineEntry{"c01x", "Item" + std::to_string(v)};
  }
  MapLegendCount = static_cast<int16_t>(count - 1);
}

TEST(DrawLegend, RowColoursFollowTheButtons) {
  ResetEditorState();
  MakeMapList(4);
  MapDefines[0].ItemName = "Nothing";
  const struct {
    uint16_t left, right;
    int colours[4];  // rows of the values 1..4
  } cases[] = {
      {2, 3, {15, 11, 12, 15}},
      {3, 3, {15, 15, 9, 15}},
      {1, 4, {11, 15, 15, 12}},
  };
  for (const auto& c : cases) {
    LeftMapValue = c.left;
    RightMapValue = c.right;
    DrawLegend(EditModeKind::MAP, 0);
    for (int r = 0; r < 4; ++r)
      EXPECT_TRUE(TextAt(482, RowY(r), "Item" + std::to_string(r + 1), c.colours[r]));
    EXPECT_TRUE(AreaIs(468, RowY(0), 474, RowY(0) + 6, 12));  // the sample
  }
  EXPECT_TRUE(TextAt(482, RowY(21), "Nothing", 15));  // past the end: the item of value 0
}

TEST(DrawLegend, ObjectListUsesTheObjectPair) {
  ResetEditorState();
  ObjectLegendList[0] = 23;
  ObjectLegendCount = 0;
  ObjectDefines[23] = DefineEntry{"a01x", "Table"};
  LeftObjValue = RightObjValue = 23;
  LeftMapValue = 23;
  DrawLegend(EditModeKind::OBJ, 0);
  EXPECT_TRUE(TextAt(482, RowY(0), "Table", 9));
  EXPECT_TRUE(AreaIs(468, RowY(0), 474, RowY(0) + 6, 10));
}

TEST(DrawLegend, NameOffsetForItemsAndLevels) {
  ResetEditorState();
  MapLegendList[0] = 1;
  MapLegendCount = 0;
  MapDefines[1].ItemName = "abcdefghijklmnopqrstuvwxyz0123";
  LevelTable[1].Name = "Short name";
  LevelTable[2].Name = "ABCDEFGHIJKLMNOP";
  LevelCount = 2;
  for (int i = 0; i < 25; ++i) ShiftLegendNames(+1);
  EXPECT_EQ(LegendNameOffset, 20);
  EXPECT_TRUE(TextAt(482, RowY(0), "tuvwxyz0123", 15));  // characters 20 to 30
  ShiftLegendNames(-1);
  EXPECT_TRUE(TextAt(482, RowY(0), "stuvwxyz0123", 15));
  for (int i = 0; i < 25; ++i) ShiftLegendNames(-1);
  EXPECT_EQ(LegendNameOffset, 1);
  ClearScreen();  // the panel's clear stops at x 634; the longer texts left pixels beyond
  DrawLegend(EditModeKind::MAP, 0);
  // Cut to the 19 whole characters that fit inside the panel: nothing reaches the frame.
  EXPECT_TRUE(TextAt(482, RowY(0), "abcdefghijklmnopqrs", 15));
  EXPECT_TRUE(AreaIs(634, RowY(0), 637, RowY(0) + 7, 0));

  LegendNameOffset = 11;
  DrawLegend(EditModeKind::LVL, 1);
  EXPECT_TRUE(AreaIs(467, RowY(0), 634, RowY(0) + 7, 0));  // "Short name" has 10 characters
  EXPECT_TRUE(TextAt(468, RowY(1), "KLMNOP", 15));
  EXPECT_TRUE(AreaIs(467, RowY(2), 634, 307, 0));  // rows past the last level are empty
}

struct ScrollCase {
  EditModeKind mode;
  int entries;  // list length, or LevelCount in LVL mode
  int16_t start;
  bool down, page;
  int16_t expected;
};

const ScrollCase ScrollCases[] = {
    {EditModeKind::MAP, 100, 0, true, true, 22},
    {EditModeKind::MAP, 100, 70, true, true, 78},  // the last entry on the bottom row
    {EditModeKind::MAP, 100, 1000, true, true, 78},
    {EditModeKind::MAP, 100, 78, true, false, 78},
    {EditModeKind::MAP, 100, 10, false, true, 0},
    {EditModeKind::MAP, 100, 0, false, true, 0},
    {EditModeKind::MAP, 100, 5, false, false, 4},
    {EditModeKind::MAP, 5, 0, true, true, 0},  // shorter than a page: never moves
    {EditModeKind::MAP, 0, 1000, true, true, 0},
    {EditModeKind::OBJ, 30, 0, true, false, 1},
    {EditModeKind::OBJ, 30, 1000, true, true, 8},
    {EditModeKind::LVL, 60, 1000, true, true, 39},
    {EditModeKind::LVL, 60, 1, true, true, 23},
    {EditModeKind::LVL, 60, 23, true, true, 39},
    {EditModeKind::LVL, 60, 5, false, true, 1},
    {EditModeKind::LVL, 60, 0, false, true, 1},
    {EditModeKind::LVL, 10, 1, true, true, 1},
    {EditModeKind::LVL, 10, 1000, true, true, 1},
    {EditModeKind::LVL, 21, 1, true, false, 1},
    {EditModeKind::LVL, 2, 1, true, true, 1},
};

TEST(ScrollLegend, StaysWithinTheList) {
  for (const ScrollCase& c : ScrollCases) {
    ResetEditorState();
    if (c.mode == EditModeKind::OBJ) {
      for (int i = 0; i < c.entries; ++i) ObjectLegendList[i] = static_cast<uint16_t>(i);
      ObjectLegendCount = static_cast<int16_t>(c.entries - 1);
    } else {
      MakeMapList(c.entries);
    }
    if (c.mode == EditModeKind::LVL) LevelCount = static_cast<int16_t>(c.entries);
    EditMode = c.mode;
    LegendTop = c.start;
    if (c.down)
      ScrollLegendDown(c.page);
    else
      ScrollLegendUp(c.page);
    EXPECT_EQ(LegendTop, c.expected) << "entries " << c.entries << ", from " << c.start;
  }
}

TEST(ScrollLegend, ShowsTheLastEntryOnTheBottomRow) {
  ResetEditorState();
  MakeMapList(100);
  LegendTop = 1000;
  ScrollLegendDown(true);
  EXPECT_TRUE(TextAt(482, RowY(21), "Item100", 15));
  EXPECT_TRUE(TextAt(482, RowY(0), "Item79", 15));
}

TEST(SetEditMode, KeepsEachListsPosition) {
  ResetEditorState();
  MakeMapList(100);
  LegendTop = 30;
  SetEditMode(EditModeKind::OBJ);
  EXPECT_EQ(LegendTop, 0);
  EXPECT_EQ(MapLegendTop, 30);
  LegendTop = 7;
  SetEditMode(EditModeKind::MAP);
  EXPECT_EQ(LegendTop, 30);
  EXPECT_EQ(ObjectLegendTop, 7);
  SetEditMode(EditModeKind::OBJ);
  EXPECT_EQ(LegendTop, 7);

  SetEditMode(EditModeKind::LVL);  // from OBJ: the object position is saved
  EXPECT_EQ(LegendTop, 1);
  EXPECT_EQ(EditMode, EditModeKind::LVL);
  LegendTop = 5;
  SetEditMode(EditModeKind::LVL);  // again: level 1, saved positions unchanged
  EXPECT_EQ(LegendTop, 1);
  EXPECT_EQ(MapLegendTop, 30);
  EXPECT_EQ(ObjectLegendTop, 7);
  SetEditMode(EditModeKind::MAP);
  EXPECT_EQ(LegendTop, 30);

  LegendTop = 50;  // scrolled in MAP mode, then MAP again (a level taken up)
  SetEditMode(EditModeKind::MAP);
  EXPECT_EQ(LegendTop, 30);
  EXPECT_TRUE(TextAt(521, 319, "MAP", 15));  // the status bar was redrawn
}

TEST(ToggleEditMode, AlternatesAndLeavesTheLevelList) {
  ResetEditorState();
  ToggleEditMode();
  EXPECT_EQ(EditMode, EditModeKind::OBJ);
  ToggleEditMode();
  EXPECT_EQ(EditMode, EditModeKind::MAP);
  SetEditMode(EditModeKind::LVL);
  ToggleEditMode();
  EXPECT_EQ(EditMode, EditModeKind::MAP);
  EXPECT_TRUE(TextAt(0, 461, "LMB:", 11));  // the button lines are back
}

// Over the row: a read that sees the button, then one with none, one with it and, after
// the release, the pointer left of the panel.
void ClickOnRow(int row, uint16_t mask) {
  const int y = 2 + 14 * row + 5;
  MouseFeedMove(500, y);
  MouseFeedButton(mask, true);
  MouseFeedButton(mask, false);
  MouseFeedButton(mask, true);
  MouseFeedButton(mask, false);
  MouseFeedMove(400, y);
}

TEST(LegendPointing, AssignsTheRowToTheButtons) {
  ResetEditorState();
  MakeMapList(30);
  LegendTop = 3;
  MouseFeedMove(500, 2 + 14 * 2);  // passing over row 2 without a button
  MouseFeedMove(400, 2 + 14 * 2);
  LegendPointing();
  EXPECT_TRUE(TextAt(255, 463, "Legend Item Number: [  6]", 7));
  EXPECT_EQ(LeftMapValue, 0);
  ClickOnRow(2, 1);
  LegendPointing();
  EXPECT_EQ(LeftMapValue, 6);  // entry 5
  EXPECT_EQ(LegendRow, 2);
  EXPECT_TRUE(TextAt(482, RowY(2), "Item6", 11));
  EXPECT_TRUE(TextAt(46, 461, "Item6", 7));
  EXPECT_TRUE(AreaIs(465, 14 * 2 + 3, 466, 14 * 2 + 14, 0));  // the highlight erased
  ClickOnRow(2, 2);
  LegendPointing();
  EXPECT_EQ(RightMapValue, 6);
  EXPECT_TRUE(TextAt(482, RowY(2), "Item6", 9));
  ClickOnRow(0, 3);  // both buttons: the right one
  LegendPointing();
  EXPECT_EQ(LeftMapValue, 6);
  EXPECT_EQ(RightMapValue, 4);

  ResetEditorState();
  ObjectLegendList[1] = 40;
  ObjectLegendCount = 1;
  EditMode = EditModeKind::OBJ;
  ClickOnRow(1, 1);
  LegendPointing();
  EXPECT_EQ(LeftObjValue, 40);
  EXPECT_EQ(LeftMapValue, 0);
  DrainInput();
}

// The loop keeps its row while the pointer stays on it, even above the panel or right of
// it, and ends on another row, left of x 464 or when a key is waiting. The mouse driver
// returns each press on ReadsBeforeRelease reads before its release: the first press
// assigns the left button, the press at `stay` the right one, the press at `leave` the
// left one again (a pass assigns before it tests), and the two events after it stay
// unread once the loop has ended there. With a key waiting the one pass still sees the
// first press.
TEST(LegendPointing, EndsOnlyWhenThePointerLeavesTheRowOrAKeyWaits) {
  const struct {
    int startY, stayX, stayY, leaveX, leaveY;
    bool key;
    int row;
  } cases[] = {
      {10, 639, 1, 500, 16, false, 0},   // above the panel and past x 634: still row 0
      {10, 464, 15, 463, 10, false, 0},  // x 464 keeps the loop, 463 ends it
      {300, 500, 309, 500, 310, false, 21},
      {10, 500, 10, 500, 10, true, 0},  // a waiting key ends the loop after one pass
  };
  for (const auto& c : cases) {
    ResetEditorState();
    MakeMapList(30);
    MouseFeedMove(500, c.startY);
    MouseFeedButton(1, true);
    MouseFeedButton(1, false);
    MouseFeedMove(c.stayX, c.stayY);
    MouseFeedButton(2, true);
    MouseFeedButton(2, false);
    MouseFeedMove(c.leaveX, c.leaveY);
    MouseFeedButton(1, true);
    MouseFeedButton(1, false);
    MouseFeedMove(400, c.startY);
    if (c.key) KeyboardPushByte('x');
    LegendPointing();
    EXPECT_EQ(LegendRow, c.row);
    EXPECT_EQ(LeftMapValue, c.row + 1) << "start y " << c.startY;
    if (c.key) {
      EXPECT_EQ(RightMapValue, 0);
      EXPECT_EQ(MouseEventsPending(), 8u);
      EXPECT_EQ(KeyboardQueued(), 1u);  // the key stays for the event loop
    } else {
      EXPECT_EQ(RightMapValue, c.row + 1) << "start y " << c.startY;
      EXPECT_EQ(MouseEventsPending(), 2u) << "start y " << c.startY;
    }
    EXPECT_TRUE(AreaIs(465, 14 * c.row + 3, 466, 14 * c.row + 14, 0));
    DrainInput();
  }
}

TEST(LegendPointing, MiddleButtonSwitchesTheMode) {
  ResetEditorState();
  ClickOnRow(4, 4);
  LegendPointing();
  EXPECT_EQ(EditMode, EditModeKind::OBJ);
  EXPECT_EQ(LeftMapValue, 0);
  DrainInput();
}

TEST(LegendPointing, PicksAnExistingLevelOnly) {
  ResetEditorState();
  LevelCount = 2;
  SetEditMode(EditModeKind::LVL);
  FrameColour = 14;
  ClickOnRow(5, 1);  // level 6 does not exist: nothing happens
  LegendPointing();
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_FALSE(LevelChangePending);
  EXPECT_EQ(FrameColour, 14);
  DrainInput();

  LevelCount = 10;
  LevelTable[1].Planes[0] = PlaneBlock{};
  ClickOnRow(2, 2);
  LegendPointing();
  EXPECT_EQ(CurrentLevel, 3);
  EXPECT_TRUE(LevelChangePending);
  EXPECT_EQ(FrameColour, 15);
  EXPECT_GT(LevelTable[1].Planes[0].Length, 0);  // the level left was packed first
  DrainInput();
}

}  // namespace
