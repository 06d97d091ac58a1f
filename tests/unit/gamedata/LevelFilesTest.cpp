// The level reader and writer on small game sets in a temporary directory: the two
// layouts, directories and data files the game's tools never wrote, and every failure.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "Carmack.h"
#include "GameFiles.h"
#include "RenameFailure.h"
#include "TestDirectory.h"
#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/LevelWriter.h"
#include "gamedata/Levels.h"
#include "platform/RuntimeError.h"

namespace {

void UseGame(GameVersionKind version, int levels) {
  GameVersion = version;
  LevelCount = static_cast<int16_t>(levels);
  LevelDirectoryName = "maphead.wl6";
  LevelDataName = version == GameVersionKind::V11 ? "gamemaps.wl6" : "maptemp.wl6";
  LevelDirectoryPath.clear();  // nothing read yet: a save makes the files new
  LevelDataPath.clear();
  LevelDirectoryTail.clear();
  for (LevelRecord& level : LevelTable) level = LevelRecord{};
}

PlaneBlock Block(const std::vector<uint8_t>& bytes) {
  PlaneBlock block;
  block.Length = static_cast<uint16_t>(bytes.size());
  block.Data = bytes;
  return block;
}

std::vector<uint8_t> Bytes(size_t count, uint8_t first) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

uint32_t DoubleWordAt(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void WriteFixture(const FixtureFiles& files) {
  ASSERT_TRUE(WriteBytes(LevelDirectoryName, files.directory));
  ASSERT_TRUE(WriteBytes(LevelDataName, files.data));
}

void ExpectSameLevel(const LevelRecord& a, const LevelRecord& b) {
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(a.Planes[p].Length, b.Planes[p].Length) << "plane " << p;
    EXPECT_EQ(a.Planes[p].Data, b.Planes[p].Data) << "plane " << p;
  }
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.Name, b.Name);
}

struct LayoutCase {
  GameVersionKind version;
  uint32_t entry;                   // level 1's directory entry
  std::array<uint32_t, 3> offsets;  // level 1's plane offsets
  uint32_t markerAt;
};

TEST(WriteLevels, WorkedExamplesInBothLayoutsAndReadBack) {
  const LayoutCase cases[] = {{GameVersionKind::V11, 44, {8, 18, 30}, 82},
                              {GameVersionKind::V10, 8, {46, 56, 68}, 82}};
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.version == GameVersionKind::V11 ? "1.1" : "1.0");
    TestDirectory dir;
    UseGame(c.version, 2);
    LevelTable[1].Planes = {Block(Bytes(10, 1)), Block(Bytes(12, 50)), Block(Bytes(14, 100))};
    LevelTable[1].Width = 64;
    LevelTable[1].Height = 65;
    LevelTable[1].Name = std::string("Wolf1 Map1\0\x7f\0abc", 16);
    LevelTable[2].Planes = {Block(Bytes(2, 7)), Block({}), Block(Bytes(6, 9))};
    LevelTable[2].Name = "renamed";  // shorter than its field
    const auto table = LevelTable;
    EXPECT_EQ(WriteLevels().error, 0);

    const std::vector<uint8_t> directory = ReadBytes(LevelDirectoryName);
    const std::vector<uint8_t> data = ReadBytes(LevelDataName);
    ASSERT_EQ(directory.size(), 10u);
    EXPECT_EQ(directory[0] | directory[1] << 8, 0xABCD);
    EXPECT_EQ(DoubleWordAt(directory, 2), c.entry);
    const uint32_t second = 86;
    EXPECT_EQ(DoubleWordAt(directory, 6), c.version == GameVersionKind::V11 ? second + 8 : second);
    ASSERT_EQ(data.size(), 8u + (38 + 36 + 4) + (38 + 8 + 4));
    EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "TED5v1.0");
    const std::vector<uint8_t> header(data.begin() + c.entry, data.begin() + c.entry + 38);
    EXPECT_EQ(header, LevelHeaderBytes(c.offsets, {10, 12, 14}, 64, 65, table[1].Name));
    EXPECT_EQ(std::string(data.begin() + c.markerAt, data.begin() + c.markerAt + 4), "!ID!");
    EXPECT_EQ(std::string(data.end() - 4, data.end()), "!ID!");
    for (int p = 0; p < 3; ++p) {
      EXPECT_TRUE(std::equal(table[1].Planes[p].Data.begin(), table[1].Planes[p].Data.end(),
                             data.begin() + c.offsets[p]));
    }

    for (LevelRecord& level : LevelTable) level = LevelRecord{};
    ReadLevels();
    ExpectSameLevel(LevelTable[1], table[1]);
    EXPECT_EQ(LevelTable[2].Name, std::string("renamed\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(LevelTable[2].Planes[2].Data, table[2].Planes[2].Data);
    EXPECT_EQ(LevelTable[2].Planes[1].Length, 0);
  }
}

