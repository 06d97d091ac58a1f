// The editor screen as a user sees it: frame, status rows, name row, button lines,
// legend and grid, after toggles, scrolls, name shifts and mode switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "SessionHarness.h"

using namespace session;

namespace {

// "t3.dump" and the like, built by appending: GCC 12 warns falsely (-Wrestrict) about
// operator+ on a temporary string here in Release builds.
std::string NumberedDump(const char* prefix, size_t i) {
  std::string name = prefix;
  name += std::to_string(i);
  name += ".dump";
  return name;
}

struct Screen {
  fs::path dir;
  RunResult run;
  Dump Get(const std::string& name) const { return ReadDump(dir / name); }
};

// A 10-level game (or levelCount) with fixture defines; map value v draws solid colour
// v % 16, objects draw discs. Level 1: map all 1 with a stripe of 2 in row 10, one object.
Screen RunOn(const std::string& tag, const std::string& script, int levelCount = 10) {
  Screen s{MakeTestDirectory(tag), {}};
  std::vector<FixtureLevel> levels(levelCount);
  for (int i = 0; i < levelCount; i++) {
    levels[i].name = "Level number " + std::to_string(i + 1);
    levels[i].map.fill(1);
    for (int x = 0; x < 64; x++) levels[i].map[CellIndex(x, 10)] = 2;
    levels[i].map[CellIndex(4, 4)] = 110;  // a floor code, hidden until F is on
    levels[i].objects[CellIndex(5, 5)] = 3;
  }
  std::string ext = levelCount == 60 ? ".WL6" : ".WL1";
  WriteGame(s.dir, Layout::V11, ext, levels);
  WriteFixtureDefines(s.dir, "mapdata" + ext, "objdata" + ext, 64, 64);
  s.run = RunPlayer(s.dir, "key Enter\nmove 300 470\n" + script + "key F11\n");
  return s;
}

// Colour of each toggle letter of status row 2, F A O 1..9, as 12 characters:
// 'Y' lit (14), '.' unlit (7), '?' anything else.
std::string LitLetters(const Dump& d) {
  const char* letters = "FAO123456789";
  std::string out;
  for (int k = 0; k < 12; k++) {
    std::string letter(1, letters[k]);
    if (TextAt(d, 469 + 12 * k, 338, letter, 14))
      out += 'Y';
    else if (TextAt(d, 469 + 12 * k, 338, letter, 7))
      out += '.';
    else
      out += '?';
  }
  return out;
}

std::string Row(int r) {
  return std::to_string(8 + 14 * r);
}

}  // namespace

