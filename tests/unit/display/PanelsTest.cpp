// The status panels: lit letters of status row 2, the buffer mark, the mode labels, the
// texts of the message area, the mouse position line and the button lines.
#include <gtest/gtest.h>

#include <string>

#include "EditorState.h"
#include "ScreenChecks.h"
#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/MemoryBuffer.h"
#include "gamedata/Defines.h"
#include "gamedata/Levels.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"

namespace {

// 'x' for each lit letter of F A O 1-9.
std::string LitLetters() {
  static const char Letters[] = "FAO123456789";
  std::string lit;
  for (int k = 0; k < 12; ++k) {
    const int colour = CharColourAt(469 + 12 * k, 338, Letters[k]);
    EXPECT_TRUE(colour == 14 || colour == 7) << Letters[k] << " in colour " << colour;
    lit += colour == 14 ? 'x' : '.';
  }
  return lit;
}

struct FlagCase {
  bool objects, floor, l1, l3, l4, boss, treasure, supplies;
  const char* lit;  // F A O 1 2 3 4 5 6 7 8 9
};

const FlagCase FlagCases[] = {
    {true, false, false, false, false, false, false, false, ".x.........."},
    {false, true, false, false, false, false, false, false, "x.x........."},
    {false, false, false, false, false, false, true, false, "..........x."},  // 8 then O
    {true, false, true, false, true, false, false, false, "...x........"},    // L1 + L4
    {true, false, false, false, true, true, false, false, "............"},    // L4 + bosses
    {true, false, true, true, true, true, false, false, ".........x.."},      // 7, not 5
    {true, false, true, true, true, false, false, false, ".......x...."},     // 5
    {true, true, false, false, false, false, true, true, "x.........xx"},
};

TEST(DrawStatusBar, LitLettersForFlagCombinations) {
  for (const FlagCase& c : FlagCases) {
    ResetEditorState();
    ObjectsVisible = c.objects;
    FloorCodesVisible = c.floor;
    ShowLevel1Guards = c.l1;
    ShowLevel3Guards = c.l3;
    ShowLevel4Guards = c.l4;
    ShowBosses = c.boss;
    ShowTreasure = c.treasure;
    ShowSupplies = c.supplies;
    DrawStatusBar(15);
    EXPECT_EQ(LitLetters(), c.lit);
  }
}

TEST(DrawStatusBar, EachSelectionLightsItsOwnDigit) {
  for (int n = 1; n <= 9; ++n) {
    ResetEditorState();
    SelectDisplayGroup(n);
    std::string want(12, '.');
    want[2 + n] = 'x';
    EXPECT_EQ(LitLetters(), want) << "selection " << n;
  }
}

TEST(DrawStatusBar, LevelModeLabelsBufferMarkAndSeparators) {
  ResetEditorState();
  CurrentLevel = 5;
  DrawStatusBar(14);
  EXPECT_TRUE(TextAt(502, 319, "5", 14));  // two blanks first: the digits end at x 509
  EXPECT_TRUE(TextAt(521, 319, "MAP", 15));
  EXPECT_TRUE(TextAt(558, 319, "UP", 7));
  EXPECT_TRUE(AreaIs(625, 338, 632, 345, 0));  // no buffer mark
  EXPECT_TRUE(AreaIs(513, 312, 514, 331, 14));
  EXPECT_TRUE(AreaIs(580, 312, 581, 331, 14));
  EXPECT_EQ(CurrentColour(), 15);

  CurrentLevel = 12;
  EditMode = EditModeKind::LVL;
  BufferIndicator = true;
  DrawStatusBar(15);
  EXPECT_TRUE(TextAt(469, 319, "LV:", 15));
  EXPECT_TRUE(TextAt(494, 319, "12", 14));
  EXPECT_TRUE(TextAt(521, 319, "LVL", 14));
  EXPECT_TRUE(TextAt(558, 319, "UP", 6));
  EXPECT_TRUE(TextAt(593, 319, "DOWN", 6));
  EXPECT_TRUE(AreaIs(625, 338, 632, 345, 12));  // the solid block
  EditMode = EditModeKind::OBJ;
  DrawStatusBar(15);
  EXPECT_TRUE(TextAt(521, 319, "OBJ", 11));
  EXPECT_TRUE(TextAt(593, 319, "DOWN", 3));
}

TEST(MessageArea, LegendItemNumberVersionAndMousePosition) {
  ResetEditorState();
  MapLegendList[3] = 1;
  ShowLegendItemNumber(3);
  EXPECT_TRUE(TextAt(255, 463, "Legend Item Number: [  1]", 7));
  ObjectLegendList[0] = 400;
  EditMode = EditModeKind::OBJ;
  ShowLegendItemNumber(0);
  EXPECT_TRUE(TextAt(255, 463, "Legend Item Number: [400]", 7));
  EditMode = EditModeKind::LVL;
  ShowLegendItemNumber(12);  // the level number itself
  EXPECT_TRUE(TextAt(255, 463, "Legend Item Number: [ 12]", 7));

  ShowVersionLine();
  EXPECT_TRUE(TextAt(252, 460, "VKTTilerix V:9.0.1-QX", 12));

  ShowMouseMapXY(5, 63);
  EXPECT_TRUE(TextAt(468, 470, "Mouse MapXY:", 15));
  EXPECT_TRUE(TextAt(564, 470, " [", 15));
  EXPECT_TRUE(TextAt(580, 470, " 5", 10));
  EXPECT_TRUE(TextAt(596, 470, "][", 15));
  EXPECT_TRUE(TextAt(612, 470, "63", 10));
  EXPECT_TRUE(TextAt(628, 470, "]", 15));
}

TEST(DrawButtonLines, SamplesAndNamesCutTo23Characters) {
  ResetEditorState();
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
  MapDefines[2] = DefineEntry{"c01x", longName};
  MapDefines[3] = DefineEntry{"a01x", "Wall"};
  LeftMapValue = 2;
  RightMapValue = 3;
  DrawButtonLines();
  EXPECT_TRUE(TextAt(0, 461, "LMB:", 11));  // the blank after it lies under the sample
  EXPECT_TRUE(TextAt(0, 470, "RMB:", 12));
  EXPECT_TRUE(AreaIs(34, 461, 40, 467, 12));
  EXPECT_TRUE(AreaIs(34, 468, 40, 474, 10));
  EXPECT_TRUE(TextAt(46, 461, longName.substr(0, 23), 7));
  EXPECT_TRUE(AreaIs(230, 460, 462, 469, 0));  // no 24th character
  EXPECT_TRUE(TextAt(46, 470, "Wall", 7));

  EditMode = EditModeKind::LVL;
  DrawButtonLines();
  EXPECT_TRUE(AreaIs(0, 460, 462, 479, 0));
}

TEST(DrawLevelName, SixteenCharactersEndInsideTheRow) {
  ResetEditorState();
  CurrentLevel = 3;
  LevelTable[3].Name = "ABCDEFGHIJKLMNOP";
  DrawLevelName();
  EXPECT_TRUE(TextAt(469, 357, "Name:", 15));
  EXPECT_TRUE(TextAt(509, 357, "ABCDEFGHIJKLMNOP", 14));
}

TEST(FullRedraw, FrameAndEveryPanelEvenWhenTheGridStopsEarly) {
  ResetEditorState();
  MapDefines[0].DisplayCode = "c01x";  // every cell of an empty level
  MapLegendList[0] = 0;
  MapLegendCount = 0;
  MapDefines[0].ItemName = "Floor";
  KeyboardPushByte('x');
  FullRedraw(13);
  EXPECT_TRUE(AreaIs(0, 0, 458, 1, 13));
  EXPECT_TRUE(AreaIs(463, 311, 639, 313, 13));
  EXPECT_EQ(PixelAt(464, 100), 13);
  EXPECT_EQ(PixelAt(460, 100), 0);          // the gap
  EXPECT_EQ(PixelAt(9, 450), 12);           // cell (0, 63) drawn
  EXPECT_EQ(PixelAt(16, 450), 0);           // the rest stays black
  EXPECT_TRUE(TextAt(482, 6, "Floor", 9));  // the legend (value 0 on both buttons)
  EXPECT_TRUE(TextAt(0, 461, "LMB:", 11));
  EXPECT_TRUE(TextAt(469, 357, "Name:", 15));
  EXPECT_EQ(KeyboardQueued(), 1u);
  EXPECT_EQ(CurrentColour(), 15);
}

}  // namespace