// The directory file keeps its length: what follows the LevelCount entries is written
// back as read, and a file of exactly 2 + 4 * LevelCount bytes stays so.
TEST(ReadLevels, LongDirectoryIsReadAndWrittenWithItsTail) {
  TestDirectory dir;
  UseGame(GameVersionKind::V11, 2);
  std::vector<FixtureLevel> levels(3);
  for (int n = 0; n < 3; ++n) {
    levels[n].planes = {Bytes(4, n), Bytes(6, 10 * n), Bytes(2, 100 + n)};
    levels[n].name = "Level " + std::to_string(n + 1);
  }
  FixtureFiles files = BuildGameFiles(levels, true, 100);
  files.directory.insert(files.directory.end(), {1, 2, 3, 4, 5});
  WriteFixture(files);
  ReadLevels();
  EXPECT_EQ(LevelTable[2].Planes[1].Data, Bytes(6, 10));
  EXPECT_TRUE(LevelTable[3].Planes[0].Data.empty());  // beyond LevelCount: untouched
  LevelTable[1].Planes[0] = Block(Bytes(9, 1));       // moves level 2
  EXPECT_EQ(WriteLevels().error, 0);
  const std::vector<uint8_t> written = ReadBytes(LevelDirectoryName);
  ASSERT_EQ(written.size(), files.directory.size());
  EXPECT_NE(DoubleWordAt(written, 6), DoubleWordAt(files.directory, 6));
  EXPECT_TRUE(std::equal(written.begin() + 10, written.end(), files.directory.begin() + 10));

  UseGame(GameVersionKind::V11, 3);
  WriteFixture(BuildGameFiles(levels, true, 3));
  ReadLevels();
  EXPECT_EQ(WriteLevels().error, 0);
  EXPECT_EQ(ReadBytes(LevelDirectoryName).size(), 14u);
}

TEST(ReadLevels, PlanesOutOfOrderOrSharedBetweenLevels) {
  TestDirectory dir;
  UseGame(GameVersionKind::V11, 2);
  // Planes A (4 bytes) at 8, B (6) at 12, C (2) at 18; then level 1's header with its
  // planes as C, B, A and level 2's sharing A twice.
  std::vector<uint8_t> data{'T', 'E', 'D', '5', 'v', '1', '.', '0'};
  const auto a = Bytes(4, 1), b = Bytes(6, 20), c = Bytes(2, 40);
  for (const auto* plane : {&a, &b, &c}) data.insert(data.end(), plane->begin(), plane->end());
  const std::vector<uint32_t> entries{static_cast<uint32_t>(data.size()),
                                      static_cast<uint32_t>(data.size() + 42)};
  for (const auto& header : {LevelHeaderBytes({18, 12, 8}, {2, 6, 4}, 64, 64, "one"),
                             LevelHeaderBytes({8, 8, 18}, {4, 4, 2}, 64, 64, "two")}) {
    data.insert(data.end(), header.begin(), header.end());
    data.insert(data.end(), {'!', 'I', 'D', '!'});
  }
  std::vector<uint8_t> directory{0xCD, 0xAB};
  for (uint32_t e : entries) {
    for (int i = 0; i < 4; ++i) directory.push_back(static_cast<uint8_t>(e >> 8 * i));
  }
  WriteFixture({directory, data});
  ReadLevels();
  EXPECT_EQ(LevelTable[1].Planes[0].Data, c);
  EXPECT_EQ(LevelTable[1].Planes[1].Data, b);
  EXPECT_EQ(LevelTable[1].Planes[2].Data, a);
  EXPECT_EQ(LevelTable[2].Planes[0].Data, a);
  EXPECT_EQ(LevelTable[2].Planes[1].Data, a);
  EXPECT_EQ(LevelTable[2].Planes[2].Data, c);
}

