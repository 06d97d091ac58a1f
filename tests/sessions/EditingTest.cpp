// Editing journeys: painting, picking, the single-item screen, level switching and the
// quit paths, checked in the files the editor writes and in its dumped screens.
#include <gtest/gtest.h>

#include "SessionHarness.h"

using namespace session;

namespace {

// Pixel at the centre of map cell (x, y), and of legend row r.
std::string Cell(int x, int y) {
  return std::to_string(9 + 7 * x) + " " + std::to_string(9 + 7 * y);
}
std::string LegendRowAt(int r) {
  return "520 " + std::to_string(8 + 14 * r);
}

// Levels whose map is wall (1) with a floor room (108) in cells 20..40, and a start.
std::vector<FixtureLevel> RoomLevels(int count) {
  std::vector<FixtureLevel> levels(count);
  for (int i = 0; i < count; i++) {
    FixtureLevel& level = levels[i];
    level.name = "Room " + std::to_string(i + 1);
    level.map.fill(1);
    for (int x = 20; x <= 40; x++)
      for (int y = 20; y <= 40; y++) level.map[CellIndex(x, y)] = 108;
    level.map[CellIndex(30, 19)] = 90;  // a door in the wall
    level.objects[CellIndex(25, 25)] = 19;
    level.objects[CellIndex(2, 2)] = 98;  // a pushwall on a wall cell
  }
  return levels;
}

struct Game {
  fs::path dir;
  Layout layout;
  std::string ext;
  int levels;
};

Game MakeGame(const std::string& tag, Layout layout, int levelCount) {
  // A two-level set is the Spear demo's; any other is the shareware episode's ten.
  const std::string ext = levelCount == 2 ? ".SDM" : ".WL1";
  Game game{MakeTestDirectory(tag), layout, ext, levelCount};
  WriteGame(game.dir, layout, ext, RoomLevels(levelCount));
  if (layout == Layout::V11)
    WriteFixtureDefines(game.dir, "mapdata" + ext, "objdata" + ext, 64, 100);
  else
    WriteFixtureDefines(game.dir, "mapdata.def", "objdata.def", 64, 100);
  return game;
}

std::string Start(const Game& game) {
  return game.layout == Layout::V10 ? "key Enter\nkey Enter\n" : "key Enter\n";
}

std::vector<DecodedLevel> Saved(const Game& game) {
  return ReadGame(game.dir, game.layout, game.ext, game.levels);
}

}  // namespace

