// What saving leaves in the game files: linked files written through their links, and
// the released map sets kept level for level through a visit and a save, in both layouts.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "SessionHarness.h"

using namespace session;

namespace {

const fs::path GameData = TILERIX_GAMEDATA_DIR;
const fs::path Defines = fs::path(TILERIX_SOURCE_DIR) / "defines";

// A copy of a released set under lower-case stems, with the project's define files.
fs::path CopySet(const std::string& set, const std::string& ext, const std::string& defines) {
  fs::path dir = MakeTestDirectory("saved-" + set);
  for (const auto& entry : fs::directory_iterator(GameData / set)) {
    std::string name = entry.path().filename().string();
    std::string stem = name.substr(0, name.find('.'));
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::copy_file(entry.path(), dir / (stem + ext));
    fs::permissions(dir / (stem + ext), fs::perms::owner_read | fs::perms::owner_write);
  }
  for (const auto& entry : fs::directory_iterator(Defines / defines))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir;
}

std::string VisitEveryLevel(int levelCount) {
  std::string script = "key Enter\n";
  for (int n = 0; n < levelCount; n++) script += "key PgUp\n";
  return script + "key PgDn\nkey g\n" + ClickRow(levelCount - 1) + "key F12\n";
}

}  // namespace

// Game files and floor files linked into the working directory: saving writes through the
// links into the files they name, and the links stay links.
TEST(SavedSets, SavingThroughLinkedFilesWritesTheirTargets) {
  fs::path store = MakeTestDirectory("saved-linked-store");
  fs::path dir = MakeTestDirectory("saved-linked");
  std::vector<FixtureLevel> levels(10);
  for (FixtureLevel& level : levels) level.name = "Level";
  WriteGame(store, Layout::V11, ".WL1", levels);
  WriteFixtureDefines(dir, "mapdata.WL1", "objdata.WL1");
  std::ofstream(store / "ROOM.FLR") << "old";
  for (const char* name : {"maphead.WL1", "gamemaps.WL1", "ROOM.FLR"})
    fs::create_symlink(store / name, dir / name);

  RunResult run = RunPlayer(dir,
                            "key Enter\nkey n\ntype X\nkey Enter\nkey F2\ntype ROOM\nkey Enter\n"
                            "key Space\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  for (const char* name : {"maphead.WL1", "gamemaps.WL1", "ROOM.FLR"})
    EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
  EXPECT_EQ(ReadGame(store, Layout::V11, ".WL1", 10)[0].name,
            std::string("LevelX") + std::string(10, '\0'));
  EXPECT_EQ(ReadBytes(store / "ROOM.FLR").size(), 16384u);
}

TEST(SavedSets, ReleasedSetsKeepEveryLevelThroughAVisitAndASave) {
  if (!fs::exists(GameData)) GTEST_SKIP() << "no game data";
  struct Set {
    std::string folder, ext, defines;
    int levels;
  };
  for (const Set& set : {Set{"wl1-v14", ".WL1", "wl1", 10}, Set{"sdm-v10", ".sdm", "sdm", 2}}) {
    SCOPED_TRACE(set.folder);
    fs::path dir = CopySet(set.folder, set.ext, set.defines);
    std::vector<DecodedLevel> before = ReadGame(dir, Layout::V11, set.ext, set.levels);
    RunResult run = RunPlayer(dir, VisitEveryLevel(set.levels));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ExpectSameLevels(ReadGame(dir, Layout::V11, set.ext, set.levels), before);

    // The same set in the 1.0 layout (always 10 levels), with the 1.0 define files.
    if (set.levels != 10) continue;
    fs::path old = MakeTestDirectory("saved-v10-" + set.defines);
    std::vector<FixtureLevel> levels;
    for (const DecodedLevel& level : before) {
      FixtureLevel fixture;
      fixture.map = level.map;
      fixture.objects = level.objects;
      fixture.name = level.name;
      levels.push_back(fixture);
    }
    WriteGame(old, Layout::V10, set.ext, levels);
    for (const char* name : {"mapdata.def", "objdata.def"})
      fs::copy_file(Defines / "v10" / name, old / name);
    run = RunPlayer(old, "key Enter\n" + VisitEveryLevel(10));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<DecodedLevel> saved = ReadGame(old, Layout::V10, set.ext, set.levels);
    ExpectSameLevels(saved, before);
  }
}
