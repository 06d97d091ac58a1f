// Commands and reports: the memory buffer, clearing, floor files, renaming, the
// statistics panel, the map check report and the help screen.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "SessionHarness.h"

using namespace session;

namespace {

// Level n (0-based) of the fixture: map value n + 1 everywhere, object n + 1 at (n, n)
// and a floor room so that clearing and copying show.
FixtureLevel Distinct(int n) {
  FixtureLevel level;
  level.name = "Distinct " + std::to_string(n + 1);
  level.map.fill(static_cast<uint16_t>(n + 1));
  level.map[CellIndex(32, 32)] = 108;
  level.objects[CellIndex(n, n)] = static_cast<uint16_t>(n + 1);
  level.objects[CellIndex(40, 40)] = 19;
  return level;
}

struct Game {
  fs::path dir;
  std::vector<FixtureLevel> levels;
};

Game MakeGame(const std::string& tag, std::vector<FixtureLevel> levels = {}) {
  if (levels.empty())
    for (int n = 0; n < 10; n++) levels.push_back(Distinct(n));
  Game game{MakeTestDirectory(tag), levels};
  WriteGame(game.dir, Layout::V11, ".WL1", levels);
  WriteFixtureDefines(game.dir, "mapdata.WL1", "objdata.WL1", 64, 64);
  return game;
}

RunResult RunGame(const Game& game, const std::string& script) {
  return RunPlayer(game.dir, "key Enter\nmove 300 470\n" + script);
}

std::vector<DecodedLevel> Saved(const Game& game) {
  return ReadGame(game.dir, Layout::V11, ".WL1", static_cast<int>(game.levels.size()));
}

int TextX(int column) {
  return 7 * column + 6;
}
int TextY(int row) {
  return 10 * row + 6;
}

}  // namespace

