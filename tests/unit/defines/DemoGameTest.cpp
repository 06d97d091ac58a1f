// The demo game: the generator's files open in the editor's reader, every plane carries
// real Carmack pointers, every value is named by the shipped define files, and the map
// check gives each level the verdict it was designed for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameFiles.h"
#include "TestDirectory.h"
#include "gamedata/Codecs.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "reports/MapCheck.h"

namespace {

struct Design {
  const char* name;
  bool passes, start, exit, treasure, secret, fewDoors;
};
const Design Designs[10] = {
    {"Demo Cellblock", true, true, true, true, true, true},
    {"Demo Blue Halls", true, true, true, true, true, true},
    {"Demo Wood Lodge", true, true, true, true, true, true},
    {"Demo Barracks", true, true, true, true, true, true},
    {"Demo Courtyard", true, true, true, true, true, true},
    {"Demo No Start", false, false, true, true, true, true},
    {"Demo No Exit", false, true, false, true, true, true},
    {"Demo Door Maze", false, true, true, true, true, false},
    {"Demo Boss Hall", true, true, true, true, true, true},
    {"Demo Secret", true, true, true, true, true, true},
};

// Counts the near and far pointers of a Carmack container.
void CountPointers(const PlaneBlock& block, int& nears, int& fars) {
  for (size_t p = 2; p + 1 < block.Data.size();) {
    const uint8_t count = block.Data[p], tag = block.Data[p + 1];
    if ((tag == NearTag || tag == FarTag) && count == 0) {
      p += 3;
    } else if (tag == NearTag) {
      ++nears;
      p += 3;
    } else if (tag == FarTag) {
      ++fars;
      p += 4;
    } else {
      p += 2;
    }
  }
}

class DemoGame : public testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTestDirectory("demo").string();
    const std::string command =
        std::string("\"") + TILERIX_DEMOGEN + "\" \"" + dir + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string dir;
};

}  // namespace

TEST_F(DemoGame, OpensAndChecksAsDesigned) {
  WorkingDirectory here(dir);
  ASSERT_TRUE(FindGameFiles());
  ASSERT_EQ(GameVersion, GameVersionKind::V11);
  ASSERT_EQ(LevelCount, 10);
  EXPECT_EQ(LevelDirectoryName, "maphead.WL1");
  ASSERT_TRUE(LoadDefineFiles());
  ReadLevels();

  int nears = 0, fars = 0;
  for (int n = 1; n <= 10; ++n) {
    const Design& d = Designs[n - 1];
    SCOPED_TRACE(d.name);
    const LevelRecord& level = LevelTable[n];
    EXPECT_EQ(level.Name.substr(0, level.Name.find('\0')), d.name);
    EXPECT_EQ(level.Width, 64);
    EXPECT_EQ(level.Height, 64);
    for (int p = 0; p < 2; ++p) CountPointers(level.Planes[p], nears, fars);

    TilePlane map{}, objects{};
    UnpackPlane(level.Planes[0], map);
    UnpackPlane(level.Planes[1], objects);
    for (int i = 0; i < PlaneCells; ++i) {
      EXPECT_EQ(MapItemName(map[i]).rfind("unknown", 0), std::string::npos) << map[i];
      if (objects[i] != 0) {
        EXPECT_EQ(ObjectItemName(objects[i]).rfind("unknown", 0), std::string::npos) << objects[i];
      }
    }

    const MapCheckResults r = CheckLevel(map, objects);
    EXPECT_EQ(r.Passed(), d.passes);
    EXPECT_EQ(r.StartFound, d.start);
    EXPECT_EQ(r.ExitFound, d.exit);
    EXPECT_EQ(r.TreasureFound, d.treasure);
    EXPECT_EQ(r.SecretFound, d.secret);
    EXPECT_EQ(r.DoorCount < 65, d.fewDoors) << r.DoorCount;
    EXPECT_GT(r.DoorCount, 0);
    EXPECT_GT(r.EnemyCount, 0);
    EXPECT_LT(r.EnemyCount, 200);
    EXPECT_LT(r.SpriteCount, 700);
    EXPECT_TRUE(r.FloorCodesGood);
  }
  EXPECT_GT(nears, 0);
  EXPECT_GT(fars, 0);
}

TEST_F(DemoGame, CopiesTheDefineFilesGiven) {
  const std::string other = MakeTestDirectory("demo-defines").string();
  WriteText(other + "/mapdata.wl1", "0001 7010 Custom wall\r\n");
  WriteText(other + "/objdata.wl1", "0013 a0f0 Custom start\r\n");
  const std::string command =
      std::string("\"") + TILERIX_DEMOGEN + "\" \"" + dir + "\" \"" + other + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadBytes(dir + "/mapdata.wl1"), ReadBytes(other + "/mapdata.wl1"));
  EXPECT_EQ(ReadBytes(dir + "/objdata.wl1"), ReadBytes(other + "/objdata.wl1"));
}
