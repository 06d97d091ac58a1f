// The game's own map files: every level of each shipped set is read, expanded and
// packed back to the same planes; a written set keeps every level never entered byte
// for byte as stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameFiles.h"
#include "TestDirectory.h"
#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/LevelWriter.h"
#include "gamedata/Levels.h"

namespace fs = std::filesystem;

namespace {

uint32_t DoubleWordAt(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t WordAt(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8;
}

// One level as the files hold it: its 38 header bytes and its three planes' bytes.
struct StoredLevel {
  std::vector<uint8_t> header;
  std::array<std::vector<uint8_t>, 3> planes;
};

StoredLevel LevelInFiles(const std::vector<uint8_t>& directory, const std::vector<uint8_t>& data,
                         int n) {
  StoredLevel level;
  const uint32_t at = DoubleWordAt(directory, 2 + 4 * (n - 1));
  level.header.assign(data.begin() + at, data.begin() + at + 38);
  for (int p = 0; p < 3; ++p) {
    const uint32_t offset = DoubleWordAt(level.header, 4 * p);
    level.planes[p].assign(data.begin() + offset,
                           data.begin() + offset + WordAt(level.header, 12 + 2 * p));
  }
  return level;
}

std::vector<uint8_t> FileBytes(const std::string& name) {
  return ReadBytes(ResolveFileName(name));
}

class RealGameData : public testing::TestWithParam<std::string> {};

TEST_P(RealGameData, ReadUnpackRepackAndWrite) {
  const fs::path source = fs::path(TILERIX_GAMEDATA_DIR) / GetParam();
  if (!fs::is_directory(source)) GTEST_SKIP() << source << " is not there";
  TestDirectory dir;
  for (const auto& entry : fs::directory_iterator(source)) {
    fs::copy_file(entry.path(), entry.path().filename());
    fs::permissions(entry.path().filename(), fs::perms::owner_read | fs::perms::owner_write);
  }
  ASSERT_TRUE(FindGameFiles());
  ASSERT_EQ(GameVersion, GameVersionKind::V11);
  const auto directory = FileBytes(LevelDirectoryName), data = FileBytes(LevelDataName);
  ReadLevels();

  for (int n = 1; n <= LevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const StoredLevel stored = LevelInFiles(directory, data, n);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(LevelTable[n].Planes[p].Data, stored.planes[p]);
    EXPECT_EQ(LevelTable[n].Name, std::string(stored.header.begin() + 22, stored.header.end()));
    for (int p = 0; p < 2; ++p) {
      TilePlane plane, again;
      UnpackPlane(LevelTable[n].Planes[p], plane);
      PlaneBlock packed;
      PackPlane(plane, packed);
      UnpackPlane(packed, again);
      EXPECT_EQ(again, plane) << "plane " << p;
    }
  }

  // Enter level 1 only, then save.
  CurrentLevel = 1;
  UnpackPlane(LevelTable[1].Planes[0], MapPlane);
  UnpackPlane(LevelTable[1].Planes[1], ObjectPlane);
  const TilePlane map = MapPlane, objects = ObjectPlane;
  PackCurrentLevel();
  EXPECT_EQ(WriteLevels().error, 0);

  // The directory file keeps its released length, its unused entries as they were.
  const auto written = FileBytes(LevelDirectoryName), writtenData = FileBytes(LevelDataName);
  ASSERT_EQ(written.size(), directory.size());
  EXPECT_EQ(written.size(), 402u);
  EXPECT_TRUE(std::equal(written.begin() + 2 + 4 * LevelCount, written.end(),
                         directory.begin() + 2 + 4 * LevelCount));
  for (int n = 2; n <= LevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const StoredLevel before = LevelInFiles(directory, data, n);
    const StoredLevel after = LevelInFiles(written, writtenData, n);
    EXPECT_EQ(after.planes, before.planes);
    EXPECT_TRUE(std::equal(before.header.begin() + 12, before.header.end(),
                           after.header.begin() + 12));  // lengths, size and name
  }
  ReadLevels();
  TilePlane plane;
  UnpackPlane(LevelTable[1].Planes[0], plane);
  EXPECT_EQ(plane, map);
  UnpackPlane(LevelTable[1].Planes[1], plane);
  EXPECT_EQ(plane, objects);
  EXPECT_EQ(LevelTable[1].Planes[2].Data, LevelInFiles(directory, data, 1).planes[2]);
  // The entries on disk keep their own names (beside them only the backup folder).
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    if (entry.path().filename() != BackupFolder) names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (const auto& entry : fs::directory_iterator(source))
    expected.push_back(entry.path().filename());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Sets, RealGameData, testing::Values("wl1-v14", "sdm-v10"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
