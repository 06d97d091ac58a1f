// The define files we ship: every line in the fixed columns the loader reads, a drawing
// code the glyph renderer understands, a name for every tile value each game uses and
// every value the released levels hold, and names that stay apart where they are cut.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestDirectory.h"
#include "gamedata/Codecs.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"

namespace fs = std::filesystem;

namespace {

struct Range {
  int first, last;
};
using Values = std::vector<Range>;

// What the games give meaning to. Map plane: walls below 90 (Wolfenstein 3D has textures
// for 1-49, Spear of Destiny for 1-63), doors 90-101, the ambush floor 106 and the floor
// codes 107-143. Object plane: starts, static objects, turning points, pushwall, exit and
// every actor the level loader spawns. The loader takes 23-74 as static objects in both
// games; Wolfenstein 3D's own table ends at 71 (72 is its end marker, 73 and 74 lie past
// it), but a level can hold those values all the same, so they are named too.
const Values WolfMap{{1, 49}, {90, 101}, {106, 143}};
const Values SpearMap{{1, 63}, {90, 101}, {106, 143}};
const Values Actors{{108, 123}, {124, 124}, {126, 141}, {144, 159}, {162, 177},
                    {180, 195}, {198, 213}, {216, 223}, {234, 241}, {252, 259}};
const Values WolfObjects{{19, 22},   {23, 74},   {90, 97},   {98, 99},  {160, 160},
                         {178, 179}, {196, 197}, {214, 215}, {224, 227}};
const Values SpearObjects{{19, 22},   {23, 74},   {90, 97},   {98, 99},
                          {106, 107}, {125, 125}, {142, 143}, {161, 161}};
// Values that spawn nothing in one game but something in the other must not appear as
// items of that game.
const Values WolfUnused{{106, 107}, {125, 125}, {142, 143}, {161, 161}};
const Values SpearUnused{{160, 160}, {178, 179}, {196, 197}, {214, 215}, {224, 227}};

// The narrowest field a name is shown in: the legend's 19 characters (from x 482 to the
// panel's inner edge at 634, 8 pixels a character). The item line shows 21, the button
// lines 23, so names that differ within 19 characters differ everywhere.
constexpr size_t LegendNameWidth = 19;

struct DefineSet {
  const char* folder;
  const char* extension;
  bool spear;
};
const DefineSet Sets[] = {{"wl1", "wl1", false}, {"wl3", "wl3", false}, {"wl6", "wl6", false},
                          {"sod", "sod", true},  {"sdm", "sdm", true},  {"v10", "def", false}};

// The values the levels of a released game set hold, plane by plane, read with the
// editor's own reader from a copy of the set; empty when the set is not there.
struct UsedValues {
  std::set<int> map, object;
};

UsedValues ReadUsedValues(const std::string& folder) {
  UsedValues used;
  const fs::path source = fs::path(TILERIX_GAMEDATA_DIR) / folder;
  if (!fs::is_directory(source)) return used;
  const fs::path dir = MakeTestDirectory("used");
  for (const auto& entry : fs::directory_iterator(source)) {
    const fs::path copy = fs::path(dir) / entry.path().filename();
    fs::copy_file(entry.path(), copy);
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
  }
  {
    WorkingDirectory here(dir);
    if (!FindGameFiles()) {
      ADD_FAILURE() << folder << ": no game files found";
      return used;
    }
    ReadLevels();
    for (int n = 1; n <= LevelCount; ++n) {
      TilePlane plane;
      UnpackPlane(LevelTable[n].Planes[0], plane);
      used.map.insert(plane.begin(), plane.end());
      UnpackPlane(LevelTable[n].Planes[1], plane);
      used.object.insert(plane.begin(), plane.end());
    }
  }
  return used;
}

// The shareware episode stands for every Wolfenstein 3D set, the demo for Spear of
// Destiny: their levels are levels of the full games.
const UsedValues& ReleasedValues(bool spear) {
  static const UsedValues wolf = ReadUsedValues("wl1-v14");
  static const UsedValues sod = ReadUsedValues("sdm-v10");
  return spear ? sod : wolf;
}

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
    EXPECT_LE(name.size(), LegendNameWidth) << "cut in the legend";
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

TEST(ShippedDefines, EveryValueOfTheReleasedLevelsIsNamed) {
  if (ReleasedValues(false).map.empty() && ReleasedValues(true).map.empty())
    GTEST_SKIP() << "the released game sets are not in " << TILERIX_GAMEDATA_DIR;
  for (const DefineSet& set : Sets) {
    SCOPED_TRACE(set.folder);
    Load(set);
    const UsedValues& used = ReleasedValues(set.spear);
    for (const int v : used.map) EXPECT_TRUE(Named(MapItemName(v))) << "map " << v;
    for (const int v : used.object) EXPECT_TRUE(Named(ObjectItemName(v))) << "object " << v;
  }
}

TEST(ShippedDefines, NamesDifferWhereTheLegendCutsThem) {
  for (const DefineSet& set : Sets) {
    SCOPED_TRACE(set.folder);
    Load(set);
    for (const bool map : {true, false}) {
      std::map<std::string, int> shown;
      const int count = map ? MapLegendCount : ObjectLegendCount;
      for (int i = 0; i <= count; ++i) {
        const int v = map ? MapLegendList[i] : ObjectLegendList[i];
        const std::string name = map ? MapItemName(v) : ObjectItemName(v);
        const auto [at, fresh] = shown.emplace(name.substr(0, LegendNameWidth), v);
        EXPECT_TRUE(fresh || at->second == v) << (map ? "map " : "object ") << at->second << " and "
                                              << v << " both show \"" << at->first << "\"";
      }
    }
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
