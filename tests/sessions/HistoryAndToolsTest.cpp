// Undo and redo, the drawing tools and automatic floor codes, on the keys the editor
// leaves free: Ctrl+Z, Ctrl+Y, Ctrl+D and Ctrl+F. Checked in the saved files and in
// dumped screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "SessionHarness.h"

using namespace session;

namespace {

// The Ctrl letters: the letter with Ctrl held, which gives the bytes the keyboard gives
// (26, 25, 4, 6).
const std::string CtrlZ =
    "hold ctrl\n"
    "key z\n"
    "free ctrl\n";
const std::string CtrlY =
    "hold ctrl\n"
    "key y\n"
    "free ctrl\n";
const std::string CtrlD =
    "hold ctrl\n"
    "key d\n"
    "free ctrl\n";
const std::string CtrlF =
    "hold ctrl\n"
    "key f\n"
    "free ctrl\n";

std::string Tool(int presses) {
  std::string keys;
  for (int n = 0; n < presses; n++) keys += CtrlD;
  return keys;
}
constexpr int Freehand = 1, Rectangle = 2, Frame = 3, Fill = 4;

struct XY {
  int x, y;
};

std::string Cell(XY c) {
  return std::to_string(9 + 7 * c.x) + " " + std::to_string(9 + 7 * c.y);
}
// Legend row r assigns the fixture's value r (map and object lists alike).
std::string Pick(int row, const std::string& button = "left") {
  return "click 520 " + std::to_string(8 + 14 * row) + " " + button + "\n";
}
std::string Click(XY c, const std::string& button = "left") {
  return "click " + Cell(c) + " " + button + "\n";
}
// A drag: press at the first cell, move through the others, release.
std::string Drag(std::vector<XY> cells, const std::string& button = "left") {
  std::string script = "move " + Cell(cells[0]) + "\npress " + button + "\n";
  for (size_t n = 1; n < cells.size(); n++) script += "move " + Cell(cells[n]) + "\n";
  return script + "release\n";
}

// Level n (0-based): walls around a room of floor code 108, a door, a start and an
// object; level 1 also has three cells without a floor code.
FixtureLevel RoomLevel(int n) {
  FixtureLevel level;
  level.name = "Room " + std::to_string(n + 1);
  level.map.fill(108);
  for (int i = 0; i < 64; i++) {
    level.map[CellIndex(i, 0)] = level.map[CellIndex(i, 63)] = 1;
    level.map[CellIndex(0, i)] = level.map[CellIndex(63, i)] = 1;
  }
  level.map[CellIndex(30, 40)] = 90;
  level.objects[CellIndex(10 + n, 10)] = 19;
  level.objects[CellIndex(20, 20 + n)] = 30;
  if (n == 0)
    for (int y = 5; y <= 7; y++) level.map[CellIndex(5, y)] = 0;
  return level;
}

struct Game {
  fs::path dir;
  std::vector<FixtureLevel> levels;
};

// The given levels first, then rooms up to the ten levels of the shareware episode.
Game MakeGame(const std::string& tag, std::vector<FixtureLevel> levels = {}) {
  for (int n = static_cast<int>(levels.size()); n < 10; n++) levels.push_back(RoomLevel(n));
  Game game{MakeTestDirectory(tag), levels};
  WriteGame(game.dir, Layout::V11, ".WL1", levels);
  WriteFixtureDefines(game.dir, "mapdata.WL1", "objdata.WL1", 64, 100);
  return game;
}

RunResult RunGame(const Game& game, const std::string& script) {
  return RunPlayer(game.dir, "key Enter\nmove 300 470\n" + script);
}

std::vector<DecodedLevel> Saved(const Game& game) {
  return ReadGame(game.dir, Layout::V11, ".WL1", static_cast<int>(game.levels.size()));
}

// The name as the editor writes it back: up to the first zero byte.
std::string Visible(const std::string& name) {
  return name.substr(0, name.find('\0'));
}

bool SameLevel(const DecodedLevel& a, const DecodedLevel& b) {
  return a.map == b.map && a.objects == b.objects && Visible(a.name) == Visible(b.name);
}
bool SameLevel(const DecodedLevel& a, const FixtureLevel& b) {
  return a.map == b.map && a.objects == b.objects && Visible(a.name) == Visible(b.name);
}

// Map cells (or object cells) of a level that hold value.
std::set<std::pair<int, int>> CellsHolding(const TilePlane& plane, uint16_t value) {
  std::set<std::pair<int, int>> cells;
  for (int x = 0; x < 64; x++)
    for (int y = 0; y < 64; y++)
      if (plane[CellIndex(x, y)] == value) cells.insert({x, y});
  return cells;
}

// The message the history and the floor codes leave on the status line.
bool MessageShown(const Dump& dump, const std::string& text) {
  return TextAt(dump, 252, 465, text, 11);
}

}  // namespace

