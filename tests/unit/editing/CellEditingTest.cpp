// Cell editing: the object placement rule, and what a press over the grid does by
// edit mode, buttons and shift keys.
#include <gtest/gtest.h>

#include "EditorState.h"
#include "InputQueues.h"
#include "ScreenChecks.h"
#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "platform/Graphics.h"
#include "reports/Statistics.h"

namespace {

struct PlacementCase {
  uint16_t map;
  uint16_t leftObj;
  bool allowed;
};

TEST(CellEditing, ObjectPlacementRule) {
  const PlacementCase cases[] = {
      {106, 0, true},      {110, 0, true},    {143, 0, true}, {145, 0, true},  {144, 0, false},
      {146, 0, false},     {255, 98, false},  {0, 98, false}, {0, 0, false},   {90, 98, false},
      {105, 98, false},    {1, 98, true},     {89, 98, true}, {5, 106, true},  {5, 354, true},
      {5, 362, true},      {5, 360, true},    {5, 391, true}, {5, 359, false}, {5, 392, false},
      {5, 0, false},       {5, 0xFF62, true},  // low 8 bits 98
      {5, 0x8168, false},                      // negative as a signed value, low bits 104
      {366, 0, true},                          // map value matched on its low 8 bits
      {256 + 5, 98, true}, {256, 98, false},
  };
  for (const PlacementCase& c : cases) {
    ResetEditorState();
    MapPlane[CellIndex(3, 4)] = c.map;
    LeftObjValue = c.leftObj;
    EXPECT_EQ(ObjectPlacementRule(3, 4), c.allowed) << "map " << c.map << " obj " << c.leftObj;
  }
}

constexpr int CellX = 10, CellY = 20;
constexpr int PixelX = 6 + 7 * CellX + 3, PixelY = 6 + 7 * CellY + 3;
constexpr uint8_t RightShiftKey = 0x01, LeftShiftKey = 0x02, CtrlKey = 0x04;

// A press and release of buttons over the test cell, as the event loop hands it over.
void ClickCell(uint16_t buttons, uint8_t shiftFlags) {
  KeyboardFlags1 = shiftFlags;
  MouseFeedMove(PixelX, PixelY);
  MouseFeedButton(buttons, true);
  MouseFeedButton(buttons, false);
  TrackMapArea();
  KeyboardFlags1 = 0;
  ReleaseButtons();
}

struct EditCase {
  const char* what;
  EditModeKind mode;
  uint16_t buttons;
  uint8_t shift;
  uint16_t mapValue;  // of the cell before the press
  uint16_t objValue;
  // Expected afterwards
  uint16_t map;
  uint16_t obj;
  uint16_t leftMap, rightMap, leftObj, rightObj;
  int16_t mapFilter, objFilter;
  int frame;
  EditModeKind modeAfter;
};

constexpr auto MAP = EditModeKind::MAP, OBJ = EditModeKind::OBJ, LVL = EditModeKind::LVL;
// Button values before each press: map 5 and 7, objects 98 and 30.
const EditCase EditCases[] = {
    {"paint left", MAP, 1, 0, 33, 44, 5, 44, 5, 7, 98, 30, 0, 0, 15, MAP},
    {"paint right", MAP, 2, 0, 33, 44, 7, 44, 5, 7, 98, 30, 0, 0, 15, MAP},
    {"both buttons paint right", MAP, 3, 0, 33, 44, 7, 44, 5, 7, 98, 30, 0, 0, 15, MAP},
    {"middle toggles mode", MAP, 4, 0, 33, 44, 33, 44, 5, 7, 98, 30, 0, 0, 15, OBJ},
    {"middle in LVL", LVL, 4, 0, 33, 44, 33, 44, 5, 7, 98, 30, 0, 0, 15, MAP},
    {"shift picks left", MAP, 1, LeftShiftKey, 33, 44, 33, 44, 33, 7, 98, 30, 0, 0, 15, MAP},
    {"shift picks right", MAP, 2, RightShiftKey, 33, 44, 33, 44, 5, 33, 98, 30, 0, 0, 15, MAP},
    {"both buttons pick right", MAP, 3, LeftShiftKey, 33, 44, 33, 44, 5, 33, 98, 30, 0, 0, 15, MAP},
    {"shift wins over ctrl", MAP, 1, LeftShiftKey | CtrlKey, 33, 44, 33, 44, 33, 7, 98, 30, 0, 0,
     15, MAP},
    {"ctrl filters map", MAP, 1, CtrlKey, 33, 44, 33, 44, 5, 7, 98, 30, 33, 0, 13, MAP},
    {"ctrl filters objects", OBJ, 2, CtrlKey, 33, 44, 33, 44, 5, 7, 98, 30, 0, 44, 13, OBJ},
    {"object on floor code", OBJ, 1, 0, 110, 44, 110, 98, 5, 7, 98, 30, 0, 0, 15, OBJ},
    {"right object on floor", OBJ, 2, 0, 110, 44, 110, 30, 5, 7, 98, 30, 0, 0, 15, OBJ},
    {"object on door refused", OBJ, 1, 0, 95, 44, 95, 44, 5, 7, 98, 30, 0, 0, 15, OBJ},
    {"object on empty cell refused", OBJ, 1, 0, 0, 44, 0, 44, 5, 7, 98, 30, 0, 0, 15, OBJ},
    {"wall object by left value", OBJ, 2, 0, 5, 44, 5, 30, 5, 7, 98, 30, 0, 0, 15, OBJ},
    {"LVL paints objects", LVL, 1, 0, 110, 44, 110, 98, 5, 7, 98, 30, 0, 0, 15, LVL},
    {"LVL picks into object pair", LVL, 1, LeftShiftKey, 110, 44, 110, 44, 5, 7, 44, 30, 0, 0, 15,
     LVL},
};

TEST(CellEditing, PressOverTheGrid) {
  for (const EditCase& c : EditCases) {
    ResetEditorState();
    EditMode = c.mode;
    LeftMapValue = 5, RightMapValue = 7, LeftObjValue = 98, RightObjValue = 30;
    MapPlane[CellIndex(CellX, CellY)] = c.mapValue;
    ObjectPlane[CellIndex(CellX, CellY)] = c.objValue;
    ClickCell(c.buttons, c.shift);
    EXPECT_EQ(MapPlane[CellIndex(CellX, CellY)], c.map) << c.what;
    EXPECT_EQ(ObjectPlane[CellIndex(CellX, CellY)], c.obj) << c.what;
    EXPECT_EQ(LeftMapValue, c.leftMap) << c.what;
    EXPECT_EQ(RightMapValue, c.rightMap) << c.what;
    EXPECT_EQ(LeftObjValue, c.leftObj) << c.what;
    EXPECT_EQ(RightObjValue, c.rightObj) << c.what;
    EXPECT_EQ(MapFilterValue, c.mapFilter) << c.what;
    EXPECT_EQ(ObjFilterValue, c.objFilter) << c.what;
    EXPECT_EQ(FrameColour, c.frame) << c.what;
    EXPECT_EQ(EditMode, c.modeAfter) << c.what;
    EXPECT_EQ(PointerLevel, 0) << c.what << ": pointer hides and shows balance";
  }
}

TEST(CellEditing, OnlyTheCellUnderThePointerChanges) {
  ResetEditorState();
  LeftMapValue = 9;
  ClickCell(1, 0);
  int changed = 0;
  for (uint16_t v : MapPlane) changed += v != 0;
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(MapPlane[CellIndex(CellX, CellY)], 9);
}

// The event loop's poll took the press; the release already waits behind it, as after
// a quick click while the editor was busy. The press must still edit the cell.
TEST(CellEditing, PressSeenByTheCallersPollIsNotLost) {
  for (const bool shift : {false, true}) {
    ResetEditorState();
    LeftMapValue = 9;
    MapPlane[CellIndex(CellX, CellY)] = 33;
    KeyboardFlags1 = shift ? LeftShiftKey : 0;
    MouseFeedMove(PixelX, PixelY);
    MouseFeedButton(1, true);
    MouseFeedButton(1, false);
    ReadMouse();  // the event loop's poll
    ASSERT_EQ(MouseState.Buttons, 1);
    TrackMapArea();
    KeyboardFlags1 = 0;
    EXPECT_EQ(MapPlane[CellIndex(CellX, CellY)], shift ? 33 : 9) << shift;
    EXPECT_EQ(LeftMapValue, shift ? 33 : 9) << shift;
    EXPECT_EQ(MouseState.Buttons, 0);
    EXPECT_EQ(PointerX, PixelX);
    EXPECT_EQ(PointerY, PixelY);
    EXPECT_EQ(PointerLevel, 0);
  }
}

TEST(CellEditing, ItemLineNamesTheCellOnce) {
  ResetEditorState();
  // The pointer's last pixel row and column are cell 63; one further is outside.
  MouseFeedMove(453, 453);
  TrackMapArea();
  EXPECT_EQ(LastShownCell.X, 63);
  EXPECT_EQ(LastShownCell.Y, 63);
  EXPECT_TRUE(TextAt(252, 461, "MAP: ", 7));
  EXPECT_TRUE(TextAt(252, 471, "OBJ: ", 7));

  // The same cell again draws nothing: the cleared line stays blank.
  SetFill(SolidFill, 0);
  Bar(252, 460, 458, 479);
  MouseFeedMove(449, 450);
  TrackMapArea();
  EXPECT_TRUE(TextAt(252, 461, "     ", 7));

  MouseFeedMove(454, 100);
  TrackMapArea();
  EXPECT_EQ(LastShownCell.X, 63);
  EXPECT_EQ(LastShownCell.Y, 63);
}

TEST(CellEditing, ValuesBeyondTheTablesAreNamedAndDrawnSafely) {
  ResetEditorState();
  MapPlane[CellIndex(CellX, CellY)] = 0xFFFF;
  ObjectPlane[CellIndex(CellX, CellY)] = 401;
  MouseFeedMove(PixelX, PixelY);
  TrackMapArea();
  EXPECT_EQ(LastShownCell.X, CellX);
  EXPECT_EQ(LastShownCell.Y, CellY);
  EXPECT_TRUE(TextAt(252, 461, "MAP: ", 7));
  ClickCell(2, LeftShiftKey);  // picks the value without reading past the tables
  EXPECT_EQ(RightMapValue, 0xFFFF);
}

}  // namespace
