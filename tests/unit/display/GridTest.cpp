// The grid redraw and the display filters: group value sets at their edges, the floor
// code rule, the drawing order, the early stop on a key and the single-item display.
#include <gtest/gtest.h>

#include "EditorState.h"
#include "ScreenChecks.h"
#include "display/Glyphs.h"
#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Planes.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"

namespace {

int CellCentre(int x, int y) {
  return PixelAt(GridLeft + CellSize * x + 3, GridTop + CellSize * y + 3);
}

struct GroupCase {
  int selection;
  uint16_t value;
  bool shown;
};

// Each selection's sets at and just beyond their edges; values of 256 and more match the
// first sets on their low 8 bits and the whole-value ranges as they are.
// clang-format off
const GroupCase GroupCases[] = {
    {1, 107, false}, {1, 108, true}, {1, 133, true}, {1, 134, false}, {1, 137, false},
    {1, 138, true}, {1, 141, true}, {1, 142, false}, {1, 215, false}, {1, 216, true},
    {1, 223, true}, {1, 224, false}, {1, 259, false}, {1, 260, true}, {1, 264, true},
    {1, 265, false}, {1, 364, true}, {1, 4, false}, {1, 52, false},
    {3, 143, false}, {3, 144, true}, {3, 159, true}, {3, 160, false}, {3, 161, false},
    {3, 162, true}, {3, 169, true}, {3, 170, false}, {3, 173, false}, {3, 174, true},
    {3, 177, true}, {3, 178, false}, {3, 233, false}, {3, 234, true}, {3, 241, true},
    {3, 242, false}, {3, 108, false}, {3, 260, false},
    {4, 179, false}, {4, 180, true}, {4, 195, true}, {4, 196, false}, {4, 197, false},
    {4, 198, true}, {4, 205, true}, {4, 206, false}, {4, 209, false}, {4, 210, true},
    {4, 213, true}, {4, 214, false}, {4, 251, false}, {4, 252, true}, {4, 259, true},
    {4, 260, false}, {4, 508, false}, {4, 436, true},
    {6, 105, false}, {6, 106, false}, {6, 107, false}, {6, 124, false}, {6, 125, true},
    {6, 126, false}, {6, 142, true}, {6, 143, true}, {6, 144, false}, {6, 159, false},
    {6, 160, true}, {6, 161, true}, {6, 162, false}, {6, 177, false}, {6, 178, true},
    {6, 179, true}, {6, 196, true}, {6, 197, true}, {6, 198, false}, {6, 214, true},
    {6, 215, true}, {6, 216, false}, {6, 223, false}, {6, 224, true}, {6, 227, true},
    {6, 228, false},
    {8, 51, false}, {8, 52, true}, {8, 56, true}, {8, 57, false}, {8, 308, true},
    {8, 260, false}, {8, 29, false},
    {9, 28, false}, {9, 29, true}, {9, 30, false}, {9, 46, false}, {9, 47, true},
    {9, 51, true}, {9, 52, false}, {9, 55, false}, {9, 56, true}, {9, 57, false},
    {9, 71, false}, {9, 72, true}, {9, 73, false}, {9, 77, false}, {9, 78, true},
    {9, 79, false},
    // The combined selections: 2 = L1 + L3, 5 = L1 + L3 + L4, 7 = those and the bosses.
    {2, 108, true}, {2, 144, true}, {2, 180, false}, {2, 260, true}, {2, 125, true},
    {5, 180, true}, {5, 252, true}, {5, 160, false}, {5, 262, true},
    {7, 160, true}, {7, 125, true}, {7, 224, true}, {7, 261, true}, {7, 52, false},
};
// clang-format on

TEST(DisplayFilter, GroupValueSetsAtTheirEdges) {
  for (const GroupCase& c : GroupCases) {
    ResetEditorState();
    SelectDisplayGroup(c.selection);
    EXPECT_EQ(InSelectedGroups(c.value), c.shown)
        << "selection " << c.selection << ", value " << c.value;
  }
}

TEST(DisplayFilter, SpearGamesAddTwoBosses) {
  for (bool* flag : {&SpearFlag, &SpearDemoFlag}) {
    ResetEditorState();
    *flag = true;
    SelectDisplayGroup(6);
    EXPECT_TRUE(InSelectedGroups(106));
    EXPECT_TRUE(InSelectedGroups(107));
    EXPECT_FALSE(InSelectedGroups(105));
  }
}

TEST(DisplayFilter, TogglesAndSelections) {
  ResetEditorState();
  MapFilterValue = 7;
  ObjFilterValue = 9;
  SelectDisplayGroup(8);
  EXPECT_TRUE(ObjectsVisible);
  EXPECT_TRUE(ShowTreasure);
  EXPECT_FALSE(ShowLevel1Guards || ShowSupplies);
  EXPECT_EQ(MapFilterValue, 0);  // every toggle cancels a single-item pick
  EXPECT_EQ(ObjFilterValue, 0);
  ToggleObjects();
  EXPECT_FALSE(ObjectsVisible);
  EXPECT_TRUE(ShowTreasure);  // the selection is kept
  ToggleObjects();
  EXPECT_TRUE(ObjectsVisible && ShowTreasure);
  ShowAllObjects();
  EXPECT_FALSE(AnyDisplayGroup());
  ToggleFloorCodes();
  EXPECT_TRUE(FloorCodesVisible);
  SelectDisplayGroup(0);  // out of range: nothing changes
  SelectDisplayGroup(10);
  EXPECT_FALSE(AnyDisplayGroup());
}

TEST(RedrawGrid, FloorCodesAreHiddenUnlessAskedFor) {
  ResetEditorState();
  const uint16_t values[] = {105, 106, 143, 144, 106 + 256};
  for (int i = 0; i < 5; ++i) MapPlane[CellIndex(i, 0)] = values[i];
  for (uint16_t v : {105, 106, 143, 144}) MapDefines[v].DisplayCode = "c01x";
  RedrawGrid();
  EXPECT_EQ(CellCentre(0, 0), 12);
  EXPECT_EQ(CellCentre(1, 0), 0);
  EXPECT_EQ(CellCentre(2, 0), 0);
  EXPECT_EQ(CellCentre(3, 0), 12);
  EXPECT_EQ(CellCentre(4, 0), 0);  // 362 is beyond the table: nothing, whatever the rule
  EXPECT_TRUE(IsFloorCode(106 + 256));
  FloorCodesVisible = true;
  RedrawGrid();
  EXPECT_EQ(CellCentre(1, 0), 12);
  EXPECT_EQ(CellCentre(2, 0), 12);
}

TEST(RedrawGrid, ObjectsOverTheMapUnderTheFilter) {
  ResetEditorState();
  MapDefines[1].DisplayCode = "c01x";
  ObjectDefines[52].DisplayCode = "a0bx";
  ObjectDefines[108].DisplayCode = "e0bx";
  MapPlane[CellIndex(5, 5)] = 1;
  ObjectPlane[CellIndex(5, 5)] = 52;
  MapPlane[CellIndex(6, 5)] = 1;
  ObjectPlane[CellIndex(6, 5)] = 108;
  ObjectPlane[CellIndex(7, 5)] = 400;
  ObjectPlane[CellIndex(8, 5)] = 401;  // beyond the object table: nothing
  ObjectDefines[400].DisplayCode = "901x";
  RedrawGrid();
  EXPECT_EQ(CellCentre(5, 5), 10);
  EXPECT_EQ(CellCentre(6, 5), 14);
  EXPECT_EQ(CellCentre(7, 5), 9);
  EXPECT_EQ(CellCentre(8, 5), 0);
  SelectDisplayGroup(8);
  RedrawGrid();
  EXPECT_EQ(CellCentre(5, 5), 10);  // treasure shown
  EXPECT_EQ(CellCentre(6, 5), 12);  // the guard hidden, its floor still drawn
  ToggleObjects();
  RedrawGrid();
  EXPECT_EQ(CellCentre(5, 5), 12);
}

TEST(RedrawGrid, RowsFromTheBottomUpEachFromTheLeft) {
  ResetEditorState();
  MapDefines[1].DisplayCode = "f00\xDB";  // a full 8x8 block: one pixel past the cell
  MapPlane[CellIndex(10, 10)] = 1;
  RedrawGrid();
  const int ox = GridLeft + CellSize * 10, oy = GridTop + CellSize * 10;
  EXPECT_EQ(PixelAt(ox + 7, oy + 3), 0);   // cleared by the cell to the right, drawn later
  EXPECT_EQ(PixelAt(ox + 3, oy + 7), 15);  // stays over the cell below, drawn earlier
}

// A redraw compares the codes with the glyph cache once: a code changed between two
// redraws must show in every cell, in each of the 16 screen phases that an interleaved
// fill is kept in.
TEST(RedrawGrid, ACodeChangedBetweenRedrawsShowsInEveryPhase) {
  ResetEditorState();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 2; ++y) MapPlane[CellIndex(x, y)] = 1;
  MapDefines[1].DisplayCode = "924x";
  RedrawGrid();
  MapDefines[1].DisplayCode = "a24x";
  RedrawGrid();
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 2; ++y) {
      int oldColour = 0, newColour = 0;
      for (int dy = 0; dy < CellSize; ++dy) {
        for (int dx = 0; dx < CellSize; ++dx) {
          const int pixel = PixelAt(GridLeft + CellSize * x + dx, GridTop + CellSize * y + dy);
          oldColour += pixel == 9;
          newColour += pixel == 10;
        }
      }
      EXPECT_EQ(oldColour, 0) << "cell " << x << ", " << y;
      EXPECT_GT(newColour, 0) << "cell " << x << ", " << y;
    }
  }
}

