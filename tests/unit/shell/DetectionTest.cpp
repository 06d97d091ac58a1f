// Game detection: every row of the extension table, both layouts, names as composed,
// the version line and the missing-files exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include "GameFiles.h"
#include "TestDirectory.h"
#include "gamedata/Detection.h"
#include "platform/Keyboard.h"
#include "shell/Startup.h"

namespace {

struct DetectCase {
  std::vector<std::string> files;
  GameVersionKind version;
  int levels;
  bool spear, spearDemo;
  std::string extension, directory, data, mapDefine, objectDefine;
};

const DetectCase DetectCases[] = {
    {{"gamemaps.wl6", "maptemp.wl1"},
     GameVersionKind::V10,
     10,
     false,
     false,
     ".wl1",
     "maphead.wl1",
     "maptemp.wl1",
     "mapdata.def",
     "objdata.def"},
    {{"MAPTEMP.WL6"},
     GameVersionKind::V10,
     10,
     false,
     false,
     ".WL6",
     "maphead.WL6",
     "maptemp.WL6",
     "mapdata.def",
     "objdata.def"},
    {{"GAMEMAPS.WL1"},
     GameVersionKind::V11,
     10,
     false,
     false,
     ".WL1",
     "maphead.WL1",
     "gamemaps.WL1",
     "mapdata.WL1",
     "objdata.WL1"},
    {{"gamemaps.Wl3"},
     GameVersionKind::V11,
     30,
     false,
     false,
     ".Wl3",
     "maphead.Wl3",
     "gamemaps.Wl3",
     "mapdata.Wl3",
     "objdata.Wl3"},
    {{"gamemaps.wl6"},
     GameVersionKind::V11,
     60,
     false,
     false,
     ".wl6",
     "maphead.wl6",
     "gamemaps.wl6",
     "mapdata.wl6",
     "objdata.wl6"},
    {{"gamemaps.sod"},
     GameVersionKind::V11,
     21,
     true,
     false,
     ".sod",
     "maphead.sod",
     "gamemaps.sod",
     "mapdata.sod",
     "objdata.sod"},
    {{"GameMaps.SDM"},
     GameVersionKind::V11,
     2,
     false,
     true,
     ".SDM",
     "maphead.SDM",
     "gamemaps.SDM",
     "mapdata.SDM",
     "objdata.SDM"},
    {{"gamemaps.wj6"},
     GameVersionKind::V11,
     10,
     false,
     false,
     ".wj6",
     "maphead.wj6",
     "gamemaps.wj6",
     "mapdata.wj6",
     "objdata.wj6"},
    {{"gamemaps"},
     GameVersionKind::V11,
     10,
     false,
     false,
     "",
     "maphead",
     "gamemaps",
     "mapdata",
     "objdata"},
    {{"gamemaps.wl60"},
     GameVersionKind::V11,
     60,
     false,
     false,
     ".wl6",
     "maphead.wl6",
     "gamemaps.wl6",
     "mapdata.wl6",
     "objdata.wl6"},
};

TEST(DetectGameFiles, EveryGameAndLayout) {
  for (const DetectCase& c : DetectCases) {
    SCOPED_TRACE(c.files[0]);
    TestDirectory dir;
    for (const std::string& f : c.files) ASSERT_TRUE(WriteText(f, ""));
    SpearFlag = SpearDemoFlag = true;
    LevelCount = 99;
    KeyboardFlush();
    if (c.version == GameVersionKind::V10) KeyboardPushByte(13);  // the warning's key
    testing::internal::CaptureStdout();
    DetectGameFiles();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(GameVersion, c.version);
    EXPECT_EQ(LevelCount, c.levels);
    EXPECT_EQ(SpearFlag, c.spear);
    EXPECT_EQ(SpearDemoFlag, c.spearDemo);
    EXPECT_EQ(GameExtension, c.extension);
    EXPECT_EQ(LevelDirectoryName, c.directory);
    EXPECT_EQ(LevelDataName, c.data);
    EXPECT_EQ(MapDefineName, c.mapDefine);
    EXPECT_EQ(ObjectDefineName, c.objectDefine);
    const std::string line = std::string(" \nFound Game Version: ") +
                             (c.version == GameVersionKind::V11 ? "1.1" : "1.0") + " <-> " +
                             c.directory + "\n";
    EXPECT_TRUE(output.ends_with(line)) << output;
    EXPECT_EQ(c.version == GameVersionKind::V10, output.find("WARNING") != std::string::npos);
    EXPECT_EQ(KeyboardQueued(), 0u);
  }
}

TEST(DetectGameFilesDeathTest, NoGameFilesEndsWithCodeZero) {
  TestDirectory dir;
  ASSERT_TRUE(WriteText("maphead.wl6", ""));
  ASSERT_TRUE(WriteText("gamemap.wl6", ""));
  EXPECT_EXIT(
      {
        dup2(2, 1);
        DetectGameFiles();
      },
      testing::ExitedWithCode(0), "ERROR:  Could Not Find Wolfenstein/SoD Files!");
}

TEST(UpperCase, OnlyLowerCaseLettersChange) {
  EXPECT_EQ(UpperCase(".wl6 az{`@\x80\xe1"), ".WL6 AZ{`@\x80\xe1");
  EXPECT_EQ(UpperCase(""), "");
}

}  // namespace
