// Start-up journeys: banners, waits and game detection, seen from outside the editor.
#include <gtest/gtest.h>

#include "SessionHarness.h"

using namespace session;

namespace {

std::vector<FixtureLevel> Levels(int count) {
  std::vector<FixtureLevel> levels(count);
  for (int i = 0; i < count; i++) {
    levels[i].name = "Level " + std::to_string(i + 1);
    levels[i].map.fill(1);
    levels[i].objects[CellIndex(5, 5)] = 19;
  }
  return levels;
}

size_t LineIndex(const std::string& out, const std::string& line) {
  return out.find(line + "\n");
}

}  // namespace

TEST(Startup, NoGameFilesShowsBannersAndEndsWithZero) {
  fs::path dir = MakeTestDirectory("nogame");
  RunResult run = RunPlayer(dir, "text banner.txt\nkey Enter\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  size_t title = LineIndex(run.out, "                         Orvanel Editor");
  size_t version = LineIndex(run.out, "                               Version: 9.0.1-QX");
  size_t press = LineIndex(run.out, "                  +-+-+-+ Press any key to continue +-+-+-+");
  size_t thanks = LineIndex(run.out, "                Thanks for using Orvanel Tilerix");
  size_t error = LineIndex(run.out, "ERROR:  Could Not Find Wolfenstein/SoD Files!");
  size_t hint = LineIndex(
      run.out, "Be sure to install VKTEdit in the directory where your game files are located!!");
  ASSERT_NE(title, std::string::npos) << run.out;
  EXPECT_LT(title, version);
  EXPECT_LT(version, press);
  EXPECT_LT(press, thanks);
  EXPECT_NE(LineIndex(run.out, "                        Version: 9.0.1-QX Modification"),
            std::string::npos);
  EXPECT_LT(thanks, error);
  EXPECT_EQ(run.out.find("ERROR:  Could Not Find Wolfenstein/SoD Files!\n\nBe sure"), error);
  EXPECT_NE(hint, std::string::npos);
  EXPECT_EQ(run.out.find("Found Game Version"), std::string::npos);
  EXPECT_EQ(run.out.find("Reading GameMaps"), std::string::npos);

  // The title banner is on the text screen while the editor waits for the key.
  std::vector<uint8_t> bytes = ReadBytes(dir / "banner.txt");
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("Orvanel Editor"), std::string::npos) << text;
  EXPECT_NE(text.find("Press any key to continue"), std::string::npos);
}

TEST(Startup, WithoutAKeyTheBannerWaits) {
  fs::path dir = MakeTestDirectory("wait");
  RunResult run = RunPlayer(dir, "# nothing\n");
  EXPECT_EQ(run.exitCode, 124);
  EXPECT_EQ(run.out.find("Thanks for using"), std::string::npos);
}