// Entries of 0 and all bits set name no level: such levels read as empty 64x64 levels
// whose planes are valid packed data, so that writing them back gives a sound file.
TEST(ReadLevels, AbsentLevelsReadAsEmptyLevels) {
  for (GameVersionKind version : {GameVersionKind::V11, GameVersionKind::V10}) {
    TestDirectory dir;
    UseGame(version, 3);
    FixtureLevel level;
    level.planes = {Bytes(4, 1), Bytes(4, 2), Bytes(4, 3)};
    FixtureFiles files = BuildGameFiles({level}, version == GameVersionKind::V11, 3);
    for (int i = 0; i < 4; ++i) files.directory[10 + i] = 0xFF;
    WriteFixture(files);
    ReadLevels();
    for (int n : {2, 3}) {
      EXPECT_EQ(LevelTable[n].Width, 64);
      EXPECT_EQ(LevelTable[n].Height, 64);
      EXPECT_EQ(LevelTable[n].Name, std::string(16, '\0'));
      for (const PlaneBlock& plane : LevelTable[n].Planes) {
        TilePlane tiles;
        tiles.fill(1);
        UnpackPlane(plane, tiles);
        EXPECT_EQ(tiles, TilePlane{});
      }
    }
    const auto table = LevelTable;
    EXPECT_EQ(WriteLevels().error, 0);
    ReadLevels();
    for (int n = 1; n <= 3; ++n) ExpectSameLevel(LevelTable[n], table[n]);
  }
}

struct FailureCase {
  const char* name;
  GameVersionKind version;
  std::function<void(FixtureFiles&)> spoilBytes;  // a sound two-level set, before writing
  std::function<void()> spoilDisk;                // after writing
  int exitCode;
  const char* message;  // on standard output and error
};

const auto Sound = [](FixtureFiles&) {};
const auto Untouched = [] {};

const FailureCase ReadFailures[] = {
    {"no level directory file", GameVersionKind::V11, Sound,
     [] { std::filesystem::remove("maphead.wl6"); }, 1,
     "ERROR Opening Mapheader File: maphead.wl6"},
    {"no level data file", GameVersionKind::V10, Sound,
     [] { std::filesystem::remove("maptemp.wl6"); }, 1, "Error Opening Gamemaps File: maptemp.wl6"},
    {"level data file is a directory", GameVersionKind::V11, Sound,
     [] {
       std::filesystem::remove("gamemaps.wl6");
       std::filesystem::create_directory("gamemaps.wl6");
     },
     1, "Error Opening Gamemaps File: gamemaps.wl6"},
    {"1.0 marker missing behind the last plane", GameVersionKind::V10,
     [](FixtureFiles& f) { f.data.erase(f.data.end() - 4, f.data.end()); }, Untouched, 100,
     "Runtime error 100 at"},
    {"1.1 marker missing behind the last header", GameVersionKind::V11,
     [](FixtureFiles& f) { f.data.erase(f.data.end() - 1, f.data.end()); }, Untouched, 100,
     "Runtime error 100 at"},
    {"level offset past the end", GameVersionKind::V11,
     [](FixtureFiles& f) { f.directory[9] = 0x10; }, Untouched, 100, "Runtime error 100 at"},
    {"plane past the end", GameVersionKind::V10, [](FixtureFiles& f) { f.data[8 + 12] = 0xFF; },
     Untouched, 100, "Runtime error 100 at"},
    {"directory too short", GameVersionKind::V11, [](FixtureFiles& f) { f.directory.resize(8); },
     Untouched, 100, "Runtime error 100 at"},
};

TEST(ReadLevelsDeathTest, FailuresEndTheProgram) {
  for (const FailureCase& c : ReadFailures) {
    SCOPED_TRACE(c.name);
    TestDirectory dir;
    UseGame(c.version, 2);
    FixtureLevel level;
    level.planes = {Bytes(4, 1), Bytes(6, 2), Bytes(8, 3)};
    FixtureFiles files = BuildGameFiles({level, level}, c.version == GameVersionKind::V11);
    c.spoilBytes(files);
    WriteFixture(files);
    c.spoilDisk();
    EXPECT_EXIT(
        {
          dup2(2, 1);
          ReadLevels();
          std::exit(0);
        },
        testing::ExitedWithCode(c.exitCode), c.message);
  }
}

TEST(ReadLevelsDeathTest, ReadOnlyLevelDirectoryFileIsNotOpened) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TestDirectory dir;
  UseGame(GameVersionKind::V11, 1);
  FixtureLevel level;
  WriteFixture(BuildGameFiles({level}, true));
  std::filesystem::permissions(LevelDirectoryName, std::filesystem::perms::owner_read);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        ReadLevels();
      },
      testing::ExitedWithCode(1), "ERROR Opening Mapheader File: maphead.wl6");
}

