// The entry line's acceptance rules, as typed key sequences and the names they give.
#include <gtest/gtest.h>

#include "EditorState.h"
#include "InputQueues.h"
#include "ScreenChecks.h"
#include "editing/CellEditing.h"
#include "editing/MemoryBuffer.h"
#include "editing/TextEntry.h"

namespace {

struct EntryCase {
  TextEntryMode mode;
  const char* initial;
  const char* keys;
  const char* result;
  bool escaped;
};

constexpr TextEntryMode File = TextEntryMode::FileNameEntry;
constexpr TextEntryMode Name = TextEntryMode::MapNameEntry;

const EntryCase Cases[] = {
    {File, "", "\r", ".FLR", false},
    {File, "", "MAP1\r", "MAP1.FLR", false},
    {File, "", "MAP1.DAT\r", "MAP1.DAT", false},
    {File, "", "MAP1.\r", "MAP1.FLR", false},          // a dot alone gets the extension
    {File, "", "MAP1..D\r", "MAP1.D", false},          // a second dot is ignored
    {File, "", ".MAP\r", "MAP.FLR", false},            // a leading dot is ignored
    {File, "", "ABCDEFGHI\r", "ABCDEFGH.FLR", false},  // a ninth name character is ignored
    {File, "", "A.BCDE\r", "A.BCD", false},            // a fourth extension character too
    {File, "", "ABCDEFGH.XYZ\r", "ABCDEFGH.XYZ", false},
    {File, "", "MA P\r", "MAP.FLR", false},        // no space
    {File, "", "MA\x01P\r", "MAP.FLR", false},     // an extended key is read whole
    {File, "", "map-1_/\\\r", "map1.FLR", false},  // no path can be typed
    {File, "", "AB\b\bC\r", "C.FLR", false},
    {File, "", "\b\bX\r", "X.FLR", false},                // backspace on an empty line
    {File, "", "AB.C\b\bD\r", "ABD.FLR", false},          // removing the dot ends the extension
    {File, "", "ABCDEFGH.\bI\r", "ABCDEFGH.FLR", false},  // the name is full again
    {File, "", "ABORT\r", "ABORT", false},                // no extension: callers cancel
    {File, "", "MAP\x1b", "ABORT", true},
    {File, "IGNORED", "X\r", "X.FLR", false},  // file names start empty
    {Name, "OLD", "\bNEW\r", "OLNEW", false},
    {Name, "", "Level 1.b-9\r", "Level1.b9", false},
    {Name, "", "ABCDEFGHIJKLMNOPQ\r", "ABCDEFGHIJKLMNOP", false},  // limit 16
    {Name, "MY MAP", "\r", "MY MAP", false},                       // spaces already there stay
    {Name, "MY MAP", "\b\b\b\b\r", "MY", false},
    {Name, "OLD", "NEW\x1b", "ABORT", true},
    {Name, "", "ABORT\r", "ABORT", false},
    {Name, "", "\b..\r", "..", false},
};

TEST(TextEntry, KeySequencesGiveNames) {
  for (const EntryCase& c : Cases) {
    ResetEditorState();
    PushKeys(c.keys);
    std::string text = c.initial;
    const int limit = c.mode == File ? 12 : 16;
    const bool escaped = EnterTextLine(text, limit, c.mode);
    EXPECT_EQ(text, c.result) << "keys " << ::testing::PrintToString(std::string(c.keys));
    EXPECT_EQ(escaped, c.escaped) << "keys " << ::testing::PrintToString(std::string(c.keys));
    EXPECT_FALSE(KeyboardHit()) << "keys left over";
  }
}

TEST(TextEntry, DrawsPromptTextAndCursor) {
  ResetEditorState();
  PushKeys("AB\r");
  std::string text;
  EnterTextLine(text, 12, File);
  EXPECT_TRUE(TextAt(6, 6, "Enter Filename:      (Press ESC to abort)", 15));
  EXPECT_TRUE(TextAt(6, 16, "AB", 15));
  // The cursor of the last pass was erased before Enter was read.
  EXPECT_TRUE(TextAt(22, 16, " ", 15));

  ResetEditorState();
  PushKeys("\r");
  text = "OLD";
  EnterTextLine(text, 16, Name);
  EXPECT_TRUE(TextAt(6, 6, "Enter Map Name:      (Press ESC to abort)", 15));
  EXPECT_TRUE(TextAt(6, 16, "OLD", 15));
}

// Clicks made while the line or a question is open do not reach the map afterwards.
TEST(TextEntry, ClicksWhileOpenAreDropped) {
  for (int prompt = 0; prompt < 2; ++prompt) {
    ResetEditorState();
    MouseFeedMove(100, 100);
    MouseFeedButton(1, true);
    MouseFeedButton(1, false);
    std::string text;
    if (prompt == 0) {
      PushKeys("A\r");
      EnterTextLine(text, 12, File);
    } else {
      PushKeys("n");
      ClearObjects();
    }
    ReadMouse();
    EXPECT_EQ(MouseState.Buttons, 0) << prompt;
    EXPECT_EQ(MouseEventsPending(), 0u) << prompt;
  }
}

}  // namespace