TEST(Screen, FirstEditorScreen) {
  Screen s = RunOn("first", "dump first.dump\n");
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out << s.run.err;
  Dump d = s.Get("first.dump");
  // Frame boxes in colour 15 with black insides, the gap black.
  EXPECT_EQ(d.Count(0, 0, 458, 1, 15), 459 * 2);
  EXPECT_EQ(d.At(0, 458), 15);
  EXPECT_EQ(d.At(2, 2), 0);
  EXPECT_EQ(d.Count(459, 0, 462, 458, 0), 4 * 459);
  EXPECT_EQ(d.Count(463, 311, 639, 313, 15), 177 * 3);
  EXPECT_EQ(d.Count(513, 312, 514, 331, 15), 40);
  // Status row 1 and the name row.
  EXPECT_TRUE(TextAt(d, 469, 319, "LV:", 15));
  EXPECT_TRUE(TextAt(d, 486, 319, "  1", 14));
  EXPECT_TRUE(TextAt(d, 521, 319, "MAP", 15));
  EXPECT_TRUE(TextAt(d, 558, 319, "UP", 7));
  EXPECT_TRUE(TextAt(d, 593, 319, "DOWN", 7));
  EXPECT_EQ(LitLetters(d), ".Y..........");
  EXPECT_EQ(d.Count(625, 338, 632, 345, 0), 64);  // no buffer mark
  EXPECT_TRUE(TextAt(d, 469, 357, "Name:", 15));
  EXPECT_TRUE(TextAt(d, 509, 357, std::string("Level number 1\0\0", 16), 14));
  // Button lines: both buttons hold value 0.
  EXPECT_TRUE(TextAt(d, 0, 461, "LMB: ", 11));
  EXPECT_TRUE(TextAt(d, 0, 470, "RMB: ", 12));
  EXPECT_TRUE(TextAt(d, 38, 461, " map 0", 7));
  EXPECT_TRUE(TextAt(d, 38, 470, " map 0", 7));
  // Legend: row r shows map value r; value 0 is on both buttons (colour 9).
  EXPECT_TRUE(TextAt(d, 482, 6, "map 0", 9));
  EXPECT_TRUE(TextAt(d, 482, 6 + 14 * 5, "map 5", 15));
  EXPECT_EQ(d.Count(468, 6 + 14 * 5, 474, 12 + 14 * 5, 5), 49);
  EXPECT_EQ(d.Count(468, 6 + 14 * 21, 474, 12 + 14 * 21, 21 % 16), 49);
  // Grid: walls in colour 1, the stripe in 2, the floor code hidden, the object a disc.
  EXPECT_EQ(d.Count(6, 6, 12, 12, 1), 49);
  EXPECT_EQ(d.Count(6 + 7 * 9, 6 + 70, 12 + 7 * 9, 12 + 70, 2), 49);
  EXPECT_EQ(d.Count(6 + 28, 6 + 28, 12 + 28, 12 + 28, 0), 49);
  EXPECT_EQ(d.At(6 + 35 + 3, 6 + 35 + 3), 15);  // object 3: disc "3f50", centre colour 15
  EXPECT_EQ(d.At(6 + 35 + 3, 6 + 35), 3);
  // Statistics.
  EXPECT_TRUE(TextAt(d, 468, 376, "Enemies Total : ", 15));
  EXPECT_TRUE(TextAt(d, 468, 458, "F1 = Help", 5));
}

TEST(Screen, ToggleKeysLightTheirLetters) {
  struct Case {
    std::string keys;
    std::string lit;
  } cases[] = {
      {"", ".Y.........."},      {"f", "YY.........."},   {"o", "..Y........."},
      {"1", "...Y........"},     {"2", "....Y......."},   {"5", ".......Y...."},
      {"7", ".........Y.."},     {"9", "...........Y"},   {"8 o", "..........Y."},
      {"8 o o", "..........Y."}, {"3 a", ".Y.........."}, {"f f", ".Y.........."},
  };
  std::string script;
  for (size_t i = 0; i < std::size(cases); i++) {
    const std::string& keys = cases[i].keys;
    // clang-format off
    script += "key a\n" +
              (keys.empty() ? "" : "key " + keys + "\n") +
              "dump t" + std::to_string(i) + ".dump\n";
    // clang-format on
    if (std::count(keys.begin(), keys.end(), 'f') % 2) script += "key f\n";  // floor codes off
  }
  Screen s = RunOn("toggles", script);
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out << s.run.err;
  for (size_t i = 0; i < std::size(cases); i++)
    EXPECT_EQ(LitLetters(s.Get(NumberedDump("t", i))), cases[i].lit) << "keys " << cases[i].keys;
}

TEST(Screen, FloorCodesAndObjectsFollowTheirToggles) {
  Screen s = RunOn("layers", "key f\ndump floor.dump\nkey f o\ndump noobj.dump\n");
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out << s.run.err;
  Dump floor = s.Get("floor.dump");
  // 110 has no define line: it keeps the default code, a white cell.
  EXPECT_EQ(floor.Count(6 + 28, 6 + 28, 12 + 28, 12 + 28, 15), 49);
  Dump noobj = s.Get("noobj.dump");
  EXPECT_EQ(noobj.Count(6 + 35, 6 + 35, 12 + 35, 12 + 35, 1), 49);
  EXPECT_EQ(noobj.Count(6 + 28, 6 + 28, 12 + 28, 12 + 28, 0), 49);
}

