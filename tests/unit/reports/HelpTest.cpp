// The help screen: texts at their places in their colours, and the buffer's mark.
#include <gtest/gtest.h>

#include "EditorState.h"
#include "InputQueues.h"
#include "ScreenChecks.h"
#include "editing/MemoryBuffer.h"
#include "platform/Graphics.h"
#include "reports/Help.h"
#include "reports/MapCheck.h"
#include "reports/Statistics.h"

namespace {

int Px(int column) {
  return 7 * column + 6;
}
int Py(int row) {
  return 10 * row + 6;
}

// Other keys leave the screen up; a key after Esc stops the grid redraw at its first
// cell, so the texts can be checked.
void RunHelp() {
  PushKeys("x\r\x01\x1bq");
  ShowHelpScreen();
  DrainKeys();
}

TEST(HelpScreen, TextsAtTheirPlacesAndColours) {
  ResetEditorState();
  RunHelp();
  struct Text {
    int column, row, colour;
    const char* text;
  };
  const Text texts[] = {
      {9, 1, 14, "****** VKT Tilerix Ver: 9.0.1-QX ******"},
      {3, 3, 10, "Commands"},
      {3, 4, 13, "[F1]"},
      {8, 4, 11, "Help (this screen)"},
      {8, 9, 11, "Memorize Map (M)"},
      {34, 6, 15, "[F9]"},
      {33, 7, 15, "[F10]"},
      {39, 9, 11, "Quit & Save (Q)"},
      {3, 11, 15, " [C]"},
      {35, 20, 12, " \xDB "},
      {39, 20, 11, "Buffer is Full"},
      {8, 23, 11, "Food, First Aid, Ammo, Guns, One-ups"},
      {3, 27, 15, "[Arrow \x1E]"},
      {30, 27, 15, "[Arrow \x1F]"},
      {3, 28, 15, "[Arrow \x10]"},
      {30, 28, 15, "[Arrow \x11]"},
      {43, 30, 11, "Legend Down 1"},
      {12, 34, 11, "& Either Mouse Button Assigns the Mouse"},
      {12, 38, 11, "Clicked on Map Display Only"},
      {22, 43, 14, "(Hit ESC to exit)"},
  };
  for (const Text& t : texts) {
    EXPECT_TRUE(TextAt(Px(t.column), Py(t.row), t.text, t.colour)) << t.text;
  }
  // "[F9]" and "[F10]" stand alone: nothing right of them on their rows.
  for (int x = Px(39); x < 456; ++x) {
    ASSERT_EQ(Screen[Py(6) + 3][x], 0);
    ASSERT_EQ(Screen[Py(7) + 3][x], 0);
  }
}

TEST(HelpScreen, MemorizeTurnsYellowOnceTheBufferIsFull) {
  ResetEditorState();
  MemorizeLevel();
  RunHelp();
  EXPECT_TRUE(TextAt(Px(8), Py(9), "Memorize Map (M)", 14));
  EXPECT_TRUE(TextAt(Px(8), Py(8), "Clear Map - Erase", 11));
}

// Clicks made while a report is up are ignored: once Esc closes it, the mouse reads as
// it is now and no click made meanwhile reaches the map.
TEST(HelpScreen, ClicksDuringTheReportsAreDropped) {
  for (void (*report)() : {ShowHelpScreen, MapCheck}) {
    ResetEditorState();
    MouseFeedMove(100, 100);
    MouseFeedButton(1, true);
    MouseFeedButton(1, false);
    MouseFeedMove(120, 130);
    MouseFeedButton(2, true);
    PushKeys("\x1b");
    report();
    ReadMouse();
    EXPECT_EQ(MouseState.Buttons, 2) << "the right button is still held";
    EXPECT_EQ(MouseState.X, 120);
    EXPECT_EQ(MouseState.Y, 130);
    ReleaseButtons();
  }
}

}  // namespace