// The drawing state a redraw leaves is what drawing the cells one by one would leave:
// the fill of the last cell drawn (its square's unless a layer set one) and the colour
// of the latest layer that set one.
struct LeftStateCase {
  const char* lastMap;     // the code of the last cell drawn, (63, 0)
  const char* lastObject;  // and of its object
  bool keyWaiting;         // the redraw stops after its first cell, (0, 63)
  int colour;              // CurrentColour() after it (7: left as it was)
  int fillColour;          // the fill left, seen in a bar drawn after: 0 for solid 0,
  bool interleaved;        // or solid / interleaved in this colour
};

const LeftStateCase LeftStateCases[] = {
    {"0000", "0000", false, 14, 0, false},  // the square's fill, the colour of cell (5, 0)
    {"a24x", "0000", false, 14, 2, false},  // interleaved 10, then solid 2 in the middle
    {"a22x", "0000", false, 14, 10, true},
    {"a22x", "c0bx", false, 14, 12, false},  // the object's fill over the map's
    {"a22x", "90ex", false, 9, 10, true},    // the object's colour, the map's fill
    {"a22x", "0000", true, 7, 0, false},     // stopped before any colour was set
};

TEST(RedrawGrid, LeavesTheDrawingStateOfTheCellsAsDrawn) {
  for (const LeftStateCase& c : LeftStateCases) {
    ResetEditorState();
    MapDefines[1].DisplayCode = "e0ex";  // sets colour 14
    MapDefines[2].DisplayCode = c.lastMap;
    ObjectDefines[2].DisplayCode = c.lastObject;
    MapPlane[CellIndex(5, 0)] = 1;
    MapPlane[CellIndex(63, 0)] = 2;
    ObjectPlane[CellIndex(63, 0)] = 2;
    SetColour(7);
    if (c.keyWaiting) KeyboardPushByte('x');
    RedrawGrid();
    KeyboardFlush();
    EXPECT_EQ(CurrentColour(), c.colour) << c.lastMap << " " << c.lastObject;
    Bar(600, 400, 607, 401);  // the fill left: row 400 is 0xCC when interleaved
    const int expected[2] = {c.interleaved ? 0 : c.fillColour, c.fillColour};
    EXPECT_EQ(PixelAt(600, 400), expected[1]) << c.lastMap << " " << c.lastObject;
    EXPECT_EQ(PixelAt(602, 400), expected[0]) << c.lastMap << " " << c.lastObject;
  }
}

