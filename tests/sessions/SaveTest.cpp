// Saving: a save stopped at each of its steps leaves the old set or the new one at the
// next start, failed saves keep the editor and its edits, Ctrl+S saves and goes on with
// a backup of the files as found, and the names a save writes are the ones read.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "SessionHarness.h"

using namespace session;

namespace {

const fs::path GameData = TILERIX_GAMEDATA_DIR;
const fs::path Defines = fs::path(TILERIX_SOURCE_DIR) / "defines";

// Ctrl+S: S with Ctrl held gives byte 19, as the keyboard does.
const std::string CtrlS =
    "hold ctrl\n"
    "key s\n"
    "free ctrl\n";

FixtureLevel Numbered(int n) {
  FixtureLevel level;
  level.name = "Level " + std::to_string(n + 1);
  level.map.fill(static_cast<uint16_t>(n % 40 + 1));
  level.objects[CellIndex(n, 2 * n % 64)] = static_cast<uint16_t>(n % 30 + 1);
  return level;
}

std::vector<FixtureLevel> NumberedLevels(int count) {
  std::vector<FixtureLevel> levels;
  for (int n = 0; n < count; ++n) levels.push_back(Numbered(n));
  return levels;
}

// Paints the left button's value (0) over cells of level 1 and of level 2, so that both
// files change: level 1 packs to another length and every later offset moves.
const std::string Edits =
    "click 79 79\nclick 86 79\nclick 93 100\nkey PgUp\nclick 200 200\nkey PgDn\n";

using Files = std::map<std::string, std::vector<uint8_t>>;

// The regular files of a game directory other than the run's own (script, output).
Files GameFiles(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.rfind("session.", 0) == 0) continue;
    files[name] = ReadBytes(entry.path());
  }
  return files;
}

std::set<std::string> HiddenEntries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().filename().string()[0] == '.') names.insert(entry.path().string());
  }
  return names;
}

struct GameSet {
  std::string tag;
  fs::path source;                    // a directory holding the set and its define files
  std::string start = "key Enter\n";  // the keys that reach the editor
};

fs::path CopyOf(const GameSet& set) {
  fs::path dir = MakeTestDirectory("save-" + set.tag);
  for (const auto& entry : fs::directory_iterator(set.source))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir;
}

GameSet FixtureSet(const std::string& tag, Layout layout, const std::string& stemCase) {
  fs::path dir = MakeTestDirectory("source-" + tag);
  WriteGame(dir, layout, ".WL1", NumberedLevels(10), stemCase);
  const std::string defines = layout == Layout::V11 ? ".WL1" : ".def";
  WriteFixtureDefines(dir, "mapdata" + defines, "objdata" + defines);
  // The 1.0 layout shows the old-version warning, which takes a key.
  return {tag, dir, layout == Layout::V11 ? "key Enter\n" : "key Enter\nkey Enter\n"};
}

// A released set as shipped, with the project's define files beside it.
GameSet ReleasedSet(const std::string& folder, const std::string& defines) {
  fs::path dir = MakeTestDirectory("source-" + folder);
  for (const auto& entry : fs::directory_iterator(GameData / folder)) {
    fs::copy_file(entry.path(), dir / entry.path().filename());
    fs::permissions(dir / entry.path().filename(), fs::perms::owner_read | fs::perms::owner_write);
  }
  for (const auto& entry : fs::directory_iterator(Defines / defines))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  return {folder, dir};
}

std::vector<GameSet> SetsToSave() {
  std::vector<GameSet> sets{FixtureSet("v11", Layout::V11, "lower"),
                            FixtureSet("v10", Layout::V10, "upper")};
  if (fs::exists(GameData / "wl1-v14")) {
    sets.push_back(ReleasedSet("wl1-v14", "wl1"));
    sets.push_back(ReleasedSet("sdm-v10", "sdm"));
  }
  return sets;
}

}  // namespace

