// Fixture games, define files and player runs for the session tests.
#include "SessionHarness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Carmack.h"
#include "GameFiles.h"

namespace session {

static uint16_t TagWord = 0xABCD;

// Plane values in file order: row by row.
static std::vector<uint16_t> FileOrder(const TilePlane& plane) {
  std::vector<uint16_t> values;
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) values.push_back(plane[CellIndex(x, y)]);
  return values;
}

void WriteGame(const fs::path& dir, Layout layout, const std::string& ext,
               const std::vector<FixtureLevel>& levels, const std::string& stemCase) {
  const bool carmack = layout == Layout::V11;
  std::vector<::FixtureLevel> stored;
  for (const FixtureLevel& level : levels) {
    ::FixtureLevel f;
    f.planes = {StorePlane(FileOrder(level.map), carmack),
                StorePlane(FileOrder(level.objects), carmack),
                StorePlane(FileOrder(level.extra), carmack)};
    f.name = level.name;
    stored.push_back(f);
  }
  const FixtureFiles files = BuildGameFiles(stored, carmack);
  std::string headStem = "maphead", dataStem = carmack ? "gamemaps" : "maptemp";
  if (stemCase == "upper") {
    headStem = "MAPHEAD";
    dataStem = carmack ? "GAMEMAPS" : "MAPTEMP";
  }
  WriteBytes((dir / (headStem + ext)).string(), files.directory);
  WriteBytes((dir / (dataStem + ext)).string(), files.data);
}

static std::string Hex4(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

void WriteFixtureDefines(const fs::path& dir, const std::string& mapName,
                         const std::string& objName, int mapValues, int objValues) {
  const char* digits = "0123456789abcdef";
  std::string map, obj;
  for (int v = 0; v < mapValues; v++)
    map += Hex4(v) + " " + digits[v % 16] + "010 map " + std::to_string(v) + "\r\n";
  for (int v = 0; v < objValues; v++) {
    std::string code = v == 0 ? "0000" : std::string(1, digits[v % 16]) + "f50";
    obj += Hex4(v) + " " + code + " obj " + std::to_string(v) + "\r\n";
  }
  WriteText((dir / mapName).string(), map);
  WriteText((dir / objName).string(), obj);
}

static std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  return ::ReadBytes(file.string());
}

RunResult RunPlayer(const fs::path& dir, const std::string& script) {
  std::ofstream(dir / "session.script") << script;
  std::string command = "cd '" + dir.string() +
                        "' && timeout 120 '" TILERIX_PLAY
                        "' session.script > session.out 2> session.err";
  int status = std::system(command.c_str());
  RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = Slurp(dir / "session.out");
  result.err = Slurp(dir / "session.err");
  return result;
}

static uint16_t Word(const std::vector<uint8_t>& b, size_t at) {
  if (at + 1 >= b.size()) throw std::runtime_error("short file");
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
static uint32_t Long(const std::vector<uint8_t>& b, size_t at) {
  return Word(b, at) | (static_cast<uint32_t>(Word(b, at + 2)) << 16);
}

static std::vector<uint16_t> CarmackWords(const std::vector<uint8_t>& src) {
  std::vector<uint16_t> out;
  size_t expected = Word(src, 0) / 2;
  for (size_t p = 2; p + 1 < src.size();) {
    uint8_t c = src[p], t = src[p + 1];
    if ((t == 0xA7 || t == 0xA8) && c == 0) {
      out.push_back(static_cast<uint16_t>(src.at(p + 2) | (t << 8)));
      p += 3;
    } else if (t == 0xA7) {
      size_t from = out.size() - src.at(p + 2);
      for (size_t k = 0; k < c; k++) out.push_back(out.at(from + k));
      p += 3;
    } else if (t == 0xA8) {
      size_t from = Word(src, p + 2);
      for (size_t k = 0; k < c; k++) out.push_back(out.at(from + k));
      p += 4;
    } else {
      out.push_back(static_cast<uint16_t>(c | (t << 8)));
      p += 2;
    }
  }
  if (out.size() != expected) throw std::runtime_error("carmack size mismatch");
  return out;
}

static TilePlane ExpandRlew(const std::vector<uint16_t>& words) {
  TilePlane plane{};
  size_t k = 0;
  for (size_t i = 1; i < words.size() && k < 4096;) {
    if (words[i] == TagWord) {
      uint16_t n = words.at(i + 1), v = words.at(i + 2);
      for (uint16_t r = 0; r < n && k < 4096; r++, k++) plane[CellIndex(k % 64, k / 64)] = v;
      i += 3;
    } else {
      plane[CellIndex(k % 64, k / 64)] = words[i];
      k++;
      i++;
    }
  }
  if (k != 4096) throw std::runtime_error("plane not full");
  return plane;
}

std::vector<DecodedLevel> ReadGame(const fs::path& dir, Layout layout, const std::string& ext,
                                   int levelCount) {
  std::vector<uint8_t> head = ReadBytes(dir / ("maphead" + ext));
  std::vector<uint8_t> data =
      ReadBytes(dir / ((layout == Layout::V11 ? "gamemaps" : "maptemp") + ext));
  std::vector<DecodedLevel> levels;
  for (int n = 0; n < levelCount; n++) {
    uint32_t at = Long(head, 2 + 4 * n);
    DecodedLevel level;
    for (int p = 0; p < 2; p++) {
      uint32_t offset = Long(data, at + 4 * p);
      uint16_t length = Word(data, at + 12 + 2 * p);
      std::vector<uint8_t> block(data.begin() + offset, data.begin() + offset + length);
      std::vector<uint16_t> words;
      if (layout == Layout::V11) {
        words = CarmackWords(block);
      } else {
        for (size_t i = 0; i + 1 < block.size(); i += 2) words.push_back(Word(block, i));
      }
      (p == 0 ? level.map : level.objects) = ExpandRlew(words);
    }
    level.name.assign(data.begin() + at + 22, data.begin() + at + 38);
    levels.push_back(level);
  }
  return levels;
}

void ExpectSameLevels(const std::vector<DecodedLevel>& got, const std::vector<DecodedLevel>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t n = 0; n < want.size(); n++) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    EXPECT_EQ(got[n].map, want[n].map);
    EXPECT_EQ(got[n].objects, want[n].objects);
    EXPECT_EQ(got[n].name, want[n].name);
  }
}

std::string ClickRow(int row, const std::string& button) {
  return "click 520 " + std::to_string(9 + 14 * row) + " " + button + "\n";
}

int Dump::Count(int x1, int y1, int x2, int y2, int colour) const {
  int n = 0;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) n += At(x, y) == colour;
  return n;
}

Dump ReadDump(const fs::path& file) {
  Dump dump;
  dump.pixels = ReadBytes(file);
  if (dump.pixels.size() != 640 * 480) throw std::runtime_error("bad dump " + file.string());
  return dump;
}

}  // namespace session
