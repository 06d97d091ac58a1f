// The drawing operations: corners, clipping, the anchored pattern, text and the checksum.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Idle.h"

namespace {

int CountColour(int colour) {
  int n = 0;
  for (auto& row : Screen)
    for (uint8_t p : row) n += p == colour;
  return n;
}

TEST(Graphics, BarAndRectangleIncludeBothCorners) {
  ClearScreen();
  SetFill(SolidFill, 4);
  Bar(10, 20, 12, 21);
  EXPECT_EQ(CountColour(4), 6);
  EXPECT_EQ(Screen[20][10], 4);
  EXPECT_EQ(Screen[21][12], 4);
  EXPECT_EQ(Screen[22][12], 0);
  EXPECT_EQ(Screen[21][13], 0);

  ClearScreen();
  SetColour(2);
  Rectangle(100, 100, 104, 103);
  EXPECT_EQ(CountColour(2), 5 * 2 + 2 * 2);
  EXPECT_EQ(Screen[100][100], 2);
  EXPECT_EQ(Screen[103][104], 2);
  EXPECT_EQ(Screen[101][101], 0);
}

TEST(Graphics, LineIncludesBothEndPoints) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  } cases[] = {
      {5, 5, 5, 5, 1}, {0, 0, 9, 0, 10}, {3, 9, 3, 0, 10}, {0, 0, 7, 3, 8}, {7, 3, 0, 0, 8}};
  for (const Case& c : cases) {
    ClearScreen();
    SetColour(9);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Screen[c.y1][c.x1], 9);
    EXPECT_EQ(Screen[c.y2][c.x2], 9);
    EXPECT_EQ(CountColour(9), c.pixels);
  }
}

TEST(Graphics, InterleavePatternIsAnchoredToTheScreen) {
  ClearScreen();
  SetFill(InterleaveFill, 14);
  Bar(3, 5, 20, 12);
  for (int y = 5; y <= 12; ++y) {
    for (int x = 3; x <= 20; ++x) {
      uint8_t row = (y % 2 == 0) ? 0xCC : 0x33;
      int expected = (row >> (7 - x % 8)) & 1 ? 14 : 0;
      ASSERT_EQ(Screen[y][x], expected) << x << "," << y;
    }
  }
  // Bars drawn over other colours write black where the pattern is clear.
  SetFill(SolidFill, 1);
  Bar(0, 0, 7, 1);
  SetFill(InterleaveFill, 14);
  Bar(0, 0, 7, 1);
  EXPECT_EQ(Screen[0][0], 14);
  EXPECT_EQ(Screen[0][2], 0);
  EXPECT_EQ(Screen[1][0], 0);
  EXPECT_EQ(Screen[1][2], 14);
}

TEST(Graphics, EverythingIsClippedAtTheScreenEdges) {
  ClearScreen();
  SetFill(SolidFill, 5);
  Bar(-10, -10, 700, 500);
  EXPECT_EQ(CountColour(5), ScreenWidth * ScreenHeight);
  ClearScreen();
  SetColour(3);
  Rectangle(-5, -5, 644, 484);  // entirely off the screen but for nothing
  EXPECT_EQ(CountColour(3), 0);
  Line(-20, 10, 660, 10);
  EXPECT_EQ(CountColour(3), ScreenWidth);
  PutPixel(640, 0, 3);
  PutPixel(0, 480, 3);
  PutPixel(-1, -1, 3);
  EXPECT_EQ(CountColour(3), ScreenWidth);
}

TEST(Graphics, TextPaintsOnlySetPixelsAndIsCutAtTheRightEdge) {
  ClearScreen();
  SetFill(SolidFill, 1);
  Bar(0, 0, 15, 7);
  SetColour(15);
  OutTextXY(0, 0, "A\xDB");
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      bool set = Font8x8['A'][row] & (0x80 >> col);
      EXPECT_EQ(Screen[row][col], set ? 15 : 1);
      EXPECT_EQ(Screen[row][8 + col], (Font8x8[0xDB][row] & (0x80 >> col)) ? 15 : 1);
    }
  }
  // A text reaching x 641: the pixels up to 639 are drawn, the rest cut off.
  ClearScreen();
  SetColour(12);
  OutTextXY(634, 100, "\xDB");
  EXPECT_EQ(Screen[100][634], 12);
  EXPECT_EQ(Screen[100][639], 12);
  EXPECT_EQ(Screen[101][0], 0);
  OutTextXY(-4, 476, "\xDB");
  EXPECT_EQ(Screen[476][0], 12);
  EXPECT_EQ(Screen[479][3], 12);
}