TEST(Editing, PaintsMapCellsWithEitherButtonInBothLayouts) {
  for (Layout layout : {Layout::V11, Layout::V10}) {
    SCOPED_TRACE(layout == Layout::V11 ? "1.1" : "1.0");
    Game game = MakeGame("paint", layout, 10);
    // clang-format off
    std::string script = Start(game) +
        "click " + LegendRowAt(3) + "\n"        // left button: value 3
        "click " + LegendRowAt(5) + " right\n"  // right button: value 5
        "click " + Cell(10, 10) + "\n"
        "click " + Cell(11, 10) + " right\n"
        "click " + Cell(63, 63) + "\n"
        "key F12\n";
    // clang-format on
    RunResult run = RunPlayer(game.dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<DecodedLevel> levels = Saved(game);
    std::vector<FixtureLevel> original = RoomLevels(10);
    TilePlane expected = original[0].map;
    expected[CellIndex(10, 10)] = 3;
    expected[CellIndex(11, 10)] = 5;
    expected[CellIndex(63, 63)] = 3;
    EXPECT_EQ(levels[0].map, expected);
    EXPECT_EQ(levels[0].objects, original[0].objects);
    for (int n = 1; n < 10; n++) EXPECT_EQ(levels[n].map, original[n].map) << n;
  }
}

TEST(Editing, ObjectsGoOnlyWhereThePlacementRuleAllows) {
  Game game = MakeGame("objects", Layout::V11, 10);
  // clang-format off
  std::string script = Start(game) +
      "key Space\n"                          // OBJ mode: the legend lists objects
      "click " + LegendRowAt(7) + "\n"       // left object value 7
      "click " + Cell(22, 22) + "\n"         // floor code cell: allowed
      "click " + Cell(5, 5) + "\n"           // wall cell: refused for 7
      "click " + Cell(30, 19) + "\n"         // door cell: refused
      "hold shift\n"
      "click " + Cell(2, 2) + "\n"           // pick the pushwall (98) into left
      "free shift\n"
      "click " + Cell(6, 6) + "\n"           // 98 is a wall object: allowed
      "click " + Cell(2, 2) + " right\n"     // right value 0 erases on a wall
      "key F12\n";
  // clang-format on
  RunResult run = RunPlayer(game.dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  TilePlane expected = RoomLevels(1)[0].objects;
  expected[CellIndex(22, 22)] = 7;
  expected[CellIndex(6, 6)] = 98;
  expected[CellIndex(2, 2)] = 0;
  EXPECT_EQ(Saved(game)[0].objects, expected);
  EXPECT_EQ(Saved(game)[0].map, RoomLevels(1)[0].map);
}

TEST(Editing, ShiftPicksIntoTheButtonThatWasPressed) {
  Game game = MakeGame("pick", Layout::V11, 10);
  // clang-format off
  std::string script = Start(game) +
      "hold shift\n"
      "click " + Cell(30, 19) + " right\n"  // the door (90) into the right button
      "click " + Cell(25, 25) + "\n"        // the floor code (108) into the left
      "free shift\n"
      "click " + Cell(0, 0) + " right\n"
      "click " + Cell(1, 0) + "\n"
      "key F12\n";
  // clang-format on
  RunResult run = RunPlayer(game.dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  TilePlane map = Saved(game)[0].map;
  EXPECT_EQ(map[CellIndex(0, 0)], 90);
  EXPECT_EQ(map[CellIndex(1, 0)], 108);
  EXPECT_EQ(map[CellIndex(30, 19)], 90);
}

TEST(Editing, CtrlClickShowsTheSingleItemScreenUntilEsc) {
  Game game = MakeGame("filter", Layout::V11, 10);
  // clang-format off
  std::string script = Start(game) +
      "dump before.dump\n"
      "hold ctrl\n"
      "click " + Cell(30, 19) + "\n"
      "free ctrl\n"
      "move 300 300\n"
      "dump filter.dump\n"
      "key Enter\n"
      "dump still.dump\n"
      "key Esc\n"
      "dump after.dump\n"
      "key F11\n";
  // clang-format on
  RunResult run = RunPlayer(game.dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  Dump before = ReadDump(game.dir / "before.dump");
  Dump filter = ReadDump(game.dir / "filter.dump");
  Dump after = ReadDump(game.dir / "after.dump");
  EXPECT_EQ(before.At(0, 0), 15);
  EXPECT_EQ(filter.At(0, 0), 13);
  EXPECT_TRUE(TextAt(filter, 252, 460, "Press Esc to Exit Screen", 12));
  // Only the door cell is drawn: a wall cell is black, the door cell is not.
  EXPECT_EQ(filter.Count(6 + 7 * 5, 6 + 7 * 5, 12 + 7 * 5, 12 + 7 * 5, 0), 49);
  EXPECT_LT(filter.Count(6 + 7 * 30, 6 + 7 * 19, 12 + 7 * 30, 12 + 7 * 19, 0), 49);
  EXPECT_EQ(ReadDump(game.dir / "still.dump").pixels, filter.pixels);  // Enter does not end it
  EXPECT_EQ(after.At(0, 0), 15);
  EXPECT_LT(after.Count(6 + 7 * 5, 6 + 7 * 5, 12 + 7 * 5, 12 + 7 * 5, 0), 49);
}

TEST(Editing, PageKeysWrapAtBothEnds) {
  struct Case {
    int levels;
    std::string keys;
    int edited;  // level (1-based) that takes the paint
  } cases[] = {
      {10, "key PgDn\n", 10},
      {10, "key PgDn\nkey PgUp\nkey PgUp\n", 2},
      {10, "key PgDn\nkey PgDn\n", 9},
      {2, "key PgUp\nkey PgUp\nkey PgUp\n", 2},
      {2, "key PgDn\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels, " + c.keys);
    Game game = MakeGame("wrap", Layout::V11, c.levels);
    // clang-format off
    std::string script = Start(game) +
        "click " + LegendRowAt(4) + "\n" +
        c.keys +
        "click " + Cell(7, 7) + "\n"
        "key F12\n";
    // clang-format on
    RunResult run = RunPlayer(game.dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<DecodedLevel> levels = Saved(game);
    for (int n = 0; n < c.levels; n++)
      EXPECT_EQ(levels[n].map[CellIndex(7, 7)], n + 1 == c.edited ? 4 : 1) << "level " << n + 1;
  }
}

TEST(Editing, EditsSurviveLevelChanges) {
  for (Layout layout : {Layout::V11, Layout::V10}) {
    SCOPED_TRACE(layout == Layout::V11 ? "1.1" : "1.0");
    Game game = MakeGame("survive", layout, 10);
    // clang-format off
    std::string script = Start(game) +
        "click " + LegendRowAt(2) + "\n" +
        "click " + Cell(3, 3) + "\n"
        "key PgUp\n"
        "click " + Cell(4, 4) + "\n"
        "key PgDn\n"
        "dump back.dump\n"
        "key F12\n";
    // clang-format on
    RunResult run = RunPlayer(game.dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<DecodedLevel> levels = Saved(game);
    EXPECT_EQ(levels[0].map[CellIndex(3, 3)], 2);
    EXPECT_EQ(levels[1].map[CellIndex(4, 4)], 2);
    EXPECT_EQ(levels[0].map[CellIndex(4, 4)], 1);
    // Back on level 1 the painted cell shows colour 2 (fixture code "2010").
    Dump back = ReadDump(game.dir / "back.dump");
    EXPECT_EQ(back.Count(6 + 21, 6 + 21, 12 + 21, 12 + 21, 2), 49);
  }
}

TEST(Editing, QuittingWithoutSavingWritesNothing) {
  for (Layout layout : {Layout::V11, Layout::V10}) {
    for (std::string quit : {"key F11\n", "key q\nkey n\n", "key Q\nkey N\n"}) {
      SCOPED_TRACE(quit);
      Game game = MakeGame("nosave", layout, 10);
      fs::path dataFile = game.dir / ((layout == Layout::V11 ? "gamemaps" : "maptemp") + game.ext);
      std::vector<uint8_t> head = ReadBytes(game.dir / ("maphead" + game.ext));
      std::vector<uint8_t> data = ReadBytes(dataFile);
      // clang-format off
      std::string script = Start(game) +
          "click " + LegendRowAt(2) + "\n" +
          "click " + Cell(3, 3) + "\n"
          "key PgUp\n" +
          quit;
      // clang-format on
      RunResult run = RunPlayer(game.dir, script);
      ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
      EXPECT_EQ(ReadBytes(game.dir / ("maphead" + game.ext)), head);
      EXPECT_EQ(ReadBytes(dataFile), data);
      EXPECT_NE(run.out.find("Thanks for using Orvanel Tilerix"), std::string::npos);
    }
  }
}

TEST(Editing, QuitQuestionAnsweredWithYesSavesAndEscGoesOn) {
  Game game = MakeGame("quitq", Layout::V11, 10);
  // clang-format off
  std::string script = Start(game) +
      "click " + LegendRowAt(2) + "\n" +
      "click " + Cell(3, 3) + "\n"
      "move 300 470\n"
      "dump before.dump\n"
      "key q\n"
      "dump question.dump\n"
      "key F1 Enter x\n"  // nothing but Y, N and Esc answers
      "key Esc\n"
      "dump after.dump\n"
      "key Q\nkey y\n";
  // clang-format on
  RunResult run = RunPlayer(game.dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  Dump question = ReadDump(game.dir / "question.dump");
  EXPECT_TRUE(TextAt(question, 0, 460, "Quit & Save Map ? (Y/N/Esc) Esc returns to Editor", 14));
  EXPECT_EQ(ReadDump(game.dir / "after.dump").pixels, ReadDump(game.dir / "before.dump").pixels);
  EXPECT_EQ(Saved(game)[0].map[CellIndex(3, 3)], 2);
}

// Alt and Ctrl with Y arrive as the keyboard gives them (0 and 0x15; 25), so they do
// not answer the quit question as Y would: the edit is not saved, and N then quits.
TEST(Editing, AltOrCtrlWithYDoesNotAnswerTheQuitQuestion) {
  Game game = MakeGame("modquit", Layout::V11, 10);
  std::vector<uint8_t> data = ReadBytes(game.dir / "gamemaps.WL1");
  // clang-format off
  std::string script = Start(game) +
      "click " + LegendRowAt(2) + "\n" +
      "click " + Cell(3, 3) + "\n"
      "key q\n"
      "hold alt\n"
      "key y Y\n"
      "free alt\n"
      "hold ctrl\n"
      "key y\n"
      "free ctrl\n"
      "dump question.dump\n"
      "key n\n";
  // clang-format on
  RunResult run = RunPlayer(game.dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  Dump question = ReadDump(game.dir / "question.dump");
  EXPECT_TRUE(TextAt(question, 0, 460, "Quit & Save Map ? (Y/N/Esc) Esc returns to Editor", 14));
  EXPECT_EQ(ReadBytes(game.dir / "gamemaps.WL1"), data);
}

TEST(Editing, KeysWithoutACommandChangeNothing) {
  Game game = MakeGame("nokeys", Layout::V11, 10);
  std::vector<uint8_t> data = ReadBytes(game.dir / "gamemaps.WL1");
  std::string script = Start(game) + "move 300 470\ndump before.dump\n" +
                       "key Esc Enter Backspace F9 F10 l L w W r R m M e E t T i I\n"
                       "dump after.dump\nkey F11\n";
  RunResult run = RunPlayer(game.dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ReadDump(game.dir / "after.dump").pixels, ReadDump(game.dir / "before.dump").pixels);
  EXPECT_EQ(ReadBytes(game.dir / "gamemaps.WL1"), data);
}