TEST(Commands, MemorizeExchangeAndTransferAcrossLevels) {
  struct Case {
    std::string keys;
    std::vector<int> expected;  // for levels 1..4: which original level each now holds
  } cases[] = {
      {"F7\nkey F8\nkey PgUp\nkey F8\n", {1, 2, 3, 4}},            // nothing memorized yet
      {"F6\nkey PgUp\nkey F8\nkey PgUp\nkey F8\n", {1, 1, 1, 4}},  // one level into two
      {"F6\nkey PgUp\nkey F7\nkey PgDn\nkey F8\n", {2, 1, 3, 4}},  // a swap through the buffer
      {"F6\nkey PgUp\nkey F7\nkey F7\n", {1, 2, 3, 4}},            // exchanging twice undoes it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Game game = MakeGame("buffer");
    const std::vector<FixtureLevel>& levels = game.levels;
    RunResult run = RunGame(game, "key " + c.keys + "key F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<DecodedLevel> saved = Saved(game);
    for (int n = 0; n < 4; n++) {
      EXPECT_EQ(saved[n].map, levels[c.expected[n] - 1].map) << "level " << n + 1;
      EXPECT_EQ(saved[n].objects, levels[c.expected[n] - 1].objects) << "level " << n + 1;
    }
  }
}

TEST(Commands, BufferMarkFollowsMemorizeAndTransfer) {
  Game game = MakeGame("mark");
  RunResult run =
      RunGame(game, "dump none.dump\nkey F6\ndump full.dump\nkey F8\ndump used.dump\nkey F11\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string block(1, static_cast<char>(219));
  EXPECT_EQ(ReadDump(game.dir / "none.dump").Count(625, 338, 632, 345, 0), 64);
  EXPECT_TRUE(TextAt(ReadDump(game.dir / "full.dump"), 625, 338, block, 12));
  EXPECT_EQ(ReadDump(game.dir / "used.dump").Count(625, 338, 632, 345, 0), 64);
}

TEST(Commands, ClearingAsksAndOnlyYesClears) {
  struct Case {
    std::string keys;
    bool objectsCleared;
    bool mapFilled;
  } cases[] = {
      {"F4\nkey y\n", true, false},
      {"F4\nkey N\n", false, false},
      {"F4\nkey Esc\n", false, false},
      {"F4\nkey Enter F1 Y\n", true, false},  // other keys do not answer
      {"F5\nkey Y\n", true, true},
      {"F5\nkey n\n", false, false},
      {"F5\nkey Esc\n", false, false},
      {"Space\nkey F5\nkey Y\n", false, false},  // OBJ mode: a Y changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Game game = MakeGame("clear");
    RunResult run = RunGame(game, "key " + c.keys + "key F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    DecodedLevel level = Saved(game)[0];
    TilePlane noObjects{};
    EXPECT_EQ(level.objects == noObjects, c.objectsCleared);
    if (c.mapFilled) {
      for (int x = 0; x < 64; x++)
        for (int y = 0; y < 64; y++) {
          bool border = x == 0 || y == 0 || x == 63 || y == 63;
          ASSERT_EQ(level.map[CellIndex(x, y)], border ? 1 : 0) << x << "," << y;
        }
    } else {
      EXPECT_EQ(level.map, game.levels[0].map);
    }
  }
}

TEST(Commands, FloorFileWrittenReadAndTransferredReproducesTheLevel) {
  Game game = MakeGame("floor");
  RunResult run = RunGame(game,
                          "key F2\ntype lvl1\nkey Enter\ndump written.dump\nkey x\n"
                          "key PgUp\nkey F3\ntype LVL1\nkey Enter\ndump read.dump\nkey Enter\n"
                          "key F8\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(TextAt(ReadDump(game.dir / "written.dump"), 6, 56, "Floor file written.", 15));
  EXPECT_TRUE(TextAt(ReadDump(game.dir / "read.dump"), 6, 56,
                     "Floor file read.  Use \"E\" or \"T\" command to insert.", 15));
  std::vector<uint8_t> floor = ReadBytes(game.dir / "lvl1.FLR");
  ASSERT_EQ(floor.size(), 16384u);
  EXPECT_EQ(floor[2 * CellIndex(32, 32)], 108);
  std::vector<DecodedLevel> saved = Saved(game);
  EXPECT_EQ(saved[1].map, game.levels[0].map);
  EXPECT_EQ(saved[1].objects, game.levels[0].objects);
}

TEST(Commands, FailedFloorFileReadsLeaveTheBufferAsItWas) {
  for (std::string name : {"SHORT", "MISSING"}) {
    SCOPED_TRACE(name);
    Game game = MakeGame("badfloor");
    std::ofstream(game.dir / "SHORT.FLR") << std::string(9000, '\x07');
    // Level 1 is memorized; the failed read must leave it in the buffer for F8.
    // clang-format off
    RunResult run = RunGame(game,
        "key F6\nkey PgUp\nkey F3\n"
        "type " + name + "\n"
        "key Enter\ndump error.dump\nkey Enter\nkey F8\nkey PgUp\nkey F3\n"
        "type " + name + "\n"
        "key Enter\nkey Enter\nkey F7\nkey F12\n");
    // clang-format on
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(TextAt(ReadDump(game.dir / "error.dump"), 6, 56, "Error reading floor file.", 15));
    std::vector<DecodedLevel> saved = Saved(game);
    EXPECT_EQ(saved[1].map, game.levels[0].map);  // F8 put the memorized level in
    EXPECT_EQ(saved[2].map, game.levels[0].map);  // F7 swapped it in again
    EXPECT_EQ(saved[2].objects, game.levels[0].objects);
  }
}

TEST(Commands, FileNameEntryRules) {
  struct Case {
    std::string typed;  // script lines after F2
    std::string file;   // the file created, "" for none
  } cases[] = {
      {"type MAP1\nkey Enter\n", "MAP1.FLR"},
      {"type MAP1.DAT\nkey Enter\n", "MAP1.DAT"},
      {"type MAP1.\nkey Enter\n", "MAP1.FLR"},
      {"type .AB\nkey Enter\n", "AB.FLR"},               // a leading dot is not taken
      {"type ABCDEFGHIJ\nkey Enter\n", "ABCDEFGH.FLR"},  // nine or more name characters
      {"type A.B.C\nkey Enter\n", "A.BC"},               // a second dot is not taken
      {"type A.BCDE\nkey Enter\n", "A.BCD"},             // a fourth extension character
      {"type AB\nkey Backspace\ntype C\nkey Enter\n", "AC.FLR"},
      {"type A.\nkey Backspace Backspace\ntype XY\nkey Enter\n", "XY.FLR"},
      {"key Backspace\ntype Q R\nkey Enter\n", "QR.FLR"},  // no blanks, backspace on empty
      {"type A-B_C\nkey Enter\n", "ABC.FLR"},
      {"key Enter\n", ".FLR"},
      {"type ABORT\nkey Enter\n", ""},
      {"type NAME\nkey Esc\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Game game = MakeGame("names");
    std::set<std::string> before;
    for (auto& e : fs::directory_iterator(game.dir)) before.insert(e.path().filename());
    std::string pause = c.file.empty() ? "" : "key Enter\n";
    RunResult run = RunGame(game, "key F2\n" + c.typed + pause + "key F11\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<std::string> created;
    for (auto& e : fs::directory_iterator(game.dir)) {
      std::string f = e.path().filename();
      if (!before.count(f) && f.rfind("session.", 0) != 0) created.push_back(f);
    }
    if (c.file.empty()) {
      EXPECT_TRUE(created.empty()) << created.front();
    } else {
      ASSERT_EQ(created.size(), 1u);
      EXPECT_EQ(created[0], c.file);
      EXPECT_EQ(fs::file_size(game.dir / c.file), 16384u);
    }
  }
}

TEST(Commands, RenamingALevel) {
  // clang-format off
  struct Case {
    std::string typed;
    std::string name;  // the saved 16-byte field, zero bytes trimmed
  } cases[] = {
      // The entry starts with the visible name, "Distinct 1", without the zero bytes that
      // fill the stored field.
      {"key Backspace Backspace\ntype X9\nkey Enter\n", "DistinctX9"},
      {"type ZZZZZZZZZZ\nkey Enter\n", "Distinct 1ZZZZZZ"},  // at most 16
      {"type More\nkey Esc\n", "Distinct 1"},
      {"key Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace\n"
       "type ABORT\nkey Enter\n", "ABORT"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Game game = MakeGame("rename");
    RunResult run = RunGame(game, "key n\n" + c.typed + "dump named.dump\nkey F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::string saved = Saved(game)[0].name;
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved.substr(0, c.name.size()), c.name);
    for (size_t i = c.name.size(); i < 16; i++) EXPECT_EQ(saved[i], '\0') << i;
    EXPECT_TRUE(TextAt(ReadDump(game.dir / "named.dump"), 509, 357, c.name, 14));
  }
}

TEST(Commands, StatisticsColoursAtTheLimits) {
  struct Case {
    int enemies, doors, objects;
    int enemyColour, doorColour, objectColour;
  } cases[] = {
      {199, 64, 699, 15, 15, 15},
      {200, 65, 700, 12, 12, 12},
      {0, 0, 0, 15, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enemies));
    FixtureLevel level;
    level.name = "Counts";
    level.map.fill(108);
    int i = 0;
    for (int n = 0; n < c.enemies; n++, i++) level.objects[i] = 108;  // standing guards
    for (int n = 0; n < c.objects; n++, i++) level.objects[i] = 23;   // static objects
    for (int n = 0; n < c.doors; n++) level.map[n] = 90;
    std::vector<FixtureLevel> levels(10, level);
    Game game = MakeGame("stats", levels);
    RunResult run = RunGame(game, "dump stats.dump\nkey 1\ndump group.dump\nkey F11\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    Dump d = ReadDump(game.dir / "stats.dump");
    char number[8];
    std::snprintf(number, sizeof number, "%4d", c.enemies);
    EXPECT_TRUE(TextAt(d, 596, 376, number, c.enemyColour));
    EXPECT_TRUE(TextAt(d, 476, 398, number, c.enemyColour == 12 ? 12 : 10));
    std::snprintf(number, sizeof number, "%4d", c.objects);
    EXPECT_TRUE(TextAt(d, 468, 411, std::string("Total Objects : ") + number, c.objectColour));
    std::snprintf(number, sizeof number, "%4d", c.doors);
    EXPECT_TRUE(TextAt(d, 468, 423, std::string("Total Doors   : ") + number, c.doorColour));
    // With the level 1 guards group on, their column turns yellow.
    std::snprintf(number, sizeof number, "%4d", c.enemies);
    EXPECT_TRUE(TextAt(ReadDump(game.dir / "group.dump"), 476, 398, number, 14));
  }
}

TEST(Commands, MapCheckVerdicts) {
  FixtureLevel empty;
  empty.name = "Empty";
  FixtureLevel good;
  good.name = "Good";
  good.map.fill(108);
  for (int x = 0; x < 64; x++) good.map[CellIndex(x, 0)] = 0;  // row 0 is exempt
  good.objects[CellIndex(10, 10)] = 19;                        // a start
  good.objects[CellIndex(11, 10)] = 99;                        // an exit
  std::vector<FixtureLevel> levels(10, empty);
  levels[1] = good;
  Game game = MakeGame("check", levels);
  RunResult run = RunGame(game,
                          "key c\ndump empty.dump\nkey Enter\nkey Esc\nkey PgUp\nkey C\n"
                          "dump good.dump\nkey Esc\ndump back.dump\nkey F11\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  Dump e = ReadDump(game.dir / "empty.dump");
  EXPECT_TRUE(TextAt(e, TextX(9), TextY(1), "****** VKT Tilerix Ver: 9.0.1-QX ******", 14));
  EXPECT_TRUE(TextAt(e, TextX(22), TextY(3), "Map Check Report", 10));
  EXPECT_TRUE(TextAt(e, TextX(3), TextY(7), "Enemies        -> ", 11));
  EXPECT_TRUE(TextAt(e, TextX(25), TextY(7), "OK - But you have None!", 10));
  EXPECT_TRUE(TextAt(e, TextX(25), TextY(10), "Bad or Missing floor codes", 12));
  EXPECT_TRUE(TextAt(e, TextX(25), TextY(12), "FAILED - No Start Position", 12));
  EXPECT_TRUE(TextAt(e, TextX(25), TextY(13), "FAILED - No Exit from Level", 12));
  EXPECT_TRUE(TextAt(e, TextX(3), TextY(16), "FAILED", 12));
  EXPECT_TRUE(TextAt(e, TextX(22), TextY(25), "(Hit ESC to exit)", 14));
  Dump g = ReadDump(game.dir / "good.dump");
  EXPECT_TRUE(TextAt(g, TextX(25), TextY(6), "PASS", 10));
  EXPECT_TRUE(TextAt(g, TextX(25), TextY(9), "Level End Percentages will Fail", 12));
  EXPECT_TRUE(TextAt(g, TextX(25), TextY(10), "OK", 10));
  EXPECT_TRUE(TextAt(g, TextX(25), TextY(12), "PASS", 10));
  EXPECT_TRUE(TextAt(g, TextX(3), TextY(16), "PASSED", 10));
  EXPECT_TRUE(TextAt(g, TextX(3), TextY(18), "limits.", 7));
  // Esc brings the grid back: no report text remains.
  EXPECT_FALSE(TextAt(ReadDump(game.dir / "back.dump"), TextX(3), TextY(16), "PASSED", 10));
}

TEST(Commands, HelpScreenTextsAndTheMemorizeColour) {
  Game game = MakeGame("help");
  RunResult run = RunGame(game,
                          "key F1\ndump before.dump\nkey F2 Enter\nclick 100 100\nkey Esc\n"
                          "key F6\nkey F1\ndump after.dump\nkey Esc\nkey F11\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  Dump b = ReadDump(game.dir / "before.dump");
  struct Text {
    int x, y, colour;
    std::string text;
  } texts[] = {
      {69, 16, 14, "****** VKT Tilerix Ver: 9.0.1-QX ******"},
      {27, 36, 10, "Commands"},
      {27, 46, 13, "[F1]"},
      {62, 46, 11, "Help (this screen)"},
      {244, 66, 15, "[F9]"},
      {237, 76, 15, "[F10]"},
      {279, 96, 11, "Quit & Save (Q)"},
      {251, 206, 12, " \xdb "},
      {62, 236, 11, "Food, First Aid, Ammo, Guns, One-ups"},
      {27, 276, 15, "[Arrow \x1e]"},
      {216, 286, 15, "[Arrow \x11]"},
      {90, 386, 11, "Clicked on Map Display Only"},
      {160, 436, 14, "(Hit ESC to exit)"},
  };
  for (const Text& t : texts) EXPECT_TRUE(TextAt(b, t.x, t.y, t.text, t.colour)) << t.text;
  EXPECT_TRUE(TextAt(b, 62, 96, "Memorize Map (M)", 11));
  EXPECT_TRUE(TextAt(ReadDump(game.dir / "after.dump"), 62, 96, "Memorize Map (M)", 14));
}
