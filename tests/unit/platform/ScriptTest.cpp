// The session script: parsing, and replaying it against a small polling loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestDirectory.h"
#include "platform/Console.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"
#include "platform/headless/Script.h"

namespace fs = std::filesystem;

namespace {

TEST(SessionScript, ParsesEveryCommand) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(
      ParseSessionScript("# a comment\n"
                         "key a F12 Esc space\n"
                         "\n"
                         "type Hi #1\r\n"
                         "click 10 20 left+right   # both\n"
                         "press middle\n"
                         "release\n"
                         "hold shift ctrl\n"
                         "free alt\n"
                         "screenshot out.png\n",
                         commands, error))
      << error;
  ASSERT_EQ(commands.size(), 10u);
  EXPECT_EQ(commands[0].keys, (std::vector<uint8_t>{'a', 0, ScanF12, 27, ' '}));
  EXPECT_EQ(commands[0].line, 2);
  EXPECT_EQ(commands[1].keys, (std::vector<uint8_t>{'H', 'i', ' ', '#', '1'}));
  // A click is a move, a press and a release of its buttons.
  EXPECT_EQ(commands[2].action, ScriptAction::Move);
  EXPECT_EQ(commands[2].x, 10);
  EXPECT_EQ(commands[2].y, 20);
  EXPECT_EQ(commands[3].action, ScriptAction::Press);
  EXPECT_EQ(commands[3].buttons, 3);
  EXPECT_EQ(commands[4].action, ScriptAction::Release);
  EXPECT_EQ(commands[4].buttons, 3);
  EXPECT_EQ(commands[4].line, 5);
  EXPECT_EQ(commands[5].buttons, 4);
  EXPECT_EQ(commands[6].buttons, 0);  // every button held
  EXPECT_EQ(commands[7].modifiers, 0x06);
  EXPECT_EQ(commands[8].modifiers, 0x08);
  EXPECT_EQ(commands[9].file, "out.png");
}

// Held Ctrl and Alt change the bytes a key gives, as the keyboard does: Ctrl with a
// letter is 1 to 26, Alt with a letter or digit its scan code, and the function and
// cursor keys their modified scan codes. Shift leaves characters as written.
TEST(SessionScript, KeysGiveTheKeyboardsBytes) {
  struct Case {
    const char* script;
    std::vector<uint8_t> keys;  // of the last key or type line
  };
  // clang-format off
  const Case cases[] = {
      {"type \xCE\xB2\xC3\xA9", {0xE1, 0x82}},  // beta and e acute as the window types them
      {"key \xCE\xB2", {0xE1}},
      {"hold ctrl\n"
       "key z Z y s d f", {26, 26, 25, 19, 4, 6}},
      {"hold ctrl\n"
       "type za", {26, 1}},
      {"hold ctrl\n"
       "key Enter Backspace Esc Space Tab", {10, 127, 27, 32, 9}},
      {"hold ctrl\n"
       "key F1 F11 Home PgDn", {0, 0x5E, 0, 0x89, 0, 0x77, 0, 0x76}},
      {"hold alt\n"
       "key y Y x 1 0", {0, 0x15, 0, 0x15, 0, 0x2D, 0, 0x78, 0, 0x81}},
      {"hold alt\n"
       "key F10 PgDn Esc Space", {0, 0x71, 0, 0xA1, 27, 32}},
      {"hold shift\n"
       "key a F1 F12 Tab Up", {'a', 0, 0x54, 0, 0x88, 0, 0x0F, 0, ScanUp}},
      {"hold shift ctrl\n"
       "key z", {26}},
      {"hold ctrl alt\n"
       "key q", {'q'}},  // both together type characters
      {"hold ctrl\n"
       "free ctrl\n"
       "key z", {'z'}},
      {"hold alt\n"
       "hold ctrl\n"
       "free alt\n"
       "key c", {3}},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseSessionScript(c.script, commands, error)) << c.script << ": " << error;
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().keys, c.keys) << c.script;
  }
}

// A combination that gives no key on the keyboard is an error naming its line.
TEST(SessionScript, RejectsAModifiedKeyThatGivesNothing) {
  // clang-format off
  const char* bad[] = {
      "hold ctrl\n"
      "key 1",
      "hold ctrl\n"
      "type a;",
      "hold alt\n"
      "key ;",
      "hold alt\n"
      "key Enter",
      "hold ctrl alt\n"
      "key Enter",
  };
  // clang-format on
  for (const char* script : bad) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseSessionScript(script, commands, error)) << script;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

TEST(SessionScript, RejectsABadLineNamingIt) {
  // clang-format off
  const char* bad[] = {
      "jump 1 2",
      "key",
      "key Foo",
      "move 1",
      "move a b",
      "click 1 2 thumb",
      "press",
      "hold meta",
      "dump",
      "release now",
      "type",
      "type \xE2\x82\xAC",  // €: no code page 437 character
      "key \xE2\x99\xAA",   // ♪: character 13, not a key
  };
  // clang-format on
  for (const char* line : bad) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseSessionScript(std::string("key a\n") + line + "\n", commands, error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

class ScriptRun : public testing::Test {
 protected:
  void SetUp() override {
    GraphicsOn = false;  // the text screen, whatever a test before in this process left
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const fs::path dir = MakeTestDirectory("script");
};

// A loop at rest like the editor's: reads the mouse and the keyboard on every pass and
// writes a console line for every change it sees.
[[noreturn]] void EventLoop() {
  ConsoleClear();
  uint16_t last = 0;
  for (;;) {
    uint16_t buttons;
    int16_t x, y;
    MouseDriverRead(buttons, x, y);
    if (buttons != last) {
      ConsoleWriteLine("buttons " + std::to_string(buttons) + " at " + std::to_string(x) + "," +
                       std::to_string(y));
      last = buttons;
    }
    if (KeyboardHit()) ConsoleWriteLine(std::string("key ") + char(KeyboardRead()));
  }
}

// A wait on the keyboard alone, as at a question.
[[noreturn]] void KeyboardOnly() {
  ConsoleClear();
  for (;;) ConsoleWriteLine(std::string("key ") + char(KeyboardRead()));
}

TEST_F(ScriptRun, EachCommandWaitsUntilThePreviousIsTakenIn) {
  std::string out = (dir / "screen.txt").string();
  std::string script = Write("s", "key a b\nclick 10 20\nhold shift\ntext " + out +
                                      "\nscreenshot " + (dir / "text.png").string() + "\n");
  EXPECT_EXIT(
      {
        if (!LoadSessionScript(script)) std::exit(3);
        EventLoop();
      },
      testing::ExitedWithCode(124), "script ended while the editor waits for input");
  EXPECT_EQ(Read("screen.txt"),
            "key a\nkey b\nbuttons 1 at 10,20\nbuttons 0 at 10,20\n" + std::string(21, '\n'));
  std::string png = Read("text.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(static_cast<uint8_t>(png[22]) << 8 | static_cast<uint8_t>(png[23]), 400);
}

TEST_F(ScriptRun, MouseCommandsPassWhileTheEditorWaitsOnTheKeyboard) {
  std::string script =
      Write("s", "move 5 5\nclick 1 1\nkey x\ntext " + (dir / "t").string() + "\n");
  EXPECT_EXIT(
      {
        if (!LoadSessionScript(script)) std::exit(3);
        KeyboardOnly();
      },
      testing::ExitedWithCode(124), "script ended");
  EXPECT_EQ(Read("t"), "key x\n" + std::string(24, '\n'));
}

}  // namespace