// clang-format off
TEST(History, EveryKindOfChangeIsOneStepThatUndoesAndRedoes) {
  struct Case {
    const char* what;
    std::string change;  // on level 1, ending there
  } cases[] = {
      {"paint", Pick(5) + Click({10, 12})},
      {"stroke", Pick(5) + Tool(Freehand) + Drag({{10, 12}, {20, 14}, {20, 30}})},
      {"rectangle", Pick(5) + Tool(Rectangle) + Drag({{10, 12}, {15, 20}, {22, 25}})},
      {"frame", Pick(5) + Tool(Frame) + Drag({{10, 12}, {22, 25}})},
      {"fill", Pick(5) + Tool(Fill) + Click({10, 12})},
      {"objects painted", "key Space\n" + Pick(7) + Tool(Rectangle) + Drag({{2, 2}, {12, 12}})},
      {"F4", "key F4\nkey y\n"},
      {"F5", Pick(5) + "key F5\nkey Y\n"},
      {"F7", "key PgUp\nkey F6\nkey PgDn\nkey F7\n"},
      {"F8", "key PgUp\nkey F6\nkey PgDn\nkey F8\n"},
      {"floor file", "key PgUp\nkey F2\ntype ROOM2\nkey Enter\nkey Space\nkey PgDn\nkey F3\ntype ROOM2\nkey Enter\nkey Space\nkey F8\n"},
      {"floor codes", CtrlF},
      {"rename", "key n\nkey Backspace\ntype XY\nkey Enter\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game = MakeGame("history");
    ASSERT_EQ(RunGame(game, c.change + "key F12\n").exitCode, 0);
    const DecodedLevel changed = Saved(game)[0];
    ASSERT_FALSE(SameLevel(changed, game.levels[0])) << "the change changes nothing";

    game = MakeGame("undo");
    RunResult run = RunGame(game, c.change + CtrlZ + "dump undone.dump\nkey F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(SameLevel(Saved(game)[0], game.levels[0])) << "undo did not restore the level";
    EXPECT_TRUE(MessageShown(ReadDump(game.dir / "undone.dump"), "Undone: "));

    game = MakeGame("redo");
    run = RunGame(game, c.change + CtrlZ + CtrlY + "key F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(SameLevel(Saved(game)[0], changed)) << "redo did not put the change back";
    for (int n = 1; n < 10; n++) EXPECT_TRUE(SameLevel(Saved(game)[n], game.levels[n])) << n;
  }
}

TEST(History, EachLevelKeepsItsOwnStepsAcrossLevelChanges) {
  Game game = MakeGame("levels");
  const std::string script =
      Pick(5) + Click({10, 12}) + Click({11, 12}) +  // two steps on level 1
      "key PgUp\n" + Click({30, 30}) +               // one on level 2
      "key PgDn\n" + CtrlZ +                         // takes back level 1's latest
      "key g\n" + Pick(1) +                          // level 2 through the level list
      CtrlZ + "dump level2.dump\n" + CtrlZ + "dump end.dump\n" +
      "key PgDn\nkey g\n" + CtrlZ + "dump lvl.dump\n" +  // level 1 undone in LVL mode
      "key Space\n" + CtrlY + "key F12\n";                // and redone in MAP mode
  RunResult run = RunGame(game, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<DecodedLevel> saved = Saved(game);
  EXPECT_EQ(saved[0].map[CellIndex(10, 12)], 5);
  EXPECT_EQ(saved[0].map[CellIndex(11, 12)], 108);
  EXPECT_TRUE(SameLevel(saved[1], game.levels[1]));
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "level2.dump"), "Undone: paint"));
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "end.dump"), "Nothing to undo."));
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "lvl.dump"), "Undone: paint"));
}

