// Fixture games, define files and player runs for the session tests.
#include "SessionHarness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/Font.h"

namespace session {

static uint16_t TagWord = 0xABCD;

// The directories of a run are removed at its end when every test passed, and kept
// for a look when one failed.
static std::vector<fs::path>& MadeDirs() {
  static std::vector<fs::path> dirs;
  return dirs;
}
namespace {
struct TempDirCleanup : ::testing::Environment {
  void TearDown() override {
    if (!::testing::UnitTest::GetInstance()->Passed()) return;
    for (const fs::path& dir : MadeDirs()) fs::remove_all(dir);
  }
};
[[maybe_unused]] ::testing::Environment* const cleanup =
    ::testing::AddGlobalTestEnvironment(new TempDirCleanup);
}  // namespace

fs::path MakeTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() / ("tilerix-" + tag + "-" + std::to_string(getpid()) +
                                              "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  MadeDirs().push_back(dir);
  return dir;
}

static void PutWord(std::vector<uint8_t>& out, uint16_t w) {
  out.push_back(static_cast<uint8_t>(w & 0xFF));
  out.push_back(static_cast<uint8_t>(w >> 8));
}
static void PutLong(std::vector<uint8_t>& out, uint32_t v) {
  PutWord(out, static_cast<uint16_t>(v & 0xFFFF));
  PutWord(out, static_cast<uint16_t>(v >> 16));
}

// RLEW words of a plane in file order (row by row), size word first.
static std::vector<uint16_t> RlewWords(const TilePlane& plane) {
  std::vector<uint16_t> values;
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) values.push_back(plane[CellIndex(x, y)]);
  std::vector<uint16_t> out{8192};
  for (size_t i = 0; i < values.size();) {
    size_t j = i;
    while (j < values.size() && values[j] == values[i]) j++;
    size_t n = j - i;
    if (n >= 3 || values[i] == TagWord) {
      out.insert(out.end(), {TagWord, static_cast<uint16_t>(n), values[i]});
    } else {
      for (size_t k = 0; k < n; k++) out.push_back(values[i]);
    }
    i = j;
  }
  return out;
}

// Carmack container: greedy matches, near pointers within 255 words, far ones beyond.
static std::vector<uint8_t> Carmack(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> out;
  PutWord(out, static_cast<uint16_t>(words.size() * 2));
  for (size_t i = 0; i < words.size();) {
    size_t bestLen = 0, bestPos = 0;
    for (size_t p = 0; p < i; p++) {
      size_t len = 0;
      while (i + len < words.size() && len < 255 && words[p + len] == words[i + len]) len++;
      if (len > bestLen) {
        bestLen = len;
        bestPos = p;
      }
    }
    if (bestLen >= 2) {
      size_t distance = i - bestPos;
      if (distance <= 255) {
        out.push_back(static_cast<uint8_t>(bestLen));
        out.push_back(0xA7);
        out.push_back(static_cast<uint8_t>(distance));
      } else {
        out.push_back(static_cast<uint8_t>(bestLen));
        out.push_back(0xA8);
        PutWord(out, static_cast<uint16_t>(bestPos));
      }
      i += bestLen;
      continue;
    }
    uint16_t w = words[i];
    uint8_t high = static_cast<uint8_t>(w >> 8);
    if (high == 0xA7 || high == 0xA8) {
      out.push_back(0);
      out.push_back(high);
      out.push_back(static_cast<uint8_t>(w & 0xFF));
    } else {
      PutWord(out, w);
    }
    i++;
  }
  return out;
}

static std::vector<uint8_t> StorePlane(const TilePlane& plane, Layout layout) {
  std::vector<uint16_t> words = RlewWords(plane);
  if (layout == Layout::V11) return Carmack(words);
  std::vector<uint8_t> out;
  for (uint16_t w : words) PutWord(out, w);
  return out;
}

static void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteGame(const fs::path& dir, Layout layout, const std::string& ext,
               const std::vector<FixtureLevel>& levels, const std::string& stemCase) {
  std::vector<uint8_t> head, data;
  PutWord(head, TagWord);
  const char* sig = "TED5v1.0";
  data.insert(data.end(), sig, sig + 8);
  for (const FixtureLevel& level : levels) {
    std::vector<uint8_t> planes[3] = {StorePlane(level.map, layout),
                                      StorePlane(level.objects, layout),
                                      StorePlane(level.extra, layout)};
    std::vector<uint8_t> header;
    uint32_t start = static_cast<uint32_t>(data.size());
    uint32_t o0 = layout == Layout::V11 ? start : start + 38;
    uint32_t o1 = o0 + static_cast<uint32_t>(planes[0].size());
    uint32_t o2 = o1 + static_cast<uint32_t>(planes[1].size());
    PutLong(header, o0);
    PutLong(header, o1);
    PutLong(header, o2);
    for (auto& p : planes) PutWord(header, static_cast<uint16_t>(p.size()));
    PutWord(header, 64);
    PutWord(header, 64);
    std::string name = level.name.substr(0, 16);
    name.resize(16, '\0');
    header.insert(header.end(), name.begin(), name.end());
    if (layout == Layout::V11) {
      for (auto& p : planes) data.insert(data.end(), p.begin(), p.end());
      PutLong(head, static_cast<uint32_t>(data.size()));
      data.insert(data.end(), header.begin(), header.end());
    } else {
      PutLong(head, start);
      data.insert(data.end(), header.begin(), header.end());
      for (auto& p : planes) data.insert(data.end(), p.begin(), p.end());
    }
    const char* marker = "!ID!";
    data.insert(data.end(), marker, marker + 4);
  }
  std::string headStem = "maphead", dataStem = layout == Layout::V11 ? "gamemaps" : "maptemp";
  if (stemCase == "upper") {
    headStem = "MAPHEAD";
    dataStem = layout == Layout::V11 ? "GAMEMAPS" : "MAPTEMP";
  }
  WriteFile(dir / (headStem + ext), head);
  WriteFile(dir / (dataStem + ext), data);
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
  WriteFile(dir / mapName, std::vector<uint8_t>(map.begin(), map.end()));
  WriteFile(dir / objName, std::vector<uint8_t>(obj.begin(), obj.end()));
}

static std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::string s = Slurp(file);
  return std::vector<uint8_t>(s.begin(), s.end());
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

bool TextDrawnAt(const Dump& dump, int x, int y, const std::string& text, int colour) {
  for (size_t i = 0; i < text.size(); i++) {
    const uint8_t* glyph = Font8x8[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < 8; row++)
      for (int col = 0; col < 8; col++) {
        if (!(glyph[row] & (0x80 >> col))) continue;
        int px = x + 8 * static_cast<int>(i) + col, py = y + row;
        if (px < 640 && py < 480 && dump.At(px, py) != colour) return false;
      }
  }
  return true;
}

}  // namespace session
