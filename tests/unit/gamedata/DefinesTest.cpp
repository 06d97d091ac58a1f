// The define files: the fixed-column line reader, the hexadecimal helpers, defaults,
// and the start-up failures of a missing or unreadable define file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "GameFiles.h"
#include "TestDirectory.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"

namespace {

struct Expected {
  uint16_t value;
  std::string code;
  std::string name;
};

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<uint16_t> legend;
  std::vector<Expected> entries;
  size_t legendCapacity = 251;
};

const std::string Long = "A name that runs on past thirty characters";

const ParseCase ParseCases[] = {
    {"one full line", "0001 c0de Grey stone 1\r\n", {1}, {{1, "c0de", "Grey stone 1"}}},
    {"lower-case value", "00fa ab12 Elevator\r\n", {250}, {{250, "ab12", "Elevator"}}},
    {"blanks in the value count as zeros", "1A   code name\r\n", {}, {}},
    {"non-hex characters count as zeros", "zz0G code name\r\n", {0}, {{0, "code", "name"}}},
    {"value beyond the table", "0100 code name\r\n00FB code name\r\n", {}, {}},
    {"nine characters: empty name",
     "0002 abcd\r\n0003 efgh name\r\n",
     {2, 3},
     {{2, "abcd", ""}, {3, "efgh", "name"}}},
    {"four characters: empty code and name",
     "0004\r\n0005 wxyz n\r\n",
     {4, 5},
     {{4, "", ""}, {5, "wxyz", "n"}}},
    {"short code", "0006 ab\r\n", {6}, {{6, "ab", ""}}},
    {"blank line is value 0", "\r\n0001 aaaa a\r\n", {0, 1}, {{0, "", ""}}},
    {"long name is cut after 30",
     "0007 code " + Long + "\r\n",
     {7},
     {{7, "code", Long.substr(0, 30)}}},
    {"separators skipped whatever they hold, blanks kept",
     "0008x a bx  padded  \r\n",
     {8},
     {{8, " a b", "  padded  "}}},
    {"empty file", "", {}, {}},
    {"value twice: last wins, listed twice",
     "0009 aaaa first\r\n0009 bbbb second\r\n",
     {9, 9},
     {{9, "bbbb", "second"}}},
    {"Ctrl-Z at a line start ends the list",
     "000A aaaa x\r\n\x1a"
     "000B bbbb y\r\n",
     {10},
     {{10, "aaaa", "x"}, {11, "d", "default"}}},
    {"Ctrl-Z inside a line ends it and the list",
     "000C ab\x1a"
     "cd name\r\n000D",
     {12},
     {{12, "ab", ""}}},
    {"CR alone ends a line, no end at the last line",
     "0001 aaaa a\r0002 bbbb b\r\n0003 cccc c",
     {1, 2, 3},
     {{1, "aaaa", "a"}, {2, "bbbb", "b"}, {3, "cccc", "c"}}},
    {"a line feed alone ends a line too",
     "0001 aaaa a\n0002 bbbb b\r\n\n0003 cccc c\r\n",
     {1, 2, 0, 3},
     {{1, "aaaa", "a"}, {2, "bbbb", "b"}, {0, "", ""}, {3, "cccc", "c"}}},
    {"CR CR is an empty line", "0004 aaaa a\r\r", {4, 0}, {{0, "", ""}}},
    {"lines beyond the legend capacity are ignored",
     "0001 aaaa a\r\n0002 bbbb b\r\n0003 cccc c\r\n",
     {1, 2},
     {{3, "d", "default"}},
     2},
};

