// The input layer: hit tests, shift flags, and the waits every prompt is made of.
#include <gtest/gtest.h>

#include <cstring>

#include "InputQueues.h"
#include "platform/Console.h"

namespace {

TEST(Input, PointInRectIncludesBothCorners) {
  struct Case {
    int16_t x, y;
    bool inside;
  } cases[] = {{10, 20, true}, {30, 40, true},  {10, 40, true},  {30, 20, true}, {20, 30, true},
               {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PointInRect(10, 20, 30, 40, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Input, LeftOrRightOnlyWantsExactlyOneOfThem) {
  const bool expected[8] = {false, true, true, false, false, false, false, false};
  for (uint16_t mask = 0; mask < 8; ++mask) {
    MouseState.Buttons = mask;
    EXPECT_EQ(LeftOrRightOnly(), expected[mask]) << "mask " << mask;
  }
  MouseState.Buttons = 0;
}

TEST(Input, ShiftFlagsComeFromTheirBitsOnly) {
  struct Case {
    uint8_t first, second;
    ShiftFlags flags;
  } cases[] = {
      {0x00, 0x00, {}},
      {0x06, 0x00, {false, true, true, false, true, false, false, false, false}},  // LShift+Ctrl
      {0x09, 0x00, {true, false, false, true, true, false, false, false, false}},  // Alt+RShift
      // Lock states live in the first byte's high bits: none of them is a key held down.
      {0xF0, 0x00, {}},
      {0x00, 0xF0, {false, false, false, false, false, true, true, true, true}},
      {0x00, 0x0F, {}},
  };
  for (const Case& c : cases) {
    KeyboardFlags1 = c.first;
    KeyboardFlags2 = c.second;
    ShiftState.AltDown = ShiftState.InsertDown = true;  // cleared again by every read
    ReadShiftState();
    const ShiftFlags& s = ShiftState;
    const ShiftFlags& e = c.flags;
    SCOPED_TRACE(testing::Message() << "bytes " << int(c.first) << " " << int(c.second));
    EXPECT_EQ(s.AltDown, e.AltDown);
    EXPECT_EQ(s.CtrlDown, e.CtrlDown);
    EXPECT_EQ(s.LeftShift, e.LeftShift);
    EXPECT_EQ(s.RightShift, e.RightShift);
    EXPECT_EQ(s.AnyShift, e.AnyShift);
    EXPECT_EQ(s.InsertDown, e.InsertDown);
    EXPECT_EQ(s.CapsLockDown, e.CapsLockDown);
    EXPECT_EQ(s.NumLockDown, e.NumLockDown);
    EXPECT_EQ(s.ScrollLockDown, e.ScrollLockDown);
  }
  KeyboardFlags1 = KeyboardFlags2 = 0;
}

// Extended keys whose scan codes equal the answers' character codes: Shift-F6 is 0x59
// ('Y'), Alt-F7 0x6E ('n'), Alt-] 0x1B (Esc). None of them may answer a prompt.
TEST(Input, YesNoEscTakesOnlyItsFivePlainKeys) {
  ClearInput();
  KeyboardPushExtended(ScanF1);
  KeyboardPushExtended(0x59);
  KeyboardPushExtended(0x6E);
  KeyboardPushExtended(0x1B);
  KeyboardPushByte(13);
  KeyboardPushByte('x');
  KeyboardPushByte('n');
  KeyboardPushByte('z');
  EXPECT_EQ(WaitYesNoEsc(), 'n');
  EXPECT_EQ(LastKey, 'n');
  EXPECT_EQ(KeyboardQueued(), 1u);  // the key after the answer stays waiting

  for (uint8_t answer : {uint8_t('Y'), uint8_t('y'), uint8_t('N'), uint8_t(27)}) {
    ClearInput();
    KeyboardPushByte(answer);
    EXPECT_EQ(WaitYesNoEsc(), answer);
    EXPECT_EQ(LastKey, answer);
  }
}

TEST(Input, WaitForEscIgnoresEveryOtherKey) {
  ClearInput();
  KeyboardPushExtended(0x1B);
  KeyboardPushByte('q');
  KeyboardPushExtended(ScanPgDn);
  KeyboardPushByte(27);
  KeyboardPushByte('z');
  WaitForEsc();
  EXPECT_EQ(LastKey, 27);
  EXPECT_EQ(KeyboardQueued(), 1u);
}

TEST(Input, WaitButtonsReleasedLeavesTheReleasedPoll) {
  ClearInput();
  KeyboardPushByte('k');
  WaitButtonsReleased();  // no button: returns at once
  EXPECT_EQ(MouseState.Buttons, 0);
  MouseFeedButton(2, true);
  ReadMouse();
  MouseFeedMove(50, 60);
  MouseFeedButton(2, false);
  WaitButtonsReleased();
  EXPECT_EQ(MouseState.Buttons, 0);
  EXPECT_EQ(MouseState.X, 50);
  EXPECT_EQ(MouseState.Y, 60);
  EXPECT_EQ(KeyboardQueued(), 1u);  // keys are not read meanwhile
}

std::string TextRow(int row) {
  std::string text(reinterpret_cast<const char*>(TextScreen[row]), TextColumns);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(Input, PressAnyKeyConsumesAWholeKeyButNoKeyAfterAClick) {
  const std::string line = "                  +-+-+-+ Press any key to continue +-+-+-+";
  ClearInput();
  ConsoleClear();
  KeyboardPushExtended(ScanF1);
  KeyboardPushByte('x');
  PressAnyKey();
  EXPECT_EQ(TextRow(0), line);
  ASSERT_EQ(KeyboardQueued(), 1u);
  EXPECT_EQ(KeyboardRead(), 'x');

  // A click ends the wait with the button still down; a key waiting beside it stays.
  ClearInput();
  MouseFeedButton(1, true);
  MouseFeedButton(1, false);
  KeyboardPushByte('k');
  PressAnyKey();
  EXPECT_EQ(MouseState.Buttons, 1);
  EXPECT_EQ(MouseEventsPending(), 1u);
  EXPECT_EQ(KeyboardQueued(), 1u);
  ClearInput();
}

}  // namespace