// Each step of a save (every call that changes the file system) is stopped in turn as a
// kill -9 would stop it; the editor started again in the same directory finds the old set
// or the new one, byte for byte, reads it, and leaves no hidden temporary behind. The
// first save of a session makes the backup too; a later one does not.
TEST(Save, StoppedAtEveryStepLeavesTheOldSetOrTheNewOne) {
  struct Save {
    const char* name;
    std::string before;  // what the session did before the save that is stopped
  } saves[] = {{"first", Edits}, {"second", Edits + CtrlS + "click 120 120\nclick 300 50\n"}};
  for (const GameSet& set : SetsToSave()) {
    for (const Save& save : saves) {
      SCOPED_TRACE(set.tag + " " + save.name);
      const fs::path before = CopyOf(set), after = CopyOf(set);
      ASSERT_EQ(RunPlayer(before, set.start + save.before + "key F11\n").exitCode, 0);
      ASSERT_EQ(RunPlayer(after, set.start + save.before + "key F12\n").exitCode, 0);
      const Files old = GameFiles(before), saved = GameFiles(after);
      ASSERT_NE(saved, old);
      int stops = 0, oldSets = 0, newSets = 0, split = 0;
      for (int step = 1; step < 200; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const fs::path dir = CopyOf(set);
        RunResult stopped = RunPlayer(
            dir, set.start + save.before + "fault " + std::to_string(step) + "\nkey F12\n");
        if (stopped.exitCode == 0) break;  // the save ended before that step
        ++stops;
        RunResult next = RunPlayer(dir, set.start + "key F11\n");
        EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
        EXPECT_EQ(next.out.find("Runtime error"), std::string::npos) << next.out;
        EXPECT_EQ(HiddenEntries(dir), std::set<std::string>{});
        const Files now = GameFiles(dir);
        if (now == old) {
          ++oldSets;
        } else if (now == saved) {
          ++newSets;
        } else {
          ++split;
          ADD_FAILURE() << "neither the old set nor the new one";
        }
      }
      EXPECT_GT(stops, 10);
      EXPECT_GT(oldSets, 0);
      EXPECT_GT(newSets, 0);
      std::printf("stop points, %s save of %-8s %3d: old %3d, new %3d, split %d\n", save.name,
                  set.tag.c_str(), stops, oldSets, newSets, split);
    }
  }
}

