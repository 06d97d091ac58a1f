// The game's limits and faults on crafted levels: one level a finding, with its
// severity, count and cells; each limit at the limit and one past it; the games'
// differences; and the report lines and JSON built from the findings.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "cli/CheckReport.h"
#include "cli/GameLimits.h"
#include "gamedata/Defines.h"

namespace {

// A playable level: walls (1) everywhere, one room of floor code 108 over cells 2..40,
// the start facing north at (5,5) and an exit trigger at (30,30).
struct Level {
  TilePlane map{};
  TilePlane objects{};
  uint16_t width = 64, height = 64;
  Level() {
    map.fill(1);
    for (int x = 2; x <= 40; ++x)
      for (int y = 2; y <= 40; ++y) map[CellIndex(x, y)] = 108;
    objects[CellIndex(5, 5)] = 19;
    objects[CellIndex(30, 30)] = 99;
  }
  void Map(int x, int y, uint16_t v) { map[CellIndex(x, y)] = v; }
  void Obj(int x, int y, uint16_t v) { objects[CellIndex(x, y)] = v; }
  // n objects of value v on room cells from (2, 10) on, row by row, away from the start.
  void Objects(int n, uint16_t v) {
    for (int i = 0; i < n; ++i) Obj(2 + i % 39, 10 + i / 39, v);
  }
  // n horizontal doors (91), each between two walls, in the wall rows below the room.
  void Doors(int n) {
    for (int i = 0; i < n; ++i) Map(2 + 2 * (i % 30), 44 + 2 * (i / 30), 91);
  }
};

LevelCheck Check(const Level& l, bool spear = false) {
  return CheckGameLimits(l.map, l.objects, l.width, l.height, spear, false);
}

using Cells = std::vector<std::pair<int, int>>;

Cells CellsOf(const Finding& f) {
  Cells cells;
  for (const FindingCell& c : f.cells) cells.push_back({c.x, c.y});
  return cells;
}

const Finding* Find(const LevelCheck& c, const std::string& rule) {
  for (const Finding& f : c.findings)
    if (f.rule == rule) return &f;
  return nullptr;
}

std::string Rules(const LevelCheck& c) {
  std::string rules;
  for (const Finding& f : c.findings) rules += f.rule + " ";
  return rules;
}

TEST(GameLimits, PlayableLevelHasNoFinding) {
  const LevelCheck c = Check(Level{});
  EXPECT_TRUE(c.findings.empty()) << Rules(c);
  EXPECT_FALSE(c.Quits());
  EXPECT_EQ(c.counts.statics, 0);
  EXPECT_EQ(c.counts.actors, 1);  // the player's slot
  EXPECT_EQ(c.counts.doors, 0);
}

// One crafted level for each finding: the only finding it gives, its severity, its
// count and its cells.
TEST(GameLimits, EachFaultGivesItsFinding) {
  struct Case {
    const char* name;
    std::function<void(Level&)> craft;
    const char* rule;
    FindingSeverity severity;
    int count;
    Cells cells;  // empty: not compared beyond the count
  };
  const Case cases[] = {
      {"statics past the limit",
       [](Level& l) { l.Objects(400, 24); },
       "statics",
       FindingSeverity::Error,
       400,
       {}},
      {"actors past the limit",
       [](Level& l) { l.Objects(150, 108); },
       "actors",
       FindingSeverity::Error,
       151,
       {}},
      {"doors past the limit",
       [](Level& l) { l.Doors(65); },
       "doors",
       FindingSeverity::Error,
       65,
       {}},
      {"narrow map", [](Level& l) { l.width = 32; }, "size", FindingSeverity::Error, 0, {}},
      {"no start", [](Level& l) { l.Obj(5, 5, 0); }, "no-start", FindingSeverity::Warning, 0, {}},
      {"two starts",
       [](Level& l) { l.Obj(7, 3, 22); },
       "starts",
       FindingSeverity::Warning,
       2,
       {{7, 3}, {5, 5}}},
      {"zeros in a room",
       [](Level& l) {
         l.Map(12, 13, 0);
         l.Map(12, 14, 0);
         l.Map(13, 13, 0);
       },
       "zero-cells",
       FindingSeverity::Warning,
       3,
       {{12, 13}, {13, 13}, {12, 14}}},
      {"floor past the areas",
       [](Level& l) { l.Map(20, 21, 144); },
       "past-areas",
       FindingSeverity::Warning,
       1,
       {{20, 21}}},
      {"object in a wall",
       [](Level& l) { l.Obj(50, 50, 31); },
       "in-wall",
       FindingSeverity::Warning,
       1,
       {{50, 50}}},
      {"guard in a wall",
       [](Level& l) { l.Obj(0, 63, 108); },
       "in-wall",
       FindingSeverity::Warning,
       1,
       {{0, 63}}},
      {"door in a room",
       [](Level& l) { l.Map(10, 10, 90); },
       "door-sides",
       FindingSeverity::Warning,
       1,
       {{10, 10}}},
      {"door turned across its walls",
       [](Level& l) {
         l.Map(41, 20, 91);  // in the room's east wall: floor left, wall right
       },
       "door-sides",
       FindingSeverity::Warning,
       1,
       {{41, 20}}},
      {"exit walled off",
       [](Level& l) {
         l.Obj(30, 30, 0);
         l.Map(50, 50, 108);
         l.Obj(50, 50, 99);
       },
       "exit-unreachable",
       FindingSeverity::Warning,
       1,
       {{50, 50}}},
      {"elevator behind a wall",
       [](Level& l) {
         l.Obj(30, 30, 0);
         l.Map(50, 50, 108);
         l.Map(51, 50, 21);
       },
       "exit-unreachable",
       FindingSeverity::Warning,
       1,
       {{51, 50}}},
      {"no exit", [](Level& l) { l.Obj(30, 30, 0); }, "no-exit", FindingSeverity::Warning, 0, {}},
      {"elevator switch facing north only",
       [](Level& l) {
         l.Obj(30, 30, 0);
         l.Map(20, 41, 21);  // under the room: open to the north alone
       },
       "no-exit",
       FindingSeverity::Warning,
       1,
       {{20, 41}}},
      {"static value past the table",
       [](Level& l) { l.Obj(8, 8, 73); },
       "past-statics",
       FindingSeverity::Warning,
       1,
       {{8, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    c.craft(level);
    const LevelCheck check = Check(level);
    ASSERT_EQ(check.findings.size(), 1u) << Rules(check);
    const Finding& f = check.findings[0];
    EXPECT_EQ(f.rule, c.rule);
    EXPECT_EQ(f.severity, c.severity);
    EXPECT_EQ(f.count, c.count);
    if (!c.cells.empty()) {
      EXPECT_EQ(CellsOf(f), c.cells);
    }
    EXPECT_EQ(check.Quits(), c.severity == FindingSeverity::Error);
  }
}

TEST(GameLimits, EachLimitHoldsAtTheLimitAndQuitsOnePast) {
  struct Case {
    const char* rule;
    std::function<void(Level&, int)> fill;
    int atLimit;  // the most the game takes
    std::function<int(const LimitCounts&)> count;
  };
  const Case cases[] = {
      {"statics", [](Level& l, int n) { l.Objects(n, 24); }, 399,
       [](const LimitCounts& c) { return c.statics; }},
      // 149 guards and the player fill the 150 slots.
      {"actors", [](Level& l, int n) { l.Objects(n, 108); }, 149,
       [](const LimitCounts& c) { return c.actors - 1; }},
      {"doors", [](Level& l, int n) { l.Doors(n); }, 64,
       [](const LimitCounts& c) { return c.doors; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Level at, past;
    c.fill(at, c.atLimit);
    c.fill(past, c.atLimit + 1);
    const LevelCheck held = Check(at), quits = Check(past);
    EXPECT_EQ(c.count(held.counts), c.atLimit);
    EXPECT_FALSE(held.Quits()) << Rules(held);
    EXPECT_EQ(Find(held, c.rule), nullptr);
    ASSERT_NE(Find(quits, c.rule), nullptr) << Rules(quits);
    EXPECT_TRUE(quits.Quits());
  }
}

TEST(GameLimits, ActorsAreCountedAtTheHardestSkillWithTheirOwnValues) {
  // Easy, medium and hard guards, a dead guard, mutants of each skill, a ghost.
  Level wolf;
  const uint16_t actors[] = {108, 147, 183, 124, 216, 234, 259, 224, 214};
  for (int i = 0; i < 9; ++i) wolf.Obj(10 + i, 20, actors[i]);
  // Not actors: turning points, a pushwall marker, values between the tiers.
  const uint16_t others[] = {90, 98, 142, 228, 260};
  for (int i = 0; i < 5; ++i) wolf.Obj(10 + i, 22, others[i]);
  EXPECT_EQ(Check(wolf).counts.actors, 1 + 9);
  // In Spear of Destiny 106, 107, 125, 142, 143 and 161 are its bosses; the ghosts,
  // Hans and the Wolfenstein bosses are not there.
  Level spear;
  const uint16_t spearBosses[] = {106, 107, 125, 142, 143, 161, 224, 214};
  for (int i = 0; i < 8; ++i) spear.Obj(10 + i, 20, spearBosses[i]);
  EXPECT_EQ(Check(spear, true).counts.actors, 1 + 6);
  EXPECT_EQ(Check(spear, false).counts.actors, 1 + 2);
}

TEST(GameLimits, SpearOfDestinyDifferences) {
  // The Spear ends the level in Spear of Destiny; in Wolfenstein 3D value 74 reads past
  // the static table and is no exit.
  Level level;
  level.Obj(30, 30, 0);
  level.Obj(12, 12, 74);
  const LevelCheck spear = Check(level, true), wolf = Check(level, false);
  EXPECT_TRUE(spear.findings.empty()) << Rules(spear);
  EXPECT_NE(Find(wolf, "no-exit"), nullptr) << Rules(wolf);
  EXPECT_NE(Find(wolf, "past-statics"), nullptr) << Rules(wolf);
}

TEST(GameLimits, ExitsOfEachGame) {
  struct Case {
    uint16_t object;
    bool spear;
    const char* rules;  // the findings of a level with this object as its only exit
  };
  const Case cases[] = {
      {99, false, ""},
      {196, false, ""},          // Schabbs: his death cam ends the level
      {178, false, ""},          // Hitler
      {214, false, "no-exit "},  // Hans drops a key and ends nothing
      {74, true, ""},            // the Spear
      {107, true, ""},           // the Angel of Death
      {99, true, "spear-exit-trigger no-exit "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.object) + (c.spear ? " in Spear" : ""));
    Level level;
    level.Obj(30, 30, c.object);
    EXPECT_EQ(Rules(Check(level, c.spear)), c.rules);
  }
}

TEST(GameLimits, ExitsAreReachedThroughDoorsPushwallsAndAmbushFloor) {
  // The exit in a closet east of the room: wall, door, ambush floor, pushwall, floor.
  Level level;
  level.Obj(30, 30, 0);
  level.Map(41, 20, 90);   // vertical door in the east wall, walls above and below
  level.Map(42, 20, 106);  // ambush marker
  level.Obj(43, 20, 98);   // pushwall in the wall
  level.Map(44, 20, 108);
  level.Obj(44, 20, 99);
  EXPECT_TRUE(Check(level).findings.empty()) << Rules(Check(level));
  level.Obj(43, 20, 0);  // without the pushwall the closet is shut
  ASSERT_NE(Find(Check(level), "exit-unreachable"), nullptr);
  // The elevator switch is worked from the east or west only.
  Level elevator;
  elevator.Obj(30, 30, 0);
  elevator.Map(41, 20, 21);
  EXPECT_TRUE(Check(elevator).findings.empty()) << Rules(Check(elevator));
}

TEST(GameLimits, EmptyAndAbsentLevelsHaveOneFindingEach) {
  const TilePlane empty{};
  const LevelCheck c = CheckGameLimits(empty, empty, 64, 64, false, false);
  EXPECT_EQ(Rules(c), "empty ");
  EXPECT_FALSE(c.Quits());
  EXPECT_FALSE(c.mapCheck.Passed());
  const Finding absent = AbsentLevelFinding(0xFFFFFFFF);
  EXPECT_EQ(absent.severity, FindingSeverity::Error);
  EXPECT_NE(absent.what.find("\"CA_CacheMap: Tried to load a non existent map!\""),
            std::string::npos);
  EXPECT_NE(AbsentLevelFinding(0).what.find("directory entry 0"), std::string::npos);
}

TEST(GameLimits, DefineFileNamesNameTheItemsWhenLoaded) {
  Level level;
  level.Obj(50, 50, 31);
  level.Map(20, 21, 150);
  ObjectDefines[31].ItemName = "Tree";
  MapDefines[150].ItemName = "Odd floor";
  const LevelCheck named = CheckGameLimits(level.map, level.objects, 64, 64, false, true);
  ASSERT_NE(Find(named, "in-wall"), nullptr);
  EXPECT_EQ(Find(named, "in-wall")->what, "object 31 (Tree) stands in a wall");
  EXPECT_EQ(Find(named, "past-areas")->what.substr(0, 27), "map value 150 (Odd floor) p");
  EXPECT_EQ(Find(Check(level), "in-wall")->what, "object 31 stands in a wall");
  ObjectDefines[31] = {};
  MapDefines[150] = {};
}

TEST(GameLimits, ZeroCellsAreGroupedByTheirArea) {
  Level level;
  level.Map(3, 0, 0);  // exempt: row 0
  level.Map(0, 8, 0);  // exempt: column 0, rows 1-8
  level.Map(10, 10, 0);
  level.Map(50, 50, 0);  // between walls
  level.Map(0, 9, 0);    // the first cell of column 0 that is not exempt
  const LevelCheck c = Check(level);
  std::vector<std::string> words;
  for (const Finding& f : c.findings) {
    ASSERT_EQ(f.rule, "zero-cells");
    words.push_back(f.what.substr(0, f.what.find(':')) + " " + std::to_string(f.count));
  }
  const std::vector<std::string> expected = {"map value 0 enclosed by walls 1",
                                             "map value 0 in the area of floor code 108 1",
                                             "map value 0 enclosed by walls 1"};
  EXPECT_EQ(words, expected);
  // The map check's floor row fails on the same level.
  EXPECT_FALSE(c.mapCheck.FloorCodesGood);
}

// The check gathers the map check on its own visits to the cells; the rows must be the
// editor's for the same level, whatever the cells hold.
TEST(GameLimits, MapCheckIsTheEditorsOnTheSameLevel) {
  struct Case {
    const char* what;
    uint16_t map, object;  // put at (20, 20) of the playable level
  };
  const Case cases[] = {
      {"door", 90, 0},
      {"door value past the game's doors", 105, 0},
      {"wall past the door values", 106, 0},
      {"door by its low byte", 256 + 90, 0},
      {"door by its low byte, the last", 0xFF00 + 105, 0},
      {"no door by its low byte", 256 + 89, 0},
      {"switch", 21, 0},
      {"no switch above 255", 256 + 21, 0},
      {"empty cell", 0, 0},
      {"enemy on a wall", 1, 108},
      {"sprite past 255", 108, 300},
      {"secret", 108, 98},
      {"treasure", 108, 52},
      {"start by its low byte", 108, 256 + 19},
      {"exit object", 108, 100},
      {"highest values", 0xFFFF, 0xFFFF},
  };
  for (const Case& c : cases) {
    Level level;
    level.Map(20, 20, c.map);
    level.Obj(20, 20, c.object);
    level.Map(0, 5, 0);  // an exempt empty cell
    const MapCheckResults editor = CheckLevel(level.map, level.objects);
    const MapCheckResults check = Check(level).mapCheck;
    EXPECT_EQ(check.DoorCount, editor.DoorCount) << c.what;
    EXPECT_EQ(check.EnemyCount, editor.EnemyCount) << c.what;
    EXPECT_EQ(check.SpriteCount, editor.SpriteCount) << c.what;
    EXPECT_EQ(check.StartFound, editor.StartFound) << c.what;
    EXPECT_EQ(check.ExitFound, editor.ExitFound) << c.what;
    EXPECT_EQ(check.TreasureFound, editor.TreasureFound) << c.what;
    EXPECT_EQ(check.SecretFound, editor.SecretFound) << c.what;
    EXPECT_EQ(check.FloorCodesGood, editor.FloorCodesGood) << c.what;
  }
}

TEST(GameLimits, ReportLinesAndJsonCarryTheSameFindings) {
  Level level;
  level.Doors(65);
  level.Obj(5, 5, 0);
  CheckedLevel checked{3, "Wolf1 \"Map\" 3", 64, 64, Check(level)};
  const std::string line = FindingLine("maps/GAMEMAPS.WL6", 3, *Find(checked.check, "no-start"));
  EXPECT_EQ(line,
            "maps/GAMEMAPS.WL6:3: warning: no player start: the game puts the player nowhere on "
            "this level\n");
  const std::string doors = FindingLine("g", 3, *Find(checked.check, "doors"));
  EXPECT_EQ(doors.rfind("g:3: error: too many doors: the game holds 64 and quits with \"64+ doors "
                        "on level!\" (65; cells 2,44 4,44 6,44 ",
                        0),
            0u)
      << doors;
  EXPECT_NE(doors.find(" 60,46 2,48 4,48 6,48 8,48 10,48)\n"), std::string::npos) << doors;

  const std::string text = LevelLines("g", checked, false);
  EXPECT_NE(text.find("g:3: note: map check: Start Position -> FAILED - No Start Position\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("g:3: note: map check: FAILED\n"), std::string::npos);
  EXPECT_EQ(LevelLines("g", checked, true).find("note:"), std::string::npos);

  const auto json = nlohmann::json::parse(ReportJson("g", "1.1 <-> maphead.WL6", {checked}));
  const auto& l = json["levels"][0];
  EXPECT_EQ(l["level"], 3);
  EXPECT_EQ(l["name"], "Wolf1 \"Map\" 3");
  EXPECT_EQ(l["quits"], true);
  EXPECT_EQ(l["mapCheck"]["verdict"], "FAILED");
  ASSERT_EQ(l["mapCheck"]["rows"].size(), 8u);
  EXPECT_EQ(l["mapCheck"]["rows"][6]["label"], "Start Position");
  EXPECT_EQ(l["mapCheck"]["rows"][6]["text"], "FAILED - No Start Position");
  EXPECT_EQ(l["counts"]["doors"], 65);
  ASSERT_EQ(l["findings"].size(), checked.check.findings.size());
  for (size_t i = 0; i < checked.check.findings.size(); ++i) {
    const Finding& f = checked.check.findings[i];
    EXPECT_EQ(l["findings"][i]["rule"], f.rule);
    EXPECT_EQ(l["findings"][i]["what"], f.what);
    EXPECT_EQ(l["findings"][i]["count"], f.count);
    ASSERT_EQ(l["findings"][i]["cells"].size(), f.cells.size());
    for (size_t k = 0; k < f.cells.size(); ++k) {
      EXPECT_EQ(l["findings"][i]["cells"][k][0], f.cells[k].x);
      EXPECT_EQ(l["findings"][i]["cells"][k][1], f.cells[k].y);
    }
  }
  EXPECT_EQ(json["summary"]["quitting"], 1);
  EXPECT_EQ(json["summary"]["errors"], 1);
}

TEST(GameLimits, JsonStringsEscapeQuotesControlsAndKeepUtf8) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01\x7f"), "\"a\\\"b\\\\c\\n\\u0001\\u007f\"");
  EXPECT_EQ(nlohmann::json::parse(JsonString("Sch\xC3\xA4"
                                             "del \xE2\x96\xB6")),
            "Sch\xC3\xA4"
            "del \xE2\x96\xB6");
}

}  // namespace
