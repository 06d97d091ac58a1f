// A level designer's journey end to end: a level built from a cleared one on the demo
// game, saved, written to a floor file and copied into the next level.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SessionHarness.h"

using namespace session;

namespace {

std::string Click(int cx, int cy, const std::string& button = "left") {
  return "click " + std::to_string(9 + 7 * cx) + " " + std::to_string(9 + 7 * cy) + " " + button +
         "\n";
}

}  // namespace

TEST(LevelBuilding, DesignerBuildsALevelFromAClearedOne) {
  std::string generator = TILERIX_DEMOGEN;
  if (generator.empty()) GTEST_SKIP() << "the demo generator is not built";
  fs::path dir = MakeTestDirectory("level-build");
  ASSERT_EQ(std::system(("'" + generator + "' '" + dir.string() + "' > /dev/null").c_str()), 0);
  fs::rename(dir / "MAPHEAD.WL1", dir / "maphead.WL1");
  fs::rename(dir / "GAMEMAPS.WL1", dir / "gamemaps.WL1");
  std::vector<DecodedLevel> before = ReadGame(dir, Layout::V11, ".WL1", 10);

  // Level 2 cleared with "Empty" (last row of the map list's last page), then a room of
  // grey brick with a vertical door on its east side and floor code 108 inside and out.
  std::string script = "key Enter\nkey PgUp\nkey End\n" + ClickRow(21) + "key F5\nkey y\n";
  script += "key Home\n" + ClickRow(0);
  for (int i = 10; i <= 20; i++)
    script += Click(i, 10) + Click(i, 20) + Click(10, i) + Click(20, i);
  script += "key Down\nkey Down\n" + ClickRow(5, "right") + Click(20, 15, "right");
  script += ClickRow(19);
  for (int x = 11; x <= 19; x++)
    for (int y = 11; y <= 19; y++) script += Click(x, y);
  script += Click(21, 15);
  // Objects: a start, two level-1 guards, one refused on an empty cell, and a cross.
  script += "key Space\n" + ClickRow(1) + Click(12, 12) + "key Down\nkey Down\n" + ClickRow(20) +
            Click(15, 15) + Click(17, 17) + Click(5, 5) + "key Home\n" + ClickRow(15) +
            Click(13, 18);
  // Shift picks the start back into the left button; it paints a second start.
  script += "hold shift\n" + Click(12, 12) + "free shift\n" + Click(14, 12);
  script += "key n\n";
  for (int i = 0; i < 16; i++) script += "key Backspace\n";
  script += "type MyRoom\nkey Enter\nkey F2\ntype ROOM\nkey Enter\nkey Space\n";
  script += "key PgUp\nkey F3\ntype room\nkey Enter\nkey Space\nkey F8\nkey F12\n";
  RunResult run = RunPlayer(dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

  std::vector<DecodedLevel> after = ReadGame(dir, Layout::V11, ".WL1", 10);
  const DecodedLevel& room = after[1];
  EXPECT_EQ(room.name, std::string("MyRoom") + std::string(10, '\0'));
  for (int i = 0; i < 64; i++) {
    EXPECT_EQ(room.map[CellIndex(i, 0)], 1);
    EXPECT_EQ(room.map[CellIndex(0, i)], 1);
    EXPECT_EQ(room.map[CellIndex(i, 63)], 1);
    EXPECT_EQ(room.map[CellIndex(63, i)], 1);
  }
  EXPECT_EQ(room.map[CellIndex(10, 10)], 1);
  EXPECT_EQ(room.map[CellIndex(15, 20)], 1);
  EXPECT_EQ(room.map[CellIndex(20, 15)], 0x5A);
  EXPECT_EQ(room.map[CellIndex(15, 15)], 0x6C);
  EXPECT_EQ(room.map[CellIndex(21, 15)], 0x6C);
  EXPECT_EQ(room.map[CellIndex(30, 30)], 0);
  EXPECT_EQ(room.objects[CellIndex(12, 12)], 0x13);
  EXPECT_EQ(room.objects[CellIndex(14, 12)], 0x13);
  EXPECT_EQ(room.objects[CellIndex(15, 15)], 0x6C);
  EXPECT_EQ(room.objects[CellIndex(17, 17)], 0x6C);
  EXPECT_EQ(room.objects[CellIndex(13, 18)], 0x34);
  EXPECT_EQ(room.objects[CellIndex(5, 5)], 0);
  int placed = 0;
  for (uint16_t v : room.objects) placed += v != 0;
  EXPECT_EQ(placed, 5);

  // The floor file holds the room raw, column by column; level 3 became its copy and kept
  // its own name; the levels never touched read as before.
  std::vector<uint8_t> floor = ReadBytes(dir / "ROOM.FLR");
  ASSERT_EQ(floor.size(), 16384u);
  for (int k = 0; k < 4096; k++) {
    ASSERT_EQ(floor[2 * k] | (floor[2 * k + 1] << 8), room.map[k]);
    ASSERT_EQ(floor[8192 + 2 * k] | (floor[8192 + 2 * k + 1] << 8), room.objects[k]);
  }
  EXPECT_EQ(after[2].map, room.map);
  EXPECT_EQ(after[2].objects, room.objects);
  EXPECT_EQ(after[2].name, before[2].name);
  for (int n : {0, 3, 4, 5, 6, 7, 8, 9}) {
    EXPECT_EQ(after[n].map, before[n].map);
    EXPECT_EQ(after[n].objects, before[n].objects);
    EXPECT_EQ(after[n].name, before[n].name);
  }

  // A second run shows the new name and, saving again, keeps every level as it was.
  run = RunPlayer(dir, "key Enter\nkey PgUp\ndump room.dump\nkey PgUp\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(TextAt(ReadDump(dir / "room.dump"), 509, 357, "MyRoom", 14));
  ExpectSameLevels(ReadGame(dir, Layout::V11, ".WL1", 10), after);
}