// Ctrl+S writes both files and editing goes on with the same level and screen; the
// first save keeps the files as found in the backup folder; F11 then writes nothing more.
TEST(Save, CtrlSSavesAndGoesOnWithABackupOfTheFilesAsFound) {
  const GameSet set = FixtureSet("ctrls", Layout::V11, "lower");
  const fs::path dir = CopyOf(set);
  const Files old = GameFiles(dir);
  RunResult run = RunPlayer(dir, "key Enter\nkey PgUp\nmove 300 470\nclick 79 79\n" + CtrlS +
                                     "dump saved.dump\nclick 86 79\n" + CtrlS + "key F11\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const Dump dump = ReadDump(dir / "saved.dump");
  EXPECT_TRUE(TextAt(dump, 252, 460, "Saved.", 14));
  const std::vector<DecodedLevel> levels = ReadGame(dir, Layout::V11, ".WL1", 10);
  EXPECT_EQ(levels[1].map[CellIndex(10, 10)], 0);
  EXPECT_EQ(levels[1].map[CellIndex(11, 10)], 0) << "the second Ctrl+S";
  EXPECT_EQ(levels[1].map[CellIndex(12, 10)], 2);
  EXPECT_EQ(levels[0].map, Numbered(0).map);
  // One backup, of the files as found.
  std::vector<fs::path> backups;
  for (const auto& entry : fs::directory_iterator(dir / "tilerix-backup"))
    backups.push_back(entry.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadBytes(backups[0] / "maphead.WL1"), old.at("maphead.WL1"));
  EXPECT_EQ(ReadBytes(backups[0] / "gamemaps.WL1"), old.at("gamemaps.WL1"));
  // The directory file keeps its length.
  EXPECT_EQ(ReadBytes(dir / "maphead.WL1").size(), old.at("maphead.WL1").size());
}

// A save that fails keeps the editor with every edit and says why on the status line;
// F12 and Q then Y quit only once the write has succeeded.
TEST(Save, FailedSavesKeepTheEditorAndALaterSaveSucceeds) {
  struct Case {
    std::string fault, reason, saveKeys;
  } cases[] = {
      {"fault write ENOSPC", "disk full.", CtrlS},
      {"fault write ENOSPC", "disk full.", "key F12\n"},
      {"fault create EROFS", "read-only file system.", "key q\nkey y\n"},
      {"fault write EIO", "input/output error.", "key F12\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault + " " + c.saveKeys);
    const GameSet set = FixtureSet("fail", Layout::V11, "lower");
    const fs::path dir = CopyOf(set);
    const Files old = GameFiles(dir);
    RunResult run = RunPlayer(dir, "key Enter\nmove 300 470\nclick 79 79\n" + c.fault + "\n" +
                                       c.saveKeys + "dump failed.dump\nfault none\nkey F12\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const Dump dump = ReadDump(dir / "failed.dump");
    EXPECT_TRUE(TextAt(dump, 252, 460, "Not saved:", 12));
    EXPECT_TRUE(TextAt(dump, 252, 470, c.reason, 12));
    EXPECT_EQ(ReadGame(dir, Layout::V11, ".WL1", 10)[0].map[CellIndex(10, 10)], 0);
    EXPECT_EQ(HiddenEntries(dir), std::set<std::string>{});
  }
}

// Where the listing of the directory fails during the session, the save still writes the
// entries read at start-up, in their own letter case, and nothing beside them.
TEST(Save, UnlistableDirectoryWritesTheNamesReadAtStartUp) {
  const GameSet set = FixtureSet("unlisted", Layout::V11, "upper");
  const fs::path dir = CopyOf(set);
  const Files old = GameFiles(dir);
  RunResult run = RunPlayer(dir, "key Enter\nmove 300 470\nclick 79 79\nfault list EIO\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const Files now = GameFiles(dir);
  std::set<std::string> names, oldNames;
  for (const auto& [name, bytes] : now) names.insert(name);
  for (const auto& [name, bytes] : old) oldNames.insert(name);
  EXPECT_EQ(names, oldNames);
  EXPECT_NE(now.at("GAMEMAPS.WL1"), old.at("GAMEMAPS.WL1"));
}

// A directory where nothing new can be made (the game files writable): the save rewrites
// the files in place and says that no backup was made; F2 onto an existing floor file
// rewrites it too.
TEST(Save, DirectoryWithoutNewEntriesRewritesInPlace) {
  const GameSet set = FixtureSet("readonly", Layout::V11, "lower");
  const fs::path dir = CopyOf(set);
  std::vector<uint8_t> floor(16384, 0xEE);
  {
    std::ofstream out(dir / "ROOM.FLR", std::ios::binary);
    out.write(reinterpret_cast<const char*>(floor.data()), floor.size());
  }
  RunResult run = RunPlayer(dir, "key Enter\nmove 300 470\nclick 79 79\nfault create EACCES\n" +
                                     CtrlS + "dump saved.dump\nkey F2\ntype room\nkey Enter\n" +
                                     "dump floor.dump\nkey x\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(TextAt(ReadDump(dir / "saved.dump"), 252, 460, "Saved. No backup made.", 14));
  EXPECT_TRUE(TextAt(ReadDump(dir / "floor.dump"), 6, 56, "Floor file written.", 15));
  EXPECT_EQ(ReadGame(dir, Layout::V11, ".WL1", 10)[0].map[CellIndex(10, 10)], 0);
  EXPECT_NE(ReadBytes(dir / "ROOM.FLR"), floor);
  EXPECT_FALSE(fs::exists(dir / "tilerix-backup"));
}

// Both letter cases of one set in one directory: the files are paired by case, so the
// set loads, and a save changes that pair only.
TEST(Save, GameFilesInTwoLetterCasesArePairedByCase) {
  const fs::path dir = MakeTestDirectory("twocases");
  std::vector<FixtureLevel> other = NumberedLevels(10);
  for (FixtureLevel& level : other) level.map[CellIndex(5, 5)] = 33;  // other lengths
  other[0].map.fill(7);
  WriteGame(dir, Layout::V11, ".WL1", NumberedLevels(10), "lower");
  WriteGame(dir, Layout::V11, ".WL1", other, "upper");
  WriteFixtureDefines(dir, "mapdata.WL1", "objdata.WL1");
  const Files old = GameFiles(dir);
  RunResult run = RunPlayer(dir, "key Enter\nmove 300 470\nclick 79 79\nkey F12\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("Runtime error"), std::string::npos) << run.out;
  const Files now = GameFiles(dir);
  const bool lowerChanged = now.at("gamemaps.WL1") != old.at("gamemaps.WL1");
  const bool upperChanged = now.at("GAMEMAPS.WL1") != old.at("GAMEMAPS.WL1");
  EXPECT_NE(lowerChanged, upperChanged);
  EXPECT_EQ(now.at("maphead.WL1") == old.at("maphead.WL1"), !lowerChanged);
  EXPECT_EQ(now.at("MAPHEAD.WL1") == old.at("MAPHEAD.WL1"), !upperChanged);
}

// A save stopped once its record is complete is finished at the next start, which says
// so in one line; a start stopped while finishing it finishes it the time after.
TEST(Save, InterruptedSaveIsFinishedAtTheNextStart) {
  const GameSet set = FixtureSet("finish", Layout::V11, "lower");
  const Files old = GameFiles(set.source);
  const fs::path reference = CopyOf(set);
  ASSERT_EQ(RunPlayer(reference, set.start + Edits + "key F12\n").exitCode, 0);
  const Files saved = GameFiles(reference);
  int finished = 0;
  const auto stopSave = [&](const fs::path& dir, int step) {
    return RunPlayer(dir, set.start + Edits + "fault " + std::to_string(step) + "\nkey F12\n")
               .exitCode != 0;
  };
  for (int step = 1; step < 200; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const fs::path dir = CopyOf(set), again = CopyOf(set);
    if (!stopSave(dir, step) || !stopSave(again, step)) break;
    const std::vector<uint8_t> record = fs::exists(dir / ".tilerix-save")
                                            ? ReadBytes(dir / ".tilerix-save")
                                            : std::vector<uint8_t>{};
    const bool complete =
        std::string(record.begin(), record.end()).find("\nend\n") != std::string::npos;
    RunResult next = RunPlayer(dir, "key Enter\nkey F11\n");
    EXPECT_EQ(next.exitCode, 0);
    const bool said = next.out.find(
                          "Finished an interrupted save: maphead.WL1 and gamemaps.WL1 "
                          "hold the saved levels.\n") != std::string::npos;
    EXPECT_EQ(said, complete) << next.out;
    finished += said;
    // The same stop, and the next start stopped at each of its steps in turn.
    for (int stop = 1; stop < 50; ++stop) {
      if (RunPlayer(again, "fault " + std::to_string(stop) + "\nkey Enter\nkey F11\n").exitCode ==
          0)
        break;
    }
    for (const fs::path& d : {dir, again}) {
      const Files now = GameFiles(d);
      EXPECT_TRUE(complete ? now == saved : now == old || now == saved);
      EXPECT_EQ(HiddenEntries(d), std::set<std::string>{});
    }
  }
  EXPECT_GT(finished, 0);
}