TEST(Startup, AClickEndsTheBannerWait) {
  fs::path dir = MakeTestDirectory("click");
  RunResult run = RunPlayer(dir, "click 100 100\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("ERROR:  Could Not Find Wolfenstein/SoD Files!"), std::string::npos);
}

TEST(Startup, AnExtendedKeyAtTheBannerIsConsumedWhole) {
  // PgDn is 0 then 0x51, which is also the code of 'Q': a stray second byte would
  // reach the editor as Q and raise the quit question, which F11 cannot answer.
  fs::path dir = MakeTestDirectory("extkey");
  WriteGame(dir, Layout::V11, ".WL1", Levels(10));
  WriteFixtureDefines(dir, "mapdata.WL1", "objdata.WL1");
  RunResult run = RunPlayer(dir, "key PgDn\nkey F11\n");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(Startup, VersionOneWinsOverOneOneAndWarnsWithASecondWait) {
  fs::path dir = MakeTestDirectory("v10");
  WriteGame(dir, Layout::V10, ".wl1", Levels(10));
  WriteGame(dir, Layout::V11, ".wl6", Levels(60));
  WriteFixtureDefines(dir, "mapdata.def", "objdata.def");
  // Only the title banner's key: the warning still waits.
  RunResult waiting = RunPlayer(dir, "key Enter\n");
  EXPECT_EQ(waiting.exitCode, 124);
  EXPECT_NE(waiting.out.find("                               ***  WARNING  ***"),
            std::string::npos);
  EXPECT_EQ(waiting.out.find("Found Game Version"), std::string::npos);

  RunResult run = RunPlayer(dir, "key Enter\nkey Enter\nkey F11\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  size_t warning = run.out.find("You are running a rather old version of Wolf-3D.");
  size_t found = run.out.find("\n \nFound Game Version: 1.0 <-> maphead.wl1\n");
  ASSERT_NE(warning, std::string::npos);
  ASSERT_NE(found, std::string::npos) << run.out;
  EXPECT_LT(warning, found);
  EXPECT_NE(run.out.find("Reading GameMaps.....\\maphead.wl1"), std::string::npos);
}

// Each extension: the version line, and the level count seen in what a save writes
// (the level data file holds LevelCount levels; the level directory file keeps its
// length).
TEST(Startup, ExtensionsGiveTheirLevelCounts) {
  struct Case {
    std::string ext;
    int levels;
    std::string defines;
  } cases[] = {{".WL1", 10, ".WL1"}, {".WL3", 30, ".WL3"}, {".wl6", 60, ".wl6"},
               {".sod", 21, ".sod"}, {".SDM", 2, ".SDM"},  {".WJ6", 10, ".WJ6"},
               {"", 10, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE("extension '" + c.ext + "'");
    fs::path dir = MakeTestDirectory("ext");
    // Two more levels on disk than the game has: only LevelCount are read and written.
    std::vector<FixtureLevel> levels = Levels(c.levels + 2);
    WriteGame(dir, Layout::V11, c.ext, levels);
    WriteFixtureDefines(dir, "mapdata" + c.defines, "objdata" + c.defines);
    RunResult run = RunPlayer(dir, "key Enter\nkey F12\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Found Game Version: 1.1 <-> maphead" + c.ext + "\n"), std::string::npos)
        << run.out;
    const std::vector<uint8_t> data = ReadBytes(dir / ("gamemaps" + c.ext));
    const std::string text(data.begin(), data.end());
    int markers = 0;
    for (size_t at = text.find("!ID!"); at != std::string::npos; at = text.find("!ID!", at + 4))
      ++markers;
    EXPECT_EQ(markers, c.levels);
    EXPECT_EQ(ReadBytes(dir / ("maphead" + c.ext)).size(), 2u + 4u * (c.levels + 2));
  }
}

TEST(Startup, MissingDefineFileEndsWithTheDefineError) {
  fs::path dir = MakeTestDirectory("nodefs");
  WriteGame(dir, Layout::V11, ".WL1", Levels(10));
  WriteFixtureDefines(dir, "other.WL1", "objdata.WL1");  // the map define file is missing
  RunResult run = RunPlayer(dir, "key Enter\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  size_t thanks = run.out.find("Thanks for using Orvanel Tilerix");
  size_t error = run.out.find(
      "ERROR:  Could Not Find Tilerix Define Files!\n\nBe sure to install the proper Tilerix "
      "Define files in your working directory!!\n");
  ASSERT_NE(error, std::string::npos) << run.out;
  EXPECT_LT(thanks, error);
  EXPECT_EQ(run.out.find("Initializing MapData"), std::string::npos);
}

TEST(Startup, UpperCaseGameFilesOpenAndKeepTheirNames) {
  fs::path dir = MakeTestDirectory("upper");
  WriteGame(dir, Layout::V11, ".WL1", Levels(10), "upper");
  WriteFixtureDefines(dir, "MAPDATA.WL1", "OBJDATA.WL1");
  RunResult run = RunPlayer(dir, "key Enter\nkey F12\n");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(fs::exists(dir / "MAPHEAD.WL1"));
  EXPECT_FALSE(fs::exists(dir / "maphead.WL1"));
  EXPECT_EQ(ReadBytes(dir / "MAPHEAD.WL1").size(), 42u);
}