TEST(ParseDefineText, FixedColumnLines) {
  for (const ParseCase& c : ParseCases) {
    SCOPED_TRACE(c.name);
    std::array<DefineEntry, MapValueCount> table;
    table.fill({"d", "default"});
    std::vector<uint16_t> legend(c.legendCapacity, 0xEEEE);
    int16_t count = -1;
    ParseDefineText(c.text, table, legend, count);
    ASSERT_EQ(count, static_cast<int>(c.legend.size()) - 1);
    EXPECT_EQ(std::vector<uint16_t>(legend.begin(), legend.begin() + c.legend.size()), c.legend);
    for (const Expected& e : c.entries) {
      EXPECT_EQ(table[e.value].DisplayCode, e.code) << e.value;
      EXPECT_EQ(table[e.value].ItemName, e.name) << e.value;
    }
  }
}

struct HexCase {
  std::string text;
  uint16_t hex;
  uint16_t hexUpper;
};

TEST(HexText, ParsersAndHexWord) {
  const HexCase cases[] = {
      {"000A", 10, 10},          {"00fa", 250, 250}, {"", 0, 0},
      {"1A  ", 0x1A00, 0x1659},  {"G", 0, 16},       {"Z", 0, 35},
      {"FFFF1", 0xFFF1, 0xFFF1}, {"\x80", 0, 41},    {"-1", 1, 0xFD61},
  };
  for (const HexCase& c : cases) {
    EXPECT_EQ(ParseHex(c.text), c.hex) << c.text;
    EXPECT_EQ(ParseHexUpper(c.text), c.hexUpper) << c.text;
  }
  EXPECT_EQ(HexWord(10), "000A");
  EXPECT_EQ(HexWord(250), "00FA");
  EXPECT_EQ(HexWord(0xFFFF), "FFFF");
  for (uint32_t v = 0; v <= 0xFFFF; ++v) {
    ASSERT_EQ(ParseHexUpper(HexWord(static_cast<uint16_t>(v))), v);
    ASSERT_EQ(ParseHex(HexWord(static_cast<uint16_t>(v))), v);
  }
}

void UseDefineNames() {
  MapDefineName = "mapdata.wl6";
  ObjectDefineName = "objdata.wl6";
}

TEST(LoadDefineFiles, FillsDefaultsThenBothTables) {
  TestDirectory dir;
  UseDefineNames();
  ASSERT_TRUE(WriteText("MAPDATA.WL6", "0001 wall Grey stone\r\n0003 door Door\r\n"));
  ASSERT_TRUE(WriteText("objdata.wl6", "0190 last Last object\r\n\x1a"));
  LoadDefineFiles();
  EXPECT_EQ(MapLegendCount, 1);
  EXPECT_EQ(MapLegendList[1], 3);
  EXPECT_EQ(MapLegendList[2], 0);
  EXPECT_EQ(MapDefines[1].ItemName, "Grey stone");
  EXPECT_EQ(MapDefines[250].ItemName, "unknown 00FA");
  EXPECT_EQ(MapDefines[250].DisplayCode, "f010");
  EXPECT_EQ(ObjectLegendCount, 0);
  EXPECT_EQ(ObjectDefines[400].DisplayCode, "last");
  EXPECT_EQ(ObjectDefines[399].ItemName, "unknown 018F");
  // Lookups beyond the tables.
  EXPECT_EQ(MapCode(3), "door");
  EXPECT_EQ(MapCode(251), "");
  EXPECT_EQ(MapItemName(300), "unknown 012C");
  EXPECT_EQ(ObjectCode(401), "");
  EXPECT_EQ(ObjectItemName(0xFFFF), "unknown FFFF");
  EXPECT_EQ(ObjectItemName(400), "Last object");
}

TEST(LoadDefineFilesDeathTest, MissingOrUnreadableFiles) {
  TestDirectory dir;
  UseDefineNames();
  ASSERT_TRUE(WriteText("mapdata.wl6", ""));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(LoadDefineFiles());  // start-up shows the fatal screen for it
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  std::filesystem::create_directory("objdata.wl6");
  EXPECT_EXIT(
      {
        LoadDefineFiles();
        std::exit(0);
      },
      testing::ExitedWithCode(EISDIR), "Runtime error 21 at");
}

}  // namespace