// Sets up a sound 1.1 set of two levels on disk and in the table.
void SetUpWrittenSet() {
  UseGame(GameVersionKind::V11, 2);
  FixtureLevel level;
  level.planes = {Bytes(4000, 1), Bytes(3000, 2), Bytes(20, 3)};
  WriteFixture(BuildGameFiles({level, level}, true));
  ReadLevels();
  LevelTable[2].Planes[0] = Block(Bytes(5000, 9));
}

// The entries of the game directory, the backup folder left out.
std::set<std::string> GameDirectoryEntries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename() != BackupFolder) names.insert(entry.path().filename().string());
  }
  return names;
}

const std::set<std::string> TheTwoFiles{"maphead.wl6", "gamemaps.wl6"};

// The only backup of the directory, which holds the files as found.
void ExpectBackupOf(const std::vector<uint8_t>& directory, const std::vector<uint8_t>& data) {
  std::vector<std::filesystem::path> backups;
  for (const auto& entry : std::filesystem::directory_iterator(BackupFolder)) {
    backups.push_back(entry.path());
  }
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadBytes((backups[0] / "maphead.wl6").string()), directory);
  EXPECT_EQ(ReadBytes((backups[0] / "gamemaps.wl6").string()), data);
}

// A save that cannot complete returns its error, leaves both old files whole and leaves
// nothing behind in the game directory. The editor goes on, and so does a later save.
TEST(WriteLevels, ShortWriteLeavesTheOldFilesWhole) {
  TestDirectory dir;
  SetUpWrittenSet();
  const auto directory = ReadBytes(LevelDirectoryName), data = ReadBytes(LevelDataName);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = 6000;
  setrlimit(RLIMIT_FSIZE, &limit);
  const SaveResult result = WriteLevels();
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(result.error, EFBIG);
  EXPECT_TRUE(result.noBackup) << "the backup copy hits the same limit";
  EXPECT_EQ(ReadBytes(LevelDirectoryName), directory);
  EXPECT_EQ(ReadBytes(LevelDataName), data);
  EXPECT_EQ(GameDirectoryEntries(), TheTwoFiles);  // no temporary left behind
  EXPECT_FALSE(std::filesystem::exists(BackupFolder));
  EXPECT_EQ(WriteLevels().error, 0);
  EXPECT_NE(ReadBytes(LevelDataName), data);
}

// Either rename can fail: the one that took place is undone, so that the directory file
// never points into a data file written for another. Should putting the old data file
// back fail as well, the record of the save stays and the next start finishes it.
TEST(WriteLevels, FailedRenameLeavesAWholeSet) {
  struct Case {
    int renamesBefore, failures;
    bool finishedAtNextStart;
  } cases[] = {{1, 1, false}, {2, 1, false}, {2, 2, true}};  // the backup's rename first
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.renamesBefore) + " " + std::to_string(c.failures));
    TestDirectory dir;
    SetUpWrittenSet();
    const auto directory = ReadBytes(LevelDirectoryName), data = ReadBytes(LevelDataName);
    RenamesBeforeFailure = c.renamesBefore;
    RenameFailuresInARow = c.failures;
    RenameFailureError = EIO;
    const SaveResult result = WriteLevels();
    RenameFailuresInARow = 1;
    EXPECT_EQ(result.error, EIO);
    ExpectBackupOf(directory, data);
    if (!c.finishedAtNextStart) {
      EXPECT_EQ(ReadBytes(LevelDirectoryName), directory);
      EXPECT_EQ(ReadBytes(LevelDataName), data);
      EXPECT_EQ(GameDirectoryEntries(), TheTwoFiles);
      EXPECT_EQ(FinishInterruptedSave(), "");
      continue;
    }
    EXPECT_GT(GameDirectoryEntries().size(), 2u) << "what the next start needs is kept";
    EXPECT_EQ(FinishInterruptedSave(),
              "Finished an interrupted save: maphead.wl6 and gamemaps.wl6 hold the saved levels.");
    EXPECT_EQ(GameDirectoryEntries(), TheTwoFiles);
    const auto table = LevelTable;
    ReadLevels();
    for (int n = 1; n <= 2; ++n) ExpectSameLevel(LevelTable[n], table[n]);
  }
}

