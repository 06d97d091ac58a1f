// Names without case, wildcard search, and replacements that leave the old file whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "TestDirectory.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public testing::Test {
 protected:
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Contents(const std::string& name) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(name, bytes), 0);
    return bytes;
  }
  static std::set<std::string> Entries() {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
    return names;
  }
  TestDirectory here{"files"};
};

TEST_F(FilesTest, OpenAndReplaceKeepTheNameOnDisk) {
  Write("MAPHEAD.WL6", "old");
  DosFile file;
  ASSERT_EQ(OpenExistingFile(file, "maphead.wl6", false), 0);
  EXPECT_EQ(file.path, "MAPHEAD.WL6");
  char buf[3];
  EXPECT_EQ(ReadFileBlock(file, buf, 3), 3u);
  CloseFile(file);

  ASSERT_EQ(ReplaceFileContents("maphead.WL6", "newer", 5), 0);
  EXPECT_EQ(Entries(), std::set<std::string>{"MAPHEAD.WL6"});
  EXPECT_EQ(Contents("maphead.wl6"), "newer");
  EXPECT_TRUE(FileExists("Maphead.Wl6"));
  EXPECT_FALSE(FileExists("gamemaps.wl6"));
}

TEST_F(FilesTest, DiscardedReplacementLeavesTheOldFileWhole) {
  Write("level.flr", "original contents");
  FileReplacement file;
  ASSERT_EQ(BeginReplacement(file, "level.flr"), 0);
  EXPECT_TRUE(IsTemporaryName(file.temp));
  WriteReplacement(file, "half", 4);
  DiscardReplacement(file);
  EXPECT_EQ(Contents("level.flr"), "original contents");
  EXPECT_EQ(Entries(), std::set<std::string>{"level.flr"});

  // Finished but never committed: the same.
  ASSERT_EQ(BeginReplacement(file, "level.flr"), 0);
  WriteReplacement(file, "x", 1);
  ASSERT_EQ(FinishReplacement(file), 0);
  DiscardReplacement(file);
  EXPECT_EQ(Contents("level.flr"), "original contents");
  EXPECT_EQ(Entries().size(), 1u);

  // A new file appears only on commit.
  ASSERT_EQ(BeginReplacement(file, "NEW.FLR"), 0);
  EXPECT_FALSE(FileExists("new.flr"));
  ASSERT_EQ(FinishReplacement(file), 0);
  ASSERT_EQ(CommitReplacement(file), 0);
  EXPECT_TRUE(FileExists("NEW.FLR"));
}

TEST_F(FilesTest, ErrorsAreTheSystemsErrorNumbers) {
  DosFile file;
  EXPECT_EQ(OpenExistingFile(file, "missing.wl6", false), ENOENT);
  fs::create_directory("SUBDIR");
  EXPECT_EQ(OpenExistingFile(file, "subdir", false), EISDIR);
  std::string bytes;
  EXPECT_EQ(ReadWholeFile("subdir", bytes), EISDIR);
  EXPECT_EQ(ReplaceFileContents("subdir", "x", 1), EISDIR);
  if (geteuid() != 0) {
    Write("locked.wl6", "keep");
    chmod("locked.wl6", 0444);
    EXPECT_EQ(ReplaceFileContents("LOCKED.WL6", "x", 1), EACCES);
    EXPECT_EQ(OpenExistingFile(file, "locked.wl6", true), EACCES);
  }
}

// A folder that takes no new entry: an existing file is rewritten in place, a new one
// cannot be made; a full disk found when claiming the space leaves the file as it was.
TEST_F(FilesTest, WithoutNewEntriesAFileIsRewrittenInPlace) {
  Write("floor.flr", "an older and longer content");
  InjectFileFault(FileFaultKind::Create, 0, EACCES);
  EXPECT_EQ(ReplaceFileContents("FLOOR.FLR", "short", 5), 0);
  EXPECT_EQ(ReplaceFileContents("other.flr", "x", 1), EACCES);
  InjectFileFault(FileFaultKind::None, 0, 0);
  EXPECT_EQ(Contents("floor.flr"), "short");
  EXPECT_EQ(Entries(), std::set<std::string>{"floor.flr"});
}

TEST_F(FilesTest, InjectedStepFaultFailsThatCallOnly) {
  Write("a.flr", "old");
  for (int step = 1; step <= 8; ++step) {
    SCOPED_TRACE(step);
    InjectFileFault(FileFaultKind::Step, step, EIO);
    const int result = ReplaceFileContents("a.flr", "new", 3);
    InjectFileFault(FileFaultKind::None, 0, 0);
    EXPECT_EQ(Entries(), std::set<std::string>{"a.flr"}) << "no temporary is left";
    if (result == 0) {
      EXPECT_EQ(Contents("a.flr"), "new");
      Write("a.flr", "old");
    } else {
      EXPECT_EQ(result, EIO);
      EXPECT_EQ(Contents("a.flr"), "old");
    }
  }
}