TEST(Graphics, DrawCountAndChecksumFollowEveryOperation) {
  ClearScreen();
  EXPECT_EQ(ScreenChecksum, 0u);
  uint32_t before = DrawCount;
  SetColour(3);
  Line(-50, -50, -40, -40);  // clipped away, still counted
  EXPECT_EQ(DrawCount, before + 1);
  EXPECT_EQ(ScreenChecksum, 0u);

  PutPixel(1, 0, 7);
  uint64_t one = ScreenChecksum;
  ClearScreen();
  PutPixel(0, 1, 7);
  EXPECT_NE(ScreenChecksum, one);  // same colours, other places
  PutPixel(0, 1, 0);
  EXPECT_EQ(ScreenChecksum, 0u);

  // The checksum depends on the contents alone, not on how they were drawn.
  ClearScreen();
  SetFill(SolidFill, 6);
  Bar(10, 10, 30, 30);
  SetColour(2);
  OutTextXY(12, 12, "Hi");
  uint64_t drawn = ScreenChecksum;
  uint8_t copy[ScreenHeight][ScreenWidth];
  std::memcpy(copy, Screen, sizeof copy);
  ClearScreen();
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (copy[y][x]) PutPixel(x, y, copy[y][x]);
  EXPECT_EQ(ScreenChecksum, drawn);
}

TEST(Graphics, OpenClearsTheScreen) {
  ASSERT_GE(RegisterVgaDriver(), 0);
  SetFill(SolidFill, 4);
  Bar(0, 0, 9, 9);
  EXPECT_EQ(OpenGraphicsScreen(VgaDriver, VgaHighMode), 0);
  EXPECT_TRUE(GraphicsOn);
  EXPECT_EQ(CountColour(0), ScreenWidth * ScreenHeight);
  EXPECT_LT(OpenGraphicsScreen(VgaDriver, 0), 0);
  EXPECT_STRNE(GraphicsErrorText(OpenGraphicsScreen(VgaDriver, 0)), "");
}

TEST(Font, GraphicCharactersComeFromTheirCodePoints) {
  // Full block, and the triangles and arrows the editor uses as markers.
  for (uint8_t row : Font8x8[219]) EXPECT_EQ(row, 0xFF);
  for (uint8_t row : Font8x16[219]) EXPECT_EQ(row, 0xFF);
  for (int ch : {16, 17, 30, 31, 158, 169, 236, 239, 240}) {
    int bits = 0;
    for (uint8_t row : Font8x8[ch]) bits |= row;
    EXPECT_NE(bits, 0) << ch;
  }
  for (uint8_t row : Font8x8[' ']) EXPECT_EQ(row, 0);
}

}  // namespace

namespace {

TEST(Idle, APollIsIdleWhenNothingChangedSinceThePreviousOne) {
  ClearScreen();
  PollIsIdle(PollKind::Mouse);
  EXPECT_TRUE(PollIsIdle(PollKind::Keyboard));
  PutPixel(3, 3, 5);
  EXPECT_FALSE(PollIsIdle(PollKind::Keyboard));  // in the middle of drawing
  PutPixel(3, 4, 5);
  EXPECT_FALSE(PollIsIdle(PollKind::Mouse));
  // Repainting the same picture between mouse polls is waiting all the same...
  PutPixel(3, 3, 5);
  EXPECT_TRUE(PollIsIdle(PollKind::Mouse));
  PutPixel(3, 3, 5);
  EXPECT_FALSE(PollIsIdle(PollKind::Keyboard));
  // ...but not right after input was taken in: the same picture may be a coincidence.
  PollInputTaken();
  PutPixel(3, 3, 5);
  EXPECT_FALSE(PollIsIdle(PollKind::Mouse));
  PutPixel(3, 3, 5);
  EXPECT_TRUE(PollIsIdle(PollKind::Mouse));
  // The first poll after a key was read is not idle even though nothing was drawn.
  PollInputTaken();
  EXPECT_FALSE(PollIsIdle(PollKind::Keyboard));
  EXPECT_TRUE(PollIsIdle(PollKind::Keyboard));
}

}  // namespace
