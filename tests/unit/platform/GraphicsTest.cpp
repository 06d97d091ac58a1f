// The drawing operations: corners, clipping, the anchored pattern, text and the checksum.
#include <gtest/gtest.h>

#include <functional>

#include <cstring>
#include <vector>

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

TEST(Graphics, DrawCountFollowsEveryOperation) {
  ClearScreen();
  uint32_t before = DrawCount;
  SetColour(3);
  Line(-50, -50, -40, -40);  // clipped away, still counted
  SetFill(SolidFill, 4);
  Bar(700, 10, 800, 20);
  EXPECT_EQ(DrawCount, before + 2);
  EXPECT_EQ(CountColour(0), ScreenWidth * ScreenHeight);
}

// A square block against the same square as a masked block, on a patterned screen, at
// places inside and across every edge: the same pixels, count and row marks. Row r of
// the square has colours r+1 .. r+7 and an eighth byte that must not be painted.
TEST(Graphics, ASquareBlockPaintsWhatTheSameMaskedBlockPaints) {
  uint64_t rows[7];
  PixelBlock block{};
  for (int r = 0; r < 7; ++r) {
    rows[r] = uint64_t{0x0F} << 56;
    for (int c = 0; c < 7; ++c) rows[r] |= uint64_t((r + c + 1) & 15) << (8 * c);
    block.Pixels[r] = rows[r] & 0x00FFFFFFFFFFFFFF;
    block.Mask[r] = 0x00FFFFFFFFFFFFFF;
  }
  const int places[][2] = {{6, 6},   {632, 100}, {633, 100}, {634, 473}, {20, 474},
                           {-3, -2}, {-7, 10},   {640, 479}, {-20, -20}};
  for (const auto& place : places) {
    std::vector<uint8_t> screens[2];
    std::vector<uint32_t> marks[2];
    uint32_t counts[2];  // operations counted by the draw
    for (int way = 0; way < 2; ++way) {
      ClearScreen();
      SetFill(InterleaveFill, 9);
      Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
      const uint32_t before = DrawCount;
      if (way == 0) DrawSquareBlock(place[0], place[1], rows);
      if (way == 1) DrawPixelBlock(place[0], place[1], block);
      screens[way].assign(&Screen[0][0], &Screen[0][0] + sizeof Screen);
      for (uint32_t mark : RowDrawCount) marks[way].push_back(DrawCount - mark);
      counts[way] = DrawCount - before;
    }
    EXPECT_TRUE(screens[0] == screens[1]) << place[0] << ", " << place[1];
    EXPECT_TRUE(marks[0] == marks[1]) << place[0] << ", " << place[1];
    EXPECT_EQ(counts[0], counts[1]) << place[0] << ", " << place[1];
  }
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

TEST(Idle, AMousePollComparesTheWholePictureWithThePreviousOne) {
  ClearScreen();
  PollIsIdle(PollKind::Mouse);
  PollIsIdle(PollKind::Mouse);
  // Drawn and drawn back with other operations between two mouse polls: waiting.
  SetFill(SolidFill, 9);
  Bar(100, 100, 300, 200);
  SetColour(14);
  OutTextXY(120, 120, "Hello");
  EXPECT_FALSE(PollIsIdle(PollKind::Keyboard));
  SetFill(SolidFill, 0);
  Bar(100, 100, 300, 200);
  EXPECT_TRUE(PollIsIdle(PollKind::Mouse));
  // One pixel of another colour anywhere is a change, once; the same picture again is not.
  const int corners[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}};
  for (const auto& corner : corners) {
    PutPixel(corner[0], corner[1], 1);
    EXPECT_FALSE(PollIsIdle(PollKind::Mouse)) << corner[0] << "," << corner[1];
    PutPixel(corner[0], corner[1], 1);
    EXPECT_TRUE(PollIsIdle(PollKind::Mouse)) << corner[0] << "," << corner[1];
    PutPixel(corner[0], corner[1], 0);
    EXPECT_FALSE(PollIsIdle(PollKind::Mouse)) << corner[0] << "," << corner[1];
  }
  // Every operation's change is seen, wherever on the screen it lands.
  const struct {
    const char* what;
    std::function<void()> draw;
  } operations[] = {
      {"bar", [] { SetFill(SolidFill, 3), Bar(600, 470, 700, 500); }},
      {"patterned bar", [] { SetFill(InterleaveFill, 3), Bar(10, 470, 11, 479); }},
      {"line upwards", [] { SetColour(5), Line(100, 479, 110, 300); }},
      {"rectangle", [] { SetColour(6), Rectangle(200, 10, 300, 400); }},
      {"text cut off at the bottom", [] { SetColour(7), OutTextXY(400, 476, "\xDB"); }},
      {"console glyph", [] { DrawConsoleGlyph(320, 464, 0xDB, 8, 0); }},
  };
  for (const auto& operation : operations) {
    ClearScreen();
    PollIsIdle(PollKind::Mouse);
    PollIsIdle(PollKind::Mouse);
    operation.draw();
    EXPECT_FALSE(PollIsIdle(PollKind::Mouse)) << operation.what;
    EXPECT_TRUE(PollIsIdle(PollKind::Mouse)) << operation.what;
  }
  ClearScreen();
  PollIsIdle(PollKind::Mouse);
  PollIsIdle(PollKind::Mouse);
  // Keyboard polls in between do not move the picture the mouse poll compares against.
  PutPixel(5, 5, 2);
  EXPECT_FALSE(PollIsIdle(PollKind::Keyboard));
  PutPixel(5, 5, 0);
  EXPECT_FALSE(PollIsIdle(PollKind::Keyboard));
  EXPECT_TRUE(PollIsIdle(PollKind::Mouse));
}

}  // namespace
