// The demo game: the generator's set opens in the player, every level reads, and the
// map check gives each level its designed verdict.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SessionHarness.h"

using namespace session;

TEST(Demo, EveryLevelOpensWithItsDesignedVerdict) {
  std::string generator = TILERIX_DEMOGEN;
  if (generator.empty()) GTEST_SKIP() << "the demo generator is not built";
  fs::path dir = MakeTestDirectory("demo");
  ASSERT_EQ(std::system(("'" + generator + "' '" + dir.string() + "' > /dev/null").c_str()), 0);

  std::string script = "key Enter\nmove 300 470\n";
  for (int level = 1; level <= 10; level++)
    script += "key c\ndump check" + std::to_string(level) + ".dump\nkey Esc\nkey PgUp\n";
  RunResult run = RunPlayer(dir, script + "key F11\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Found Game Version: 1.1 <-> maphead.WL1"), std::string::npos) << run.out;

  // Levels 6 (no start), 7 (no exit) and 8 (too many doors) are made to fail.
  for (int level = 1; level <= 10; level++) {
    SCOPED_TRACE("level " + std::to_string(level));
    Dump d = ReadDump(dir / ("check" + std::to_string(level) + ".dump"));
    bool fails = level >= 6 && level <= 8;
    EXPECT_TRUE(TextAt(d, 7 * 3 + 6, 10 * 16 + 6, fails ? "FAILED" : "PASSED", fails ? 12 : 10));
  }
  Dump six = ReadDump(dir / "check6.dump");
  EXPECT_TRUE(TextAt(six, 7 * 25 + 6, 10 * 12 + 6, "FAILED - No Start Position", 12));
  Dump seven = ReadDump(dir / "check7.dump");
  EXPECT_TRUE(TextAt(seven, 7 * 25 + 6, 10 * 13 + 6, "FAILED - No Exit from Level", 12));
  Dump eight = ReadDump(dir / "check8.dump");
  EXPECT_TRUE(TextAt(eight, 7 * 25 + 6, 10 * 8 + 6, "FAILED - Too Many Doors on Map ", 12));
}
