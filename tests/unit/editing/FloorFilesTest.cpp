// Floor files: the written bytes, the round trip through the memory buffer, and the
// failures that must leave the buffer and the files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EditorState.h"
#include "InputQueues.h"
#include "ScreenChecks.h"
#include "TestDirectory.h"
#include "editing/CellEditing.h"
#include "editing/FloorFiles.h"
#include "editing/MemoryBuffer.h"
#include "gamedata/Levels.h"
#include "platform/Graphics.h"

namespace fs = std::filesystem;

namespace {

class FloorFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEditorState(); }
  void TearDown() override { DrainKeys(); }

  static void MakeLevel(uint16_t seed) {
    for (int i = 0; i < PlaneCells; ++i) {
      MapPlane[i] = static_cast<uint16_t>(seed * 7 + i * 13);
      ObjectPlane[i] = static_cast<uint16_t>(seed * 5 + i * 31);
    }
  }

  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The directory's entries other than those named.
  int EntryCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  TestDirectory here{"floor"};
  const fs::path dir = here.path;
};

TEST_F(FloorFilesTest, WriteThenReadBringsBothPlanesBack) {
  MakeLevel(1);
  MapPlane[CellIndex(1, 2)] = 0x1234;
  const TilePlane map = MapPlane, objects = ObjectPlane;
  PushKeys("level1\rx");  // the name, then a key for the pause
  WriteFloorFile();
  const std::string bytes = Bytes("level1.FLR");
  ASSERT_EQ(bytes.size(), 16384u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[2 * (64 * 1 + 2)]), 0x34);
  EXPECT_EQ(static_cast<uint8_t>(bytes[2 * (64 * 1 + 2) + 1]), 0x12);
  EXPECT_EQ(static_cast<uint8_t>(bytes[8192]), ObjectPlane[0] & 0xFF);
  EXPECT_EQ(EntryCount(), 1) << "no temporary file is left behind";

  MakeLevel(2);
  PushKeys("LEVEL1.flr\r\x01");  // letter case does not matter; F1 ends the pause whole
  ReadFloorFile();
  EXPECT_FALSE(KeyboardHit());
  EXPECT_EQ(MemoryBuffer.Map, map);
  EXPECT_EQ(MemoryBuffer.Objects, objects);
  EXPECT_TRUE(BufferFull);
  EXPECT_TRUE(BufferIndicator);
  EXPECT_EQ(Screen[338][625], 12) << "the status bar shows the buffer mark";

  TransferLevel();
  EXPECT_EQ(MapPlane, map);
  EXPECT_EQ(ObjectPlane, objects);
}

TEST_F(FloorFilesTest, WriteReplacesAnExistingFile) {
  { std::ofstream("OLD.FLR") << "old contents"; }
  MakeLevel(3);
  PushKeys("old\rx");
  WriteFloorFile();
  EXPECT_EQ(Bytes("OLD.FLR").size(), 16384u);
  EXPECT_EQ(EntryCount(), 1) << "the entry is replaced in its own letter case";
}

TEST_F(FloorFilesTest, FailedReadsLeaveTheBufferAsItWas) {
  MakeLevel(4);
  MemoryBuffer.Map = MapPlane;
  MemoryBuffer.Objects = ObjectPlane;
  const LevelPlanes before = MemoryBuffer;
  { std::ofstream("SHORT.FLR", std::ios::binary) << std::string(10000, '\x55'); }
  { std::ofstream("HALF.FLR", std::ios::binary) << std::string(8192, '\x66'); }
  fs::create_directory("ADIR.FLR");
  for (const char* keys : {"SHORT\rx", "HALF\rx", "MISSING\rx", "ADIR\rx", "\rx"}) {
    PushKeys(keys);
    ReadFloorFile();
    EXPECT_FALSE(KeyboardHit()) << keys;
    EXPECT_EQ(MemoryBuffer.Map, before.Map) << keys;
    EXPECT_EQ(MemoryBuffer.Objects, before.Objects) << keys;
    EXPECT_FALSE(BufferFull) << keys;
    EXPECT_FALSE(BufferIndicator) << keys;
    EXPECT_EQ(Screen[338][625], 0) << keys;
  }
  // A failed read after a memorize leaves the flags on.
  MemorizeLevel();
  PushKeys("SHORT\rx");
  ReadFloorFile();
  EXPECT_TRUE(BufferFull);
  EXPECT_TRUE(BufferIndicator);
}

TEST_F(FloorFilesTest, LongerFileReadsItsFirst16384Bytes) {
  std::string bytes(16384 + 100, '\0');
  bytes[0] = 0x01;
  bytes[1] = 0x02;
  bytes[8192] = 0x03;
  { std::ofstream("LONG.FLR", std::ios::binary) << bytes; }
  PushKeys("LONG\rx");
  ReadFloorFile();
  EXPECT_TRUE(BufferFull);
  EXPECT_EQ(MemoryBuffer.Map[0], 0x0201);
  EXPECT_EQ(MemoryBuffer.Objects[0], 0x0003);
}

TEST_F(FloorFilesTest, CancelledOrFailedWritesLeaveNoFile) {
  MakeLevel(5);
  fs::create_directory("BAD.FLR");
  PushKeys("NAME\x1b");  // Esc: no pause follows
  WriteFloorFile();
  PushKeys("ABORT\r");  // typed ABORT cancels like Esc
  WriteFloorFile();
  PushKeys("BAD\rx");  // the target may not be written
  WriteFloorFile();
  EXPECT_FALSE(KeyboardHit());
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_TRUE(fs::is_directory("BAD.FLR"));
}

TEST_F(FloorFilesTest, RenameLevel) {
  LevelTable[1].Name = std::string("OLD\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
  PushKeys("\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\bNew Name 2\r");
  RenameLevel();
  EXPECT_EQ(LevelTable[1].Name, "NewName2");
  PushKeys("XYZ\x1b");
  RenameLevel();
  EXPECT_EQ(LevelTable[1].Name, "NewName2");
  EXPECT_TRUE(TextAt(509, 357, "NewName2", 14));
}

}  // namespace