// A record whose temporary has gone is undone at the next start: the level data file
// that had taken its new place already gets its old contents back.
TEST(WriteLevels, RecordWithAMissingTemporaryIsUndone) {
  TestDirectory dir;
  SetUpWrittenSet();
  const auto directory = ReadBytes(LevelDirectoryName), data = ReadBytes(LevelDataName);
  RenamesBeforeFailure = 2;  // the backup's and the data file's renames go through
  RenameFailuresInARow = 2;  // the directory file's and the putting back fail
  EXPECT_EQ(WriteLevels().error, EIO);
  RenameFailuresInARow = 1;
  EXPECT_NE(ReadBytes(LevelDataName), data);
  for (const std::string& name : GameDirectoryEntries()) {
    if (name.rfind(".maphead.wl6", 0) == 0) std::filesystem::remove(name);
  }
  EXPECT_EQ(FinishInterruptedSave(),
            "Undid an interrupted save: the game files are as they were before it.");
  EXPECT_EQ(ReadBytes(LevelDirectoryName), directory);
  EXPECT_EQ(ReadBytes(LevelDataName), data);
  EXPECT_EQ(GameDirectoryEntries(), TheTwoFiles);
}

#if !defined(__SANITIZE_ADDRESS__)
// Memory running out while the new files are built fails the save cleanly: the old
// files whole, nothing left behind, and the program goes on.
TEST(WriteLevelsDeathTest, OutOfMemoryFailsTheSaveAndLeavesTheOldFiles) {
  TestDirectory dir;
  SetUpWrittenSet();
  for (int n = 1; n <= 2; ++n) {
    for (PlaneBlock& plane : LevelTable[n].Planes) plane = Block(Bytes(60000, 1));
  }
  LevelCount = 60;
  for (int n = 3; n <= 60; ++n) LevelTable[n] = LevelTable[1];
  const auto directory = ReadBytes(LevelDirectoryName), data = ReadBytes(LevelDataName);
  EXPECT_EXIT(
      {
        rlimit limit;
        getrlimit(RLIMIT_AS, &limit);
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
          if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
          std::fclose(statm);
        }
        // Room for the save's steps, not for the 10 MB of the new level data file.
        limit.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (4 << 20);
        setrlimit(RLIMIT_AS, &limit);
        std::exit(WriteLevels().error == ErrorOutOfMemory ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes(LevelDirectoryName), directory);
  EXPECT_EQ(ReadBytes(LevelDataName), data);
  EXPECT_EQ(GameDirectoryEntries(), TheTwoFiles);
}
#endif

TEST(WriteLevels, UnconfirmedOrUncreatableTargetsWriteNothing) {
  TestDirectory dir;
  SetUpWrittenSet();
  const auto directory = ReadBytes(LevelDirectoryName), data = ReadBytes(LevelDataName);
  // The level data file's name is taken by a directory.
  LevelDataName = "taken.wl6";
  std::filesystem::create_directory(LevelDataName);
  EXPECT_EQ(WriteLevels().error, EISDIR);
  EXPECT_EQ(ReadBytes(LevelDirectoryName), directory);
  std::filesystem::remove(LevelDataName);
  LevelDataName = "gamemaps.wl6";
  // The file read at start-up is gone: it is not made anew, nor looked for in another
  // letter case.
  std::filesystem::rename(LevelDataName, "GAMEMAPS.WL6");
  EXPECT_EQ(WriteLevels().error, SaveErrorFileGone);
  EXPECT_EQ(GameDirectoryEntries(), (std::set<std::string>{"maphead.wl6", "GAMEMAPS.WL6"}));
  EXPECT_EQ(ReadBytes(LevelDirectoryName), directory);
  EXPECT_EQ(ReadBytes("GAMEMAPS.WL6"), data);
  std::filesystem::rename("GAMEMAPS.WL6", LevelDataName);
  if (geteuid() != 0) {
    std::filesystem::permissions(LevelDataName, std::filesystem::perms::owner_read);
    EXPECT_EQ(WriteLevels().error, EACCES);
    EXPECT_EQ(ReadBytes(LevelDirectoryName), directory);
    EXPECT_EQ(ReadBytes(LevelDataName), data);
  }
}

}  // namespace

TEST(FindGameFiles, ReportsAMissingSetWithoutEndingTheProgram) {
  TestDirectory dir;
  ASSERT_TRUE(WriteText("maphead.wl6", ""));
  ASSERT_TRUE(WriteText("gamemap.wl6", ""));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(FindGameFiles());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
