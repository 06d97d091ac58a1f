// The session script: parsing, and replaying it against a small polling loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestDirectory.h"
#include "platform/Console.h"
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
