// The define files we ship: every line in the fixed columns the loader reads, a drawing
// code the glyph renderer understands, and a name for every tile value each game uses.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TestDirectory.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"

namespace {

struct Range {
  int first, last;
};
using Values = std::vector<Range>;

// What the games give meaning to. Map plane: walls below 90 (Wolfenstein 3D has textures
// for 1-49, Spear of Destiny for 1-63), doors 90-101, the ambush floor 106 and the floor
// codes 107-143. Object plane: starts, static objects, turning points, pushwall, exit and
// every actor the level loader spawns.
const Values WolfMap{{1, 49}, {90, 101}, {106, 143}};
const Values SpearMap{{1, 63}, {90, 101}, {106, 143}};
const Values Actors{{108, 123}, {124, 124}, {126, 141}, {144, 159}, {162, 177},
                    {180, 195}, {198, 213}, {216, 223}, {234, 241}, {252, 259}};
const Values WolfObjects{{19, 22},   {23, 71},   {90, 97},   {98, 99},  {160, 160},
                         {178, 179}, {196, 197}, {214, 215}, {224, 227}};
const Values SpearObjects{{19, 22},   {23, 74},   {90, 97},   {98, 99},
                          {106, 107}, {125, 125}, {142, 143}, {161, 161}};
// Values that spawn nothing in one game but something in the other (or crash the game)
// must not appear as items of that game.
const Values WolfUnused{{72, 74}, {106, 107}, {125, 125}, {142, 143}, {161, 161}};
const Values SpearUnused{{160, 160}, {178, 179}, {196, 197}, {214, 215}, {224, 227}};

struct DefineSet {
  const char* folder;
  const char* extension;
  bool spear;
};
const DefineSet Sets[] = {{"wl1", "wl1", false}, {"wl3", "wl3", false}, {"wl6", "wl6", false},
                          {"sod", "sod", true},  {"sdm", "sdm", true},  {"v10", "def", false}};

std::string Folder(const DefineSet& set) {
  return std::string(TILERIX_DEFINES_DIR) + "/" + set.folder;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsHex(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F') ||
         (c >= 'a' && c <= 'f');
}

// Checks the columns of every line and returns the number of lines.
int CheckLines(const std::string& path, int valueCount) {
  const std::string text = ReadAll(path);
  EXPECT_FALSE(text.empty()) << path;
  std::set<int> seen;
  int lines = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << path << ": last line lacks CR LF";
    if (end == std::string::npos) break;
    const std::string line = text.substr(pos, end - pos);
    pos = end + 2;
    ++lines;
    SCOPED_TRACE(path + ": \"" + line + "\"");
    EXPECT_EQ(line.find_first_of("\r\n\x1a\t"), std::string::npos);
    EXPECT_GE(line.size(), 11u);
    if (line.size() < 11) continue;
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(line[i])) &&
                  !std::islower(static_cast<unsigned char>(line[i])));
    EXPECT_EQ(line[4], ' ');
    EXPECT_EQ(line[9], ' ');
    const std::string name = line.substr(10);
    EXPECT_LE(name.size(), 30u);
    EXPECT_NE(name.front(), ' ');
    EXPECT_NE(name.back(), ' ');
    const int value = std::stoi(line.substr(0, 4), nullptr, 16);
    EXPECT_LT(value, valueCount);
    EXPECT_TRUE(seen.insert(value).second) << "value listed twice";

    const std::string code = line.substr(5, 4);
    if (code == "0000") continue;
    EXPECT_TRUE(IsHex(code[0]) && IsHex(code[1])) << "colours";
    EXPECT_NE(std::string("0123456789abcdef").find(code[2]), std::string::npos) << "shape";
    if (code[2] == 'f') {
      EXPECT_TRUE(code[1] >= '0' && code[1] <= '7') << "arrow direction";
    }
    if (code[2] == '0') {
      EXPECT_TRUE(std::isgraph(static_cast<unsigned char>(code[3]))) << "character";
    } else {
      EXPECT_NE(code[0], '0') << "drawn in black";
    }
  }
  return lines;
}

void Load(const DefineSet& set) {
  const std::string ext = set.extension;
  MapDefineName = "mapdata." + ext;
  ObjectDefineName = "objdata." + ext;
  WorkingDirectory here(Folder(set));
  LoadDefineFiles();
}

bool Named(const std::string& name) {
  return !name.empty() && name.rfind("unknown", 0) != 0;
}

}  // namespace

TEST(ShippedDefines, EveryLineKeepsTheColumns) {
  for (const DefineSet& set : Sets) {
    const std::string ext = set.extension;
    const int mapLines = CheckLines(Folder(set) + "/mapdata." + ext, MapValueCount);
    const int objectLines = CheckLines(Folder(set) + "/objdata." + ext, ObjectValueCount);
    Load(set);
    EXPECT_EQ(MapLegendCount, mapLines - 1) << set.folder;
    EXPECT_EQ(ObjectLegendCount, objectLines - 1) << set.folder;
  }
}

TEST(ShippedDefines, EveryValueTheGameUsesIsNamed) {
  for (const DefineSet& set : Sets) {
    SCOPED_TRACE(set.folder);
    Load(set);
    for (const Range& r : set.spear ? SpearMap : WolfMap)
      for (int v = r.first; v <= r.last; ++v) {
        EXPECT_TRUE(Named(MapItemName(v))) << "map " << v;
        EXPECT_EQ(MapCode(v).size(), 4u) << "map " << v;
      }
    for (const Values* list : {&Actors, set.spear ? &SpearObjects : &WolfObjects})
      for (const Range& r : *list)
        for (int v = r.first; v <= r.last; ++v) {
          EXPECT_TRUE(Named(ObjectItemName(v))) << "object " << v;
          EXPECT_EQ(ObjectCode(v).size(), 4u) << "object " << v;
        }
    for (const Range& r : set.spear ? SpearUnused : WolfUnused)
      for (int v = r.first; v <= r.last; ++v)
        EXPECT_FALSE(Named(ObjectItemName(v))) << "object " << v << " " << ObjectItemName(v);
  }
}

TEST(ShippedDefines, GlyphsFollowTheItemKinds) {
  for (const DefineSet& set : Sets) {
    SCOPED_TRACE(set.folder);
    Load(set);
    for (int v = 90; v <= 101; ++v) EXPECT_EQ(MapCode(v)[2], v % 2 ? '6' : '7') << "door " << v;
    for (int v = 107; v <= 143; ++v) EXPECT_EQ(MapCode(v)[2], v == 107 ? '4' : '2') << v;
    // Starts point north, east, south, west; turning points east and then counter-clockwise.
    for (int v = 19; v <= 22; ++v)
      EXPECT_EQ(ObjectCode(v).substr(1, 2), std::string(1, "0246"[v - 19]) + "f");
    for (int v = 90; v <= 97; ++v)
      EXPECT_EQ(ObjectCode(v).substr(1, 2), std::string(1, "21076543"[v - 90]) + "f");
    for (const Range& r : Actors)
      for (int v = r.first; v <= r.last; ++v)
        if (v != 124) {
          EXPECT_EQ(ObjectCode(v)[2], '5') << "enemy " << v;
        }
    for (int v = 52; v <= 56; ++v) EXPECT_EQ(ObjectCode(v)[0], 'e') << "treasure " << v;
  }
}
