// The mouse driver's pointer level and event order, the keyboard queue, the console.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Console.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"

namespace {

struct Reading {
  uint16_t buttons;
  int16_t x, y;
};

Reading Read() {
  Reading r{};
  MouseDriverRead(r.buttons, r.x, r.y);
  return r;
}

void DrainMouse() {
  while (MouseEventsPending() > 0) Read();
  MouseFeedButton(7, false);
  while (MouseEventsPending() > 0) Read();
}

TEST(MouseDriver, HidesNestAndShowNeverGoesAboveVisible) {
  bool present = false;
  uint16_t count = 0;
  MouseDriverReset(present, count);
  EXPECT_TRUE(present);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(PointerLevel, -1);  // a reset driver hides the pointer
  MouseDriverShow();
  EXPECT_EQ(PointerLevel, 0);
  MouseDriverShow();
  EXPECT_EQ(PointerLevel, 0);
  for (int i = 0; i < 3; ++i) MouseDriverHide();
  MouseDriverShow();
  MouseDriverShow();
  EXPECT_LT(PointerLevel, 0);
  MouseDriverShow();
  EXPECT_EQ(PointerLevel, 0);
}

TEST(MouseDriver, AQuickPressIsReturnedByEveryLoopThatLooksAtItBeforeItsRelease) {
  DrainMouse();
  MouseFeedMove(100, 50);
  MouseFeedButton(1, true);
  MouseFeedButton(1, false);
  MouseFeedMove(101, 51);
  for (uint32_t i = 0; i < ReadsBeforeRelease; ++i) {
    Reading held = Read();
    EXPECT_EQ(held.buttons, 1) << "read " << i;
    EXPECT_EQ(held.x, 100) << "the move behind the release waits too";
    EXPECT_FALSE(MouseInputSettled() && i + 1 < ReadsBeforeRelease);
  }
  Reading released = Read();
  EXPECT_EQ(released.buttons, 0);
  EXPECT_EQ(released.x, 101);
  EXPECT_EQ(MousePointerX, 101);
  EXPECT_EQ(MouseEventsPending(), 0u);
  EXPECT_TRUE(MouseInputSettled());

  // A release that comes after the press was seen often enough goes through at once.
  MouseFeedButton(2, true);
  for (uint32_t i = 0; i < ReadsBeforeRelease; ++i) EXPECT_EQ(Read().buttons, 2);
  EXPECT_TRUE(MouseInputSettled());
  MouseFeedButton(2, false);
  EXPECT_EQ(Read().buttons, 0);

  // Different buttons pressed between two reads arrive together; each release waits for
  // its own press, and a new press of a released button waits for the next read.
  MouseFeedButton(1, true);
  MouseFeedButton(2, true);
  EXPECT_EQ(Read().buttons, 3);
  MouseFeedButton(1, false);
  MouseFeedButton(2, false);
  MouseFeedButton(2, true);
  EXPECT_EQ(Read().buttons, 3);
  EXPECT_EQ(Read().buttons, 3);
  EXPECT_EQ(Read().buttons, 0);
  EXPECT_EQ(Read().buttons, 2);
  DrainMouse();
}

// A drag begun faster than the editor polls: the press is read where it was made, and the
// moves after it come with the next read.
TEST(MouseDriver, APressIsReadWhereItWasMade) {
  DrainMouse();
  MouseFeedMove(100, 50);
  MouseFeedButton(1, true);
  MouseFeedMove(200, 60);
  MouseFeedMove(300, 70);
  Reading press = Read();
  EXPECT_EQ(press.buttons, 1);
  EXPECT_EQ(press.x, 100);
  Reading moved = Read();
  EXPECT_EQ(moved.buttons, 1);
  EXPECT_EQ(moved.x, 300);
  EXPECT_EQ(moved.y, 70);
  DrainMouse();
}

TEST(MouseDriver, MovesAreClampedToTheScreen) {
  DrainMouse();
  MouseFeedMove(-5, 900);
  Reading r = Read();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, ScreenHeight - 1);
  MouseFeedMove(4000, -1);
  r = Read();
  EXPECT_EQ(r.x, ScreenWidth - 1);
  EXPECT_EQ(r.y, 0);
}

TEST(Keyboard, QueueKeepsOrderAndExtendedKeysAreTwoBytes) {
  KeyboardFlush();
  EXPECT_FALSE(KeyboardHit());
  KeyboardPushByte('a');
  KeyboardPushExtended(ScanF12);
  EXPECT_TRUE(KeyboardHit());
  EXPECT_EQ(KeyboardRead(), 'a');
  EXPECT_EQ(KeyboardRead(), 0);
  EXPECT_EQ(KeyboardRead(), ScanF12);
  EXPECT_FALSE(KeyboardHit());
  KeyboardFlags1 = 0x06;
  KeyboardFlags2 = 0x40;
  uint8_t first = 0, second = 0;
  KeyboardReadFlags(first, second);
  EXPECT_EQ(first, 0x06);
  EXPECT_EQ(second, 0x40);
  KeyboardFlags1 = KeyboardFlags2 = 0;
}

std::string Row(int row) {
  std::string s(reinterpret_cast<const char*>(TextScreen[row]), TextColumns);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(Console, LinesScrollAndMirrorToStandardOutput) {
  ConsoleClear();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 27; ++i) ConsoleWriteLine("line " + std::to_string(i));
  ConsoleWriteLine("\x10 caf\x82");
  std::string out = testing::internal::GetCapturedStdout();
  // 28 lines: the cursor stays below the last, so four have scrolled off.
  EXPECT_EQ(Row(0), "line 4");
  EXPECT_EQ(Row(22), "line 26");
  EXPECT_EQ(Row(23), "\x10 caf\x82");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(TextCursorRow, 24);
  EXPECT_NE(out.find("line 0\n"), std::string::npos);
  EXPECT_NE(out.find("\u25BA caf\u00E9\n"), std::string::npos);
  ConsoleClear();
}

TEST(Console, LinesOnTheGraphicsScreenScrollLikeATeletype) {
  ConsoleClear();
  ConsoleUseGraphics();
  ASSERT_EQ(OpenGraphicsScreen(VgaDriver, VgaHighMode), 0);
  testing::internal::CaptureStdout();
  ConsoleWriteLine("\xDB");
  EXPECT_EQ(Screen[0][0], 7);
  EXPECT_EQ(Screen[15][7], 7);
  EXPECT_EQ(Screen[16][0], 0);
  for (int i = 1; i < 31; ++i) ConsoleWriteLine(i == 29 ? "\xDB" : "");
  testing::internal::GetCapturedStdout();
  // 31 lines on 30 rows, the cursor below the last: two scrolled off.
  EXPECT_EQ(Screen[0][0], 0);
  EXPECT_EQ(Screen[27 * 16][0], 7);
  EXPECT_EQ(Screen[27 * 16 + 15][7], 7);
  EXPECT_EQ(Screen[28 * 16][0], 0);
  ConsoleTextMode();
  EXPECT_FALSE(GraphicsOn);
  EXPECT_EQ(TextCursorRow, 0);
  EXPECT_EQ(Row(0), "");
}

}  // namespace