TEST(History, ANewChangeDropsTheStepsThatCouldBeRedone) {
  Game game = MakeGame("drop");
  RunResult run = RunGame(game, Pick(5) + Click({10, 12}) + CtrlZ + Click({11, 12}) + CtrlY +
                                    "dump redo.dump\n" + CtrlZ + CtrlZ + "dump undo.dump\n" +
                                    CtrlY + "key F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  DecodedLevel level = Saved(game)[0];
  EXPECT_EQ(level.map[CellIndex(10, 12)], 108);
  EXPECT_EQ(level.map[CellIndex(11, 12)], 5);
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "redo.dump"), "Nothing to redo."));
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "undo.dump"), "Nothing to undo."));
}

// The buffer is not undone: after an undone F7 it still holds what the F7 put there, the
// level as it was before the exchange.
TEST(History, UndoingAnExchangeLeavesTheBufferAsTheExchangeLeftIt) {
  Game game = MakeGame("exchange");
  RunResult run = RunGame(game, "key PgUp\nkey F6\nkey PgDn\nkey F7\n" + CtrlZ +
                                    "key PgUp\nkey F8\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<DecodedLevel> saved = Saved(game);
  EXPECT_TRUE(SameLevel(saved[0], game.levels[0]));
  EXPECT_EQ(saved[1].map, game.levels[0].map);
  EXPECT_EQ(saved[1].objects, game.levels[0].objects);
}

TEST(History, TheCtrlKeysCountAsAnyOtherKeyInPromptsAndQuestions) {
  Game game = MakeGame("prompts");
  const std::string script =
      Pick(5) + Click({10, 12}) +
      "key q\n" + CtrlZ + CtrlY + CtrlD + CtrlF + "key Esc\n" +  // the quit question stands
      "key F4\n" + CtrlZ + "key n\n" +                         // so does a clearing question
      "key n\n" + CtrlZ + CtrlF + "type AB\nkey Enter\n" +     // the entry line ignores them
      "key F1\n" + CtrlZ + "key Esc\n" +                       // so does the help screen
      "key c\n" + CtrlZ + "key Esc\n" +                        // and the map check
      "hold ctrl\n" + Click({20, 20}) + "free ctrl\n" + CtrlZ + "key Esc\n" +  // one item
      "key F2\ntype K\nkey Enter\n" + CtrlZ +                  // they end the pause
      "key F12\n";
  RunResult run = RunGame(game, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  DecodedLevel level = Saved(game)[0];
  EXPECT_EQ(level.map[CellIndex(10, 12)], 5);
  EXPECT_EQ(Visible(level.name), "Room 1AB");
  EXPECT_EQ(level.map[CellIndex(5, 5)], 0);
  EXPECT_EQ(level.objects, game.levels[0].objects);
  EXPECT_TRUE(fs::exists(game.dir / "K.FLR"));
}
// clang-format on

TEST(DrawingTools, EachToolPaintsItsCellsOnTheMapPlane) {
  const XY a{10, 12}, b{16, 17};
  std::set<std::pair<int, int>> box, border;
  for (int x = a.x; x <= b.x; x++)
    for (int y = a.y; y <= b.y; y++) {
      box.insert({x, y});
      if (x == a.x || x == b.x || y == a.y || y == b.y) border.insert({x, y});
    }
  struct Case {
    const char* what;
    std::string script;
    std::set<std::pair<int, int>> painted;
  } cases[] = {
      {"rectangle", Tool(Rectangle) + Drag({a, {40, 40}, b}), box},
      {"rectangle dragged the other way", Tool(Rectangle) + Drag({b, a}), box},
      {"frame", Tool(Frame) + Drag({a, b}), border},
      {"freehand", Tool(Freehand) + Drag({a, {a.x, b.y}, b}), {}},
      {"cell", Drag({a, b}), {{a.x, a.y}}},
  };
  for (int y = a.y; y <= b.y; y++) cases[3].painted.insert({a.x, y});
  for (int x = a.x; x <= b.x; x++) cases[3].painted.insert({x, b.y});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game = MakeGame("tools-map");
    RunResult run = RunGame(game, Pick(5) + c.script + "key F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    DecodedLevel level = Saved(game)[0];
    EXPECT_EQ(CellsHolding(level.map, 5), c.painted);
    EXPECT_EQ(level.objects, game.levels[0].objects);
  }
}

// While a frame is dragged its outline is shown on the grid, following the pointer; the
// release takes it away again, leaving every pixel as it was. The frame runs round the
// walls of the map's edge with the wall's own value, so that painting changes nothing.
TEST(DrawingTools, TheOutlineFollowsTheDragAndLeavesNoTrace) {
  Game game = MakeGame("outline");
  // clang-format off
  const std::string script =
      "hold shift\n" + Click({0, 5}) + "free shift\n" +  // the left button takes the wall
      Tool(Frame) +
      "move " + Cell({0, 0}) + "\n"
      "dump before.dump\n"
      "press left\n"
      "move " + Cell({20, 20}) + "\n"
      "move " + Cell({63, 63}) + "\n"
      "dump dragging.dump\n"
      "release\n"
      "dump after.dump\n"
      "key F12\n";
  // clang-format on
  RunResult run = RunGame(game, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Dump before = ReadDump(game.dir / "before.dump");
  const Dump dragging = ReadDump(game.dir / "dragging.dump");
  const Dump after = ReadDump(game.dir / "after.dump");
  EXPECT_EQ(dragging.Count(6, 6, 453, 6, 14), 448);
  EXPECT_EQ(dragging.Count(6, 453, 453, 453, 14), 448);
  EXPECT_EQ(dragging.Count(6, 6, 6, 453, 14), 448);
  EXPECT_EQ(dragging.Count(453, 6, 453, 453, 14), 448);
  EXPECT_EQ(dragging.Count(7, 7, 452, 452, 14), before.Count(7, 7, 452, 452, 14))
      << "the outline to (20, 20) is gone";
  int differing = 0;
  for (int y = 0; y <= 458; y++)
    for (int x = 0; x <= 458; x++) differing += after.At(x, y) != before.At(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_LT(before.Count(6, 6, 453, 6, 0) + before.Count(6, 6, 453, 6, 14), 448)
      << "the walls under the outline show in other colours";
  EXPECT_TRUE(SameLevel(Saved(game)[0], game.levels[0]));
}

// The fill takes the 4-connected cells of the clicked value; a diagonal neighbour or a
// cell of another value bounds it.
TEST(DrawingTools, FillPaintsTheConnectedAreaOfTheClickedValue) {
  std::vector<FixtureLevel> levels{RoomLevel(0)};
  FixtureLevel& level = levels[0];
  for (int x = 20; x <= 30; x++)
    for (int y = 20; y <= 30; y++) level.map[CellIndex(x, y)] = 3;
  for (int x = 22; x <= 28; x++)
    for (int y = 22; y <= 28; y++) level.map[CellIndex(x, y)] = 4;  // a hole in the area
  level.map[CellIndex(31, 31)] = 3;                                 // touches at a corner only
  Game game = MakeGame("fill", levels);
  RunResult run = RunGame(
      game, Pick(9) + Tool(Fill) + Click({20, 25}) + Click({25, 25}, "right") + "key F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  DecodedLevel saved = Saved(game)[0];
  for (int x = 0; x < 64; x++)
    for (int y = 0; y < 64; y++) {
      uint16_t before = level.map[CellIndex(x, y)];
      uint16_t expected = before;
      if (before == 3 && !(x == 31 && y == 31)) expected = 9;
      if (before == 4) expected = 0;  // the right button's value
      ASSERT_EQ(saved.map[CellIndex(x, y)], expected) << x << "," << y;
    }
}

// In OBJ mode every cell a tool touches follows the object placement rule: no object on a
// wall, a door or an empty map cell.
TEST(DrawingTools, EveryToolFollowsThePlacementRuleInObjMode) {
  std::vector<FixtureLevel> levels{RoomLevel(0)};
  FixtureLevel& level = levels[0];
  for (int x = 0; x < 64; x++)
    for (int y = 0; y < 64; y++) level.objects[CellIndex(x, y)] = 8;
  for (int x = 10; x <= 16; x++)
    for (int y = 10; y <= 16; y++) level.objects[CellIndex(x, y)] = 0;
  level.map[CellIndex(12, 10)] = 1;   // wall
  level.map[CellIndex(13, 13)] = 90;  // door
  level.map[CellIndex(16, 16)] = 0;   // no floor code
  level.map[CellIndex(11, 16)] = 106;
  struct Case {
    const char* what;
    std::string script;
    std::set<std::pair<int, int>> touched;
  } cases[] = {
      {"rectangle", Tool(Rectangle) + Drag({{10, 10}, {16, 16}}), {}},
      {"frame", Tool(Frame) + Drag({{10, 10}, {16, 16}}), {}},
      {"fill", Tool(Fill) + Click({14, 14}), {}},
      {"freehand", Tool(Freehand) + Drag({{10, 10}, {16, 16}}), {}},
  };
  for (int x = 10; x <= 16; x++)
    for (int y = 10; y <= 16; y++) {
      cases[0].touched.insert({x, y});
      cases[2].touched.insert({x, y});
      if (x == 10 || x == 16 || y == 10 || y == 16) cases[1].touched.insert({x, y});
    }
  for (int i = 10; i <= 16; i++) cases[3].touched.insert({i, i});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game = MakeGame("tools-obj", levels);
    RunResult run = RunGame(game, "key Space\n" + Pick(20) + c.script + "key F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    DecodedLevel saved = Saved(game)[0];
    EXPECT_EQ(saved.map, level.map);
    for (int x = 0; x < 64; x++)
      for (int y = 0; y < 64; y++) {
        const uint16_t m = level.map[CellIndex(x, y)];
        const bool allowed = m >= 106 && m <= 143;
        const uint16_t before = level.objects[CellIndex(x, y)];
        const uint16_t expected = c.touched.count({x, y}) && allowed ? 20 : before;
        ASSERT_EQ(saved.objects[CellIndex(x, y)], expected) << x << "," << y;
      }
  }
}

// clang-format off
// A move far across the map in one reading still leaves a line of cells without a gap,
// and a stroke that leaves the map and comes back goes on while the button is held.
TEST(DrawingTools, AFastFreehandStrokeLeavesNoGap) {
  Game game = MakeGame("stroke");
  const std::string script =
      Pick(5) + Tool(Freehand) +
      "move " + Cell({3, 5}) + "\n"
      "press left\n"
      "move " + Cell({60, 40}) + "\n"
      "move 600 300\n"  // off the map, over the legend
      "move " + Cell({60, 50}) + "\n"
      "release\n"
      "key F12\n";
  RunResult run = RunGame(game, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::set<std::pair<int, int>> painted = CellsHolding(Saved(game)[0].map, 5);
  // The first segment: one cell in every column from 3 to 60, each row one step at most
  // from the one before, from (3, 5) to (60, 40).
  std::map<int, std::vector<int>> rows;
  for (auto [x, y] : painted)
    if (y <= 40) rows[x].push_back(y);
  for (int x = 3; x <= 60; x++) {
    ASSERT_EQ(rows[x].size(), 1u) << "column " << x;
    if (x > 3) {
      EXPECT_LE(std::abs(rows[x][0] - rows[x - 1][0]), 1) << "column " << x;
    }
  }
  EXPECT_EQ(rows[3][0], 5);
  EXPECT_EQ(rows[60][0], 40);
  // Out to the right of the map and back in at (60, 50): the way out paints up to the
  // edge and the way back in is painted too, up to (60, 50).
  EXPECT_TRUE(painted.count({63, 40}));
  int backIn = 0;
  for (int y = 45; y <= 50; y++) backIn += static_cast<int>(painted.count({63, y}));
  EXPECT_EQ(backIn, 1);
  EXPECT_TRUE(painted.count({60, 50}));
}

TEST(DrawingTools, ShiftCtrlAndMiddleKeepTheirMeaningWithATool) {
  Game game = MakeGame("modifiers");
  const std::string script =
      Pick(5) + Tool(Rectangle) +
      "hold shift\n" + Click({10, 40}) + "free shift\n" +  // picks 108
      "hold ctrl\n" + Click({30, 40}) + "free ctrl\n" +    // the single-item view
      "dump filter.dump\n"
      "key Esc\n"
      "move " + Cell({2, 2}) + "\n"
      "press middle\n"
      "release\n"
      "dump obj.dump\n"
      "key Space\n" +
      Drag({{0, 0}, {2, 2}}) +  // the picked 108 over walls and floor
      "key F12\n";
  RunResult run = RunGame(game, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadDump(game.dir / "filter.dump").At(0, 0), 13);
  EXPECT_TRUE(TextAt(ReadDump(game.dir / "obj.dump"), 521, 319, "OBJ", 11));
  DecodedLevel level = Saved(game)[0];
  for (int x = 0; x <= 2; x++)
    for (int y = 0; y <= 2; y++) EXPECT_EQ(level.map[CellIndex(x, y)], 108) << x << "," << y;
  EXPECT_EQ(level.map[CellIndex(10, 40)], 108);
  EXPECT_EQ(level.map[CellIndex(30, 40)], 90);
}

// clang-format on

TEST(DrawingTools, TheToolStaysAcrossModesAndLevelsAndShowsItsName) {
  Game game = MakeGame("stays");
  const std::string script = "dump cell.dump\n" + Tool(Freehand) + "dump freehand.dump\n" +
                             "key Space\nkey Space\nkey PgUp\nkey g\n" + Pick(0) +
                             "dump level1.dump\n" + Pick(5) + Drag({{10, 10}, {10, 14}}) +
                             "key g\n" + CtrlD + CtrlF + "key Space\n" +  // nothing in LVL mode
                             Drag({{20, 10}, {22, 10}, {22, 14}}) + Tool(4) +
                             "dump back.dump\nkey F12\n";
  RunResult run = RunGame(game, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(TextAt(ReadDump(game.dir / "freehand.dump"), 556, 458, "Freehand", 14));
  EXPECT_TRUE(TextAt(ReadDump(game.dir / "level1.dump"), 556, 458, "Freehand", 14));
  EXPECT_EQ(ReadDump(game.dir / "cell.dump").Count(556, 458, 637, 465, 0), 82 * 8);
  EXPECT_EQ(ReadDump(game.dir / "back.dump").Count(556, 458, 637, 465, 0), 82 * 8);
  DecodedLevel level = Saved(game)[0];
  std::set<std::pair<int, int>> stroked{{20, 10}, {21, 10}};
  for (int y = 10; y <= 14; y++) {
    stroked.insert({10, y});
    stroked.insert({22, y});
  }
  EXPECT_EQ(CellsHolding(level.map, 5), stroked) << "two Freehand strokes";
  EXPECT_EQ(level.map[CellIndex(5, 5)], 0) << "Ctrl+F acted in LVL mode";
}

// The Cell tool's screen is the screen of the editor without the tools: the Ctrl keys
// leave no trace once the tool is Cell again.
TEST(DrawingTools, TheCellToolScreenIsByteForByteTheOldOne) {
  Game game = MakeGame("cellscreen");
  RunResult run = RunGame(game, "dump before.dump\n" + Tool(5) + "dump after.dump\nkey F11\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Dump before = ReadDump(game.dir / "before.dump");
  EXPECT_EQ(before.pixels, ReadDump(game.dir / "after.dump").pixels);
  EXPECT_EQ(before.Count(556, 458, 637, 465, 0), 82 * 8);
}

namespace {

// Walls around the map's edge (rows 1 and 63, columns 1 and 63; row 0 and column 0 stay
// empty: row 0 and the top of column 0 are exempt), a wall with a door between the rooms
// A (x 2-29) and B, and a wall without a door between B (y 2-39) and C (y 41-62).
FixtureLevel AreasLevel() {
  FixtureLevel level;
  level.name = "Areas";
  for (int i = 0; i < 64; i++) {
    level.map[CellIndex(i, 1)] = level.map[CellIndex(i, 63)] = 1;
    level.map[CellIndex(1, i)] = level.map[CellIndex(63, i)] = 2;
    level.map[CellIndex(30, i)] = 3;
  }
  for (int x = 31; x < 63; x++) level.map[CellIndex(x, 40)] = 4;
  level.map[CellIndex(1, 0)] = level.map[CellIndex(63, 0)] = level.map[CellIndex(30, 0)] = 0;
  level.map[CellIndex(30, 20)] = 90;  // the door between A and B
  level.map[CellIndex(5, 5)] = level.map[CellIndex(6, 5)] = level.map[CellIndex(7, 5)] = 112;
  level.map[CellIndex(3, 30)] = 111;   // A already holds codes, mostly 112
  level.map[CellIndex(40, 10)] = 106;  // an ambush spot in B
  level.objects[CellIndex(10, 10)] = 19;
  return level;
}

}  // namespace

TEST(FloorCodes, EveryAreaGetsTheCodeItHoldsOrANewOne) {
  std::vector<FixtureLevel> levels{AreasLevel()};
  Game game = MakeGame("codes", levels);
  RunResult run = RunGame(game, CtrlF + "dump coded.dump\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const FixtureLevel& before = levels[0];
  DecodedLevel after = Saved(game)[0];
  EXPECT_EQ(after.objects, before.objects);
  for (int x = 0; x < 64; x++)
    for (int y = 0; y < 64; y++) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const uint16_t was = before.map[CellIndex(x, y)], is = after.map[CellIndex(x, y)];
      if (was != 0 || y == 0 || (x == 0 && y <= 8)) {
        ASSERT_EQ(is, was);
      } else if (x == 0) {
        ASSERT_EQ(is, 107);  // column 0 below the exempt cells: the first area, a new code
      } else if (x < 30) {
        ASSERT_EQ(is, 112);  // A keeps its most frequent code
      } else if (y < 40) {
        ASSERT_EQ(is, 108);  // B: the lowest code no area uses
      } else {
        ASSERT_EQ(is, 109);  // C: the next one
      }
    }
  int filled = 0;
  for (int i = 0; i < PlaneCells; i++) filled += before.map[i] == 0 && after.map[i] != 0;
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "coded.dump"),
                           "Floor codes: " + std::to_string(filled) + " cells"));
}

TEST(FloorCodes, SaysSoWhenTheCodesRunOut) {
  // 31 x 31 pockets of one empty cell each between walls, one of them holding code 120.
  FixtureLevel level;
  level.name = "Pockets";
  level.map.fill(1);
  for (int x = 2; x <= 62; x += 2)
    for (int y = 2; y <= 62; y += 2) level.map[CellIndex(x, y)] = 0;
  level.map[CellIndex(2, 2)] = 120;
  Game game = MakeGame("runout", {level});
  RunResult run = RunGame(game, CtrlF + "dump out.dump\n" + CtrlF + "dump again.dump\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  DecodedLevel after = Saved(game)[0];
  std::map<uint16_t, int> uses;
  int empty = 0;
  for (int x = 2; x <= 62; x += 2)
    for (int y = 2; y <= 62; y += 2) {
      const uint16_t v = after.map[CellIndex(x, y)];
      if (v == 0)
        empty++;
      else
        uses[v]++;
    }
  EXPECT_EQ(uses.size(), 37u);
  for (auto [code, count] : uses) {
    EXPECT_GE(code, 107);
    EXPECT_LE(code, 143);
    EXPECT_EQ(count, 1) << code;
  }
  EXPECT_EQ(empty, 31 * 31 - 37);
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "out.dump"),
                           "No codes left: " + std::to_string(empty) + " areas"));
  EXPECT_TRUE(MessageShown(ReadDump(game.dir / "again.dump"),
                           "No codes left: " + std::to_string(empty) + " areas"));
}

// The released map sets, as released and with floor codes taken out (every other code
// cell, or all of them). Nothing that was not empty changes (walls, doors, ambush spots,
// codes, objects); each area ends with one code; an empty cell is left only once all 37
// codes are in use; and a cell that does not get its released code back gets a code the
// level did not hold, because its area had lost all its codes.
TEST(FloorCodes, TheReleasedSetsGetACodeInEveryArea) {
  const fs::path gameData = TILERIX_GAMEDATA_DIR;
  const fs::path defines = fs::path(TILERIX_SOURCE_DIR) / "defines";
  struct Set {
    const char* folder;
    const char* ext;
    const char* defines;
    int levels;
  } sets[] = {{"wl1-v14", ".WL1", "wl1", 10}, {"sdm-v10", ".SDM", "sdm", 2}};
  auto isCode = [](uint16_t v) { return v >= 107 && v <= 143; };
  for (const Set& set : sets) {
    if (!fs::exists(gameData / set.folder)) GTEST_SKIP() << "no released map sets";
    for (int strip : {0, 1, 2}) {  // none, every other code cell, every code cell
      SCOPED_TRACE(std::string(set.folder) + " stripped " + std::to_string(strip));
      fs::path original = MakeTestDirectory(std::string("released-") + set.folder);
      for (const auto& entry : fs::directory_iterator(gameData / set.folder)) {
        std::string name = entry.path().filename().string();
        std::string stem = name.substr(0, name.find('.'));
        for (char& ch : stem) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        fs::copy_file(entry.path(), original / (stem + set.ext));
      }
      const std::vector<DecodedLevel> released =
          ReadGame(original, Layout::V11, set.ext, set.levels);
      std::vector<FixtureLevel> stripped;
      for (const DecodedLevel& level : released) {
        FixtureLevel fixture{level.map, level.objects, {}, Visible(level.name)};
        for (int i = 0; i < PlaneCells; i++) {
          const bool chosen = strip == 2 || (strip == 1 && (i / 64 + i % 64) % 2 == 0);
          if (isCode(fixture.map[i]) && chosen) fixture.map[i] = 0;
        }
        stripped.push_back(fixture);
      }
      fs::path dir = MakeTestDirectory(std::string("codes-") + set.folder);
      WriteGame(dir, Layout::V11, set.ext, stripped);
      for (const auto& entry : fs::directory_iterator(defines / set.defines))
        fs::copy_file(entry.path(), dir / entry.path().filename());
      std::string script = "key Enter\n";
      for (int n = 0; n < set.levels; n++) script += CtrlF + "key PgUp\n";
      RunResult run = RunPlayer(dir, script + "key F12\n");
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const std::vector<DecodedLevel> after = ReadGame(dir, Layout::V11, set.ext, set.levels);
      for (int n = 0; n < set.levels; n++) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        EXPECT_EQ(after[n].objects, released[n].objects);
        if (strip == 0) {
          EXPECT_EQ(after[n].map, released[n].map);
        }
        std::set<uint16_t> heldBefore, heldAfter;
        for (uint16_t v : stripped[n].map)
          if (isCode(v)) heldBefore.insert(v);
        for (uint16_t v : after[n].map)
          if (isCode(v)) heldAfter.insert(v);
        int leftEmpty = 0;
        for (int x = 0; x < 64; x++)
          for (int y = 0; y < 64; y++) {
            const int i = CellIndex(x, y);
            const uint16_t was = stripped[n].map[i], is = after[n].map[i];
            const bool exempt = y == 0 || (x == 0 && y <= 8);
            if (was != 0 || exempt) {
              ASSERT_EQ(is, was) << x << "," << y;
            } else if (is == 0) {
              leftEmpty++;
            } else {
              ASSERT_TRUE(isCode(is)) << x << "," << y << " holds " << is;
              if (is != released[n].map[i]) {
                ASSERT_EQ(heldBefore.count(is), 0u) << x << "," << y << " took a code in use";
              }
            }
          }
        if (leftEmpty > 0) {
          EXPECT_EQ(heldAfter.size(), 37u) << leftEmpty << " cells left empty";
        }
        if (strip == 1) {
          EXPECT_EQ(leftEmpty, 0);
        }
        // One code an area: no two open 4-neighbours hold different codes.
        for (int x = 0; x < 64; x++)
          for (int y = 1; y < 64; y++) {
            const uint16_t here = after[n].map[CellIndex(x, y)];
            if (!isCode(here)) continue;
            for (XY next : {XY{x + 1, y}, XY{x, y + 1}}) {
              if (next.x > 63 || next.y > 63) continue;
              const uint16_t there = after[n].map[CellIndex(next.x, next.y)];
              if (isCode(there)) {
                ASSERT_EQ(here, there) << x << "," << y;
              }
            }
          }
      }
    }
  }
}