TEST(RedrawGrid, StopsAtOnceWhenAKeyIsWaiting) {
  ResetEditorState();
  SetFill(SolidFill, 5);
  Bar(6, 6, 453, 453);
  KeyboardPushByte('x');
  RedrawGrid();
  EXPECT_TRUE(AreaIs(6, 6 + 7 * 63, 12, 453, 0));  // cell (0, 63), the first one
  EXPECT_EQ(PixelAt(13 + 3, 6 + 7 * 63 + 3), 5);   // cell (1, 63) untouched
  EXPECT_EQ(PixelAt(6, 6), 5);
  EXPECT_EQ(KeyboardQueued(), 1u);  // the key stays for the event loop
}

TEST(RedrawGrid, SingleItemDisplayShowsOnlyThePickedValue) {
  ResetEditorState();
  MapDefines[3].DisplayCode = "c01x";
  MapDefines[4].DisplayCode = "a01x";
  ObjectDefines[30].DisplayCode = "901x";
  ObjectDefines[31].DisplayCode = "e01x";
  MapPlane[CellIndex(0, 0)] = 3;
  MapPlane[CellIndex(1, 0)] = 4;
  ObjectPlane[CellIndex(0, 0)] = 31;
  ObjectPlane[CellIndex(2, 0)] = 30;
  FrameColour = 13;
  MapFilterValue = 3;
  RedrawGrid();
  EXPECT_EQ(CellCentre(0, 0), 12);  // the map value, no object over it
  EXPECT_EQ(CellCentre(1, 0), 0);
  EXPECT_EQ(CellCentre(2, 0), 0);
  MapFilterValue = 0;
  ObjFilterValue = 30;
  EditMode = EditModeKind::OBJ;
  RedrawGrid();
  EXPECT_EQ(CellCentre(0, 0), 0);  // no map layer
  EXPECT_EQ(CellCentre(2, 0), 9);
  ObjFilterValue = 0;  // a pick of 0 is no single-item display: the grid as usual
  RedrawGrid();
  EXPECT_EQ(CellCentre(0, 0), 14);
  EXPECT_EQ(CellCentre(1, 0), 10);
}

}  // namespace