TEST(Screen, LegendScrollsShiftsAndKeepsPositionsAcrossModes) {
  struct Case {
    std::string keys;
    std::string row0;  // text of legend row 0
    int colour;        // its colour: 9 for value 0, on both buttons
    int sample;        // colour of row 0's whole sample
  } cases[] = {
      {"Down", "map 22", 15, 6},
      {"End", "map 42", 15, 10},
      {"Home", "map 0", 9, 0},
      {"Del", "map 1", 15, 1},
      {"Ins", "map 0", 9, 0},
      {"Up", "map 0", 9, 0},
      {"Down Down Down Down", "map 42", 15, 10},
      {"Home Right", "ap 0", 9, 0},
      {"Left", "map 0", 9, 0},
      {"Left", "map 0", 9, 0},
      {"Down Space", "obj 0", 9, 0},
      {"Space", "map 22", 15, 6},
      {"Home", "map 0", 9, 0},
  };
  std::string script;
  for (size_t i = 0; i < std::size(cases); i++)
    script += "key " + cases[i].keys + "\ndump l" + std::to_string(i) + ".dump\n";
  Screen s = RunOn("legend", script);
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out << s.run.err;
  for (size_t i = 0; i < std::size(cases); i++) {
    SCOPED_TRACE("after " + cases[i].keys);
    Dump d = s.Get(NumberedDump("l", i));
    EXPECT_TRUE(TextAt(d, 482, 6, cases[i].row0, cases[i].colour));
    EXPECT_EQ(d.Count(468, 6, 474, 12, cases[i].sample), 49);
  }
}

TEST(Screen, LevelListOfSixtyLevelsEndsAtLevel39) {
  Screen s = RunOn("levels", "key g\ndump list.dump\nkey End\ndump end.dump\n", 60);
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out << s.run.err;
  Dump list = s.Get("list.dump");
  EXPECT_EQ(list.At(0, 0), 14);  // the level list's yellow frame
  EXPECT_TRUE(TextAt(list, 521, 319, "LVL", 14));
  EXPECT_TRUE(TextAt(list, 558, 319, "UP", 6));
  EXPECT_TRUE(TextAt(list, 468, 6, "Level number 1", 15));
  Dump end = s.Get("end.dump");
  EXPECT_TRUE(TextAt(end, 468, 6, "Level number 39", 15));
  EXPECT_TRUE(TextAt(end, 468, 6 + 14 * 21, "Level number 60", 15));
}

TEST(Screen, LegendRowsTakeTheColoursOfTheirButtons) {
  // clang-format off
  Screen s = RunOn("assign",
      "click 520 " + Row(3) + "\n"
      "move 300 470\ndump left.dump\n" +
      "click 520 " + Row(3) + " right\n"
      "move 300 470\ndump both.dump\n" +
      "click 520 " + Row(4) + " right\n"
      "move 520 " + Row(6) + "\n"
      "dump split.dump\n");
  // clang-format on
  ASSERT_EQ(s.run.exitCode, 0) << s.run.out << s.run.err;
  Dump left = s.Get("left.dump");
  EXPECT_TRUE(TextAt(left, 482, 6 + 42, "map 3", 11));
  EXPECT_TRUE(TextAt(left, 482, 6, "map 0", 12));
  EXPECT_TRUE(TextAt(left, 38, 461, " map 3", 7));
  EXPECT_EQ(left.Count(34, 461, 40, 467, 3), 49);  // the LMB sample
  EXPECT_TRUE(TextAt(s.Get("both.dump"), 482, 6 + 42, "map 3", 9));
  Dump split = s.Get("split.dump");
  EXPECT_TRUE(TextAt(split, 482, 6 + 42, "map 3", 11));
  EXPECT_TRUE(TextAt(split, 482, 6 + 56, "map 4", 12));
  // The pointer rests on row 6: its highlight is a rectangle in colour 10.
  EXPECT_EQ(split.At(465, 14 * 6 + 3), 10);
  EXPECT_EQ(split.At(636, 14 * 6 + 14), 10);
}
