// Glyph pixels: every shape and arrow direction against its 7x7 mask, the codes that
// draw nothing, colour parsing and the screen-anchored interleave pattern.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "EditorState.h"
#include "ScreenChecks.h"
#include "display/Glyphs.h"
#include "platform/Graphics.h"

namespace {

constexpr int Background = 5;  // marks pixels the glyph left alone
constexpr int CellX = 10, CellY = 20;
constexpr int OriginX = GridLeft + CellSize * CellX, OriginY = GridTop + CellSize * CellY;

using Mask = std::array<const char*, 7>;  // '.' untouched, '0' black, '1' c1, '2' c2

void PaintBackground() {
  SetFill(SolidFill, Background);
  Bar(OriginX - 1, OriginY - 1, OriginX + 8, OriginY + 8);
}

// The cell and a one-pixel ring around it against the mask; c1 12 and c2 9.
::testing::AssertionResult CellMatches(const Mask& mask) {
  for (int dy = -1; dy <= 7; ++dy)
    for (int dx = -1; dx <= 7; ++dx) {
      const bool inside = dx >= 0 && dx < 7 && dy >= 0 && dy < 7;
      const char m = inside ? mask[dy][dx] : '.';
      const int want = m == '.' ? Background : m == '1' ? 12 : m == '2' ? 9 : 0;
      const int got = PixelAt(OriginX + dx, OriginY + dy);
      if (got != want)
        return ::testing::AssertionFailure()
               << "(dx " << dx << ", dy " << dy << ") is " << got << ", expected " << want;
    }
  return ::testing::AssertionSuccess();
}

struct GlyphCase {
  const char* code;
  Mask mask;
};

const Mask Full1 = {"1111111", "1111111", "1111111", "1111111", "1111111", "1111111", "1111111"};
const Mask Nothing = {".......", ".......", ".......", ".......", ".......", ".......", "......."};

const GlyphCase GlyphCases[] = {
    {"c91x", Full1},
    {"c93x", {"1111111", "1111111", "1122211", "1122211", "1122211", "1111111", "1111111"}},
    {"c95x", {"0011100", "0111110", "1112111", "1122211", "1112111", "0111110", "0011100"}},
    {"c96x", {".......", ".......", "1111111", "1111111", "1111111", ".......", "......."}},
    {"c97x", {"..111..", "..111..", "..111..", "..111..", "..111..", "..111..", "..111.."}},
    {"c98x", {"1111111", "1111111", "1111111", "1111111", "2222222", "2222222", "2222222"}},
    {"c99x", {".......", ".......", ".......", "...1...", ".......", ".......", "......."}},
    {"c9ax", {".......", "..111..", "..111..", "..111..", "..111..", "..111..", "......."}},
    {"c9bx", {".......", ".......", "..111..", "..111..", "..111..", ".......", "......."}},
    {"c9cx", {".......", ".11111.", ".11111.", ".11111.", ".11111.", ".11111.", "......."}},
    {"c9dx", {".......", ".1...1.", "..1.1..", "...1...", "..1.1..", ".1...1.", "......."}},
    {"c9ex", {"1111111", "1.....1", "1.....1", "1.....1", "1.....1", "1.....1", "1111111"}},
    // Arrows: the second character is the direction, clockwise from up.
    {"c0fx", {"...1...", "..111..", ".1.1.1.", "1..1..1", "...1...", "...1...", "...1..."}},
    {"c1fx", {"...1111", ".....11", "....1.1", "...1..1", "..1....", ".1.....", "1......"}},
    {"c2fx", {"...1...", "....1..", ".....1.", "1111111", ".....1.", "....1..", "...1..."}},
    {"c3fx", {"1......", ".1.....", "..1....", "...1..1", "....1.1", ".....11", "...1111"}},
    {"c4fx", {"...1...", "...1...", "...1...", "1..1..1", ".1.1.1.", "..111..", "...1..."}},
    {"c5fx", {"......1", ".....1.", "....1..", "1..1...", "1.1....", "11.....", "1111..."}},
    {"c6fx", {"...1...", "..1....", ".1.....", "1111111", ".1.....", "..1....", "...1..."}},
    {"c7fx", {"1111...", "11.....", "1.1....", "1..1...", "....1..", ".....1.", "......1"}},
    // Codes that draw nothing: the empty code, upper-case or unknown shapes, arrow
    // directions 8-15, codes too short to name a shape, text of a blank.
    {"0000", Nothing},
    {"c9C0", Nothing},
    {"c9g0", Nothing},
    {"c8fx", Nothing},
    {"cffx", Nothing},
    {"", Nothing},
    {"c9", Nothing},
    {"c00 ", Nothing},
    {"c00", Nothing},
    // Colour characters: either case; anything else is colour 0.
    {"C91x", Full1},
    {"g91x", {"0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000"}},
    {" 91x", {"0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000"}},
    {"c", Nothing},
};

TEST(DrawCell, PaintsEachShapeAndArrowExactly) {
  for (const GlyphCase& c : GlyphCases) {
    ResetEditorState();
    PaintBackground();
    DrawCell(CellX, CellY, c.code);
    EXPECT_TRUE(CellMatches(c.mask)) << "code \"" << c.code << "\"";
  }
}

TEST(DrawCell, EmptyCodeKeepsTheDrawingState) {
  ResetEditorState();
  SetColour(3);
  DrawCell(CellX, CellY, "0000");
  EXPECT_EQ(CurrentColour(), 3);
}

TEST(DrawCell, ColourCharactersAcceptBothCases) {
  const std::pair<const char*, int> cases[] = {{"a01x", 10}, {"A01x", 10}, {"f010", 15},
                                               {"0010", 0},  {"901x", 9},  {"F01x", 15}};
  for (const auto& [code, colour] : cases) {
    ResetEditorState();
    PaintBackground();
    DrawCell(CellX, CellY, code);
    EXPECT_TRUE(AreaIs(OriginX, OriginY, OriginX + 6, OriginY + 6, colour)) << code;
  }
}

TEST(DrawCell, TextShapeDrawsTheParameterCharacterInItsBox) {
  ResetEditorState();
  PaintBackground();
  DrawCell(CellX, CellY, "c00A");
  // The 8x8 character box reaches one pixel past the cell to the right and below.
  EXPECT_TRUE(TextAt(OriginX, OriginY, "A", 12, Background));
}

int InterleaveColour(int x, int y, int colour) {
  const int row = (y % 2 == 0) ? 0xCC : 0x33;
  return (row >> (7 - x % 8)) & 1 ? colour : 0;
}

TEST(DrawCell, InterleavePatternIsAnchoredToTheScreen) {
  ResetEditorState();
  DrawCell(0, 0, "e020");
  DrawCell(1, 0, "e020");
  DrawCell(CellX, CellY, "494x");
  for (int y = GridTop; y < GridTop + 7; ++y)
    for (int x = GridLeft; x < GridLeft + 14; ++x)
      ASSERT_EQ(PixelAt(x, y), InterleaveColour(x, y, 14)) << x << "," << y;
  // The two neighbouring cells do not look alike: cells are 7 pixels apart, the pattern 4.
  bool differs = false;
  for (int dy = 0; dy < 7; ++dy)
    for (int dx = 0; dx < 7; ++dx)
      differs |= PixelAt(GridLeft + dx, GridTop + dy) != PixelAt(GridLeft + 7 + dx, GridTop + dy);
  EXPECT_TRUE(differs);
  // Shape 4: the same pattern with a solid centre square in the second colour.
  for (int dy = 0; dy < 7; ++dy)
    for (int dx = 0; dx < 7; ++dx) {
      const int x = OriginX + dx, y = OriginY + dy;
      const bool centre = dx >= 2 && dx <= 4 && dy >= 2 && dy <= 4;
      EXPECT_EQ(PixelAt(x, y), centre ? 9 : InterleaveColour(x, y, 4)) << dx << "," << dy;
    }
}

TEST(DrawCell, SamplesOutsideTheGridFollowTheSameRules) {
  ResetEditorState();
  DrawCell(66, 0, "c01x");  // the legend's first sample
  EXPECT_TRUE(AreaIs(468, 6, 474, 12, 12));
  DrawCell(4, 66, "a01x");  // the right button's sample
  EXPECT_TRUE(AreaIs(34, 468, 40, 474, 10));
  DrawCell(-2, -2, "f010");  // entirely off screen: clipped, no fault
  EXPECT_EQ(PixelAt(0, 0), 0);
}

TEST(HexDigitValue, DigitsLettersAndEverythingElse) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  for (char c : {'g', 'G', ' ', '/', ':', '@', '`', '\0'}) EXPECT_EQ(HexDigitValue(c), 0) << c;
}

}  // namespace