TEST_F(FilesTest, ReplacementKeepsTheOwnerWhereItMaySetIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
  Write("owned.wl6", "abc");
  ASSERT_EQ(chown("owned.wl6", 65534, 65534), 0);
  ASSERT_EQ(ReplaceFileContents("owned.wl6", "new", 3), 0);
  struct stat info;
  ASSERT_EQ(stat("owned.wl6", &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

TEST_F(FilesTest, ReplacementKeepsModeAndDigestFollowsContents) {
  Write("m.wl6", "abc");
  chmod("m.wl6", 0640);
  ASSERT_EQ(ReplaceFileContents("m.wl6", "abcd", 4), 0);
  struct stat info;
  ASSERT_EQ(stat("m.wl6", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  uint64_t size = 0, digest = 0;
  ASSERT_EQ(FileDigest("m.wl6", size, digest), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(digest, ContentDigest("abcd", 4));
  EXPECT_NE(digest, ContentDigest("abce", 4));
}

TEST_F(FilesTest, FindFirstMatchUsesWildcardsWithoutCase) {
  EXPECT_FALSE([] {
    std::string found;
    return FindFirstMatch("gamemaps.*", found);
  }());
  Write("GAMEMAPS.WL6", "");
  Write("gamemaps", "");
  Write("MapHead.Sod", "");
  fs::create_directory("maptemp.wl1");
  std::string found;
  ASSERT_TRUE(FindFirstMatch("maptemp.*", found));  // a directory counts too
  EXPECT_EQ(found, "maptemp.wl1");
  ASSERT_TRUE(FindFirstMatch("maphead.?o?", found));
  EXPECT_EQ(found, "MapHead.Sod");
  EXPECT_FALSE(FindFirstMatch("maphead.?", found));
  // Both gamemaps entries fit; which comes first is the directory's order.
  ASSERT_TRUE(FindFirstMatch("gamemaps.*", found));
  EXPECT_TRUE(found == "GAMEMAPS.WL6" || found == "gamemaps");
  fs::remove("GAMEMAPS.WL6");
  ASSERT_TRUE(FindFirstMatch("gamemaps.*", found));  // no extension at all
  EXPECT_EQ(found, "gamemaps");
  EXPECT_EQ(FileExtension(found), "");
  EXPECT_EQ(FileExtension("maphead.WL6"), ".WL6");
}

TEST_F(FilesTest, UpdateSwitchesBetweenReadingAndWriting) {
  Write("data.bin", "abcdef");
  DosFile file;
  ASSERT_EQ(OpenExistingFile(file, "DATA.BIN", true), 0);
  char c;
  ASSERT_EQ(ReadFileBlock(file, &c, 1), 1u);
  EXPECT_EQ(WriteFileBlock(file, "X", 1), 1u);
  ASSERT_EQ(ReadFileBlock(file, &c, 1), 1u);
  EXPECT_EQ(c, 'c');
  ASSERT_TRUE(SeekFile(file, 5));
  WriteFileBlock(file, "Z", 1);
  CloseFile(file);
  EXPECT_EQ(Contents("data.bin"), "aXcdeZ");
}

// The level reader fuzzer reads from memory: what a seek and a read give there must be
// what they give on a file on disk holding the same bytes, at and past its end too.
TEST_F(FilesTest, MemoryFileReadsAsTheSameFileOnDisk) {
  for (const std::string& bytes : {std::string("TED5v1.0\x01\x02\x03"), std::string()}) {
    Write("same", bytes);
    DosFile disk, memory;
    ASSERT_EQ(OpenExistingFile(disk, "same", false), 0);
    ASSERT_EQ(OpenMemoryFile(memory, bytes.data(), bytes.size()), 0);
    const struct {
      uint32_t at;
      size_t count;
    } probes[] = {{0, 4}, {8, 10}, {11, 1}, {12, 2}, {0x10000, 4}, {3, 0}};
    for (const auto& probe : probes) {
      char fromDisk[16] = {}, fromMemory[16] = {};
      const bool diskSeek = SeekFile(disk, probe.at);
      const size_t diskRead = diskSeek ? ReadFileBlock(disk, fromDisk, probe.count) : 0;
      const bool memorySeek = SeekFile(memory, probe.at);
      const size_t memoryRead = memorySeek ? ReadFileBlock(memory, fromMemory, probe.count) : 0;
      EXPECT_EQ(memoryRead, diskRead) << bytes.size() << " bytes, at " << probe.at;
      EXPECT_EQ(std::string(fromMemory, memoryRead), std::string(fromDisk, diskRead));
    }
    // A read that follows another goes on where it ended.
    char a[2] = {}, b[2] = {};
    SeekFile(memory, 0);
    SeekFile(disk, 0);
    ReadFileBlock(memory, a, 2);
    ReadFileBlock(disk, b, 2);
    const size_t count = ReadFileBlock(memory, a, 2);
    ASSERT_LE(count, sizeof a);
    EXPECT_EQ(count, ReadFileBlock(disk, b, 2));
    EXPECT_EQ(std::string_view(a, count), std::string_view(b, count));
    CloseFile(memory);
    CloseFile(disk);
  }
}

}  // namespace
