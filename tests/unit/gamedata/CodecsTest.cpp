// The plane codecs: packing rules, Carmack expansion of real pointer codes, round trips
// in both layouts, and malformed data that must stay inside its blocks.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "Carmack.h"
#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"

namespace {

PlaneBlock Block(const std::vector<uint8_t>& bytes) {
  PlaneBlock block;
  block.Length = static_cast<uint16_t>(bytes.size());
  block.Data = bytes;
  return block;
}

std::vector<uint16_t> Words(const std::vector<uint8_t>& bytes) {
  std::vector<uint16_t> words;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) words.push_back(bytes[i] | bytes[i + 1] << 8);
  return words;
}

// file order: value number k is cell (k mod 64, k div 64)
TilePlane FromFileOrder(const std::vector<uint16_t>& values) {
  TilePlane plane{};
  for (int k = 0; k < PlaneCells; ++k) plane[CellIndex(k % 64, k / 64)] = values[k];
  return plane;
}

std::vector<uint16_t> ToFileOrder(const TilePlane& plane) {
  std::vector<uint16_t> values(PlaneCells);
  for (int k = 0; k < PlaneCells; ++k) values[k] = plane[CellIndex(k % 64, k / 64)];
  return values;
}

TilePlane Unpack(const PlaneBlock& block, GameVersionKind version) {
  GameVersion = version;
  TilePlane plane;
  plane.fill(0x5555);
  UnpackPlane(block, plane);
  return plane;
}

PlaneBlock Pack(const TilePlane& plane, GameVersionKind version) {
  GameVersion = version;
  PlaneBlock block;
  PackPlane(plane, block);
  EXPECT_EQ(block.Length, block.Data.size());
  return block;
}

struct PackCase {
  const char* name;
  std::function<void(std::vector<uint16_t>&)> fill;  // file-order values, all 0 before
  std::vector<uint16_t> rlew;                        // expected words after the size word
};

const PackCase PackCases[] = {
    {"all one value", [](auto& v) { std::fill(v.begin(), v.end(), 7); }, {0xABCD, 4096, 7}},
    {"run of three becomes a run",
     [](auto& v) { v[0] = 9, v[1] = v[2] = v[3] = 5, v[4] = 7, v[5] = 9; },
     {9, 0xABCD, 3, 5, 7, 9, 0xABCD, 4090, 0}},
    {"run of two stays literal",
     [](auto& v) { v[0] = 9, v[1] = v[2] = 5, v[3] = 7, v[4] = 9; },
     {9, 5, 5, 7, 9, 0xABCD, 4091, 0}},
    {"run across a row end",
     [](auto& v) { v[62] = v[63] = v[64] = 3; },
     {0xABCD, 62, 0, 0xABCD, 3, 3, 0xABCD, 4031, 0}},
    {"single tag value", [](auto& v) { v[0] = 0xABCD; }, {0xABCD, 1, 0xABCD, 0xABCD, 4095, 0}},
    {"near tag high byte", [](auto& v) { v[1] = 0xA705; }, {0, 0xA705, 0xABCD, 4094, 0}},
    {"far tag high byte", [](auto& v) { v[4095] = 0xA8FF; }, {0xABCD, 4095, 0, 0xA8FF}},
};

TEST(PackPlane, RunsLiteralsAndEscapes) {
  for (const PackCase& c : PackCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> values(PlaneCells, 0);
    c.fill(values);
    const TilePlane plane = FromFileOrder(values);
    std::vector<uint16_t> rlew{8192};
    rlew.insert(rlew.end(), c.rlew.begin(), c.rlew.end());

    const PlaneBlock plain = Pack(plane, GameVersionKind::V10);
    EXPECT_EQ(Words(plain.Data), rlew);
    EXPECT_EQ(Unpack(plain, GameVersionKind::V10), plane);

    // Container: size word, then every word as a literal or (A7xx, A8xx) an escape.
    const PlaneBlock carmack = Pack(plane, GameVersionKind::V11);
    std::vector<uint8_t> expected{static_cast<uint8_t>(2 * rlew.size()),
                                  static_cast<uint8_t>((2 * rlew.size()) >> 8)};
    for (uint16_t w : rlew) {
      const uint8_t high = w >> 8;
      if (high == 0xA7 || high == 0xA8) {
        expected.insert(expected.end(), {0, high, static_cast<uint8_t>(w)});
      } else {
        expected.insert(expected.end(), {static_cast<uint8_t>(w), high});
      }
    }
    EXPECT_EQ(carmack.Data, expected);
    EXPECT_EQ(Unpack(carmack, GameVersionKind::V11), plane);
  }
}

TEST(PackPlane, UniformPlaneSizes) {
  TilePlane plane;
  plane.fill(7);
  EXPECT_EQ(Pack(plane, GameVersionKind::V10).Length, 8);
  const PlaneBlock carmack = Pack(plane, GameVersionKind::V11);
  EXPECT_EQ(carmack.Length, 10);
  EXPECT_EQ(Words(carmack.Data)[0], 8);
}

TEST(PackPlane, RoundTripsRandomPlanesInBothLayouts) {
  std::mt19937 random(1234);
  const uint16_t awkward[] = {0, 1, 0xABCD, 0xA700, 0xA7FF, 0xA801, 0xFFFF, 0x8000};
  for (int round = 0; round < 300; ++round) {
    TilePlane plane;
    const int style = round % 3;
    for (int i = 0; i < PlaneCells; ++i) {
      const uint32_t r = random();
      if (style == 0)
        plane[i] = static_cast<uint16_t>(r);  // mostly literals
      else if (style == 1)
        plane[i] = awkward[r % 8];  // tags and escapes
      else
        plane[i] = i > 0 && r % 4 ? plane[i - 1] : r % 5;  // long runs
    }
    for (GameVersionKind version : {GameVersionKind::V10, GameVersionKind::V11}) {
      EXPECT_EQ(Unpack(Pack(plane, version), version), plane) << "round " << round;
    }
  }
}

// A plane the game's own tools would compress with near pointers, far pointers and
// escapes: rows repeat rows from far back, halves repeat within a row.
std::vector<uint16_t> PatternedPlane() {
  std::vector<uint16_t> v(PlaneCells);
  std::mt19937 random(99);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint16_t value;
      if (y >= 8 && y % 3 == 0)
        value = v[(y - 7) * 64 + x];  // 448 words back: far
      else if (x >= 32)
        value = v[y * 64 + x - 32];  // 32 words back: near
      else if (x == 5)
        value = static_cast<uint16_t>(0xA700 + y);  // escapes
      else
        value = static_cast<uint16_t>(random() % 40 + 2 * x);  // no runs of three
      v[y * 64 + x] = value;
    }
  }
  return v;
}

struct CodeCounts {
  int literals = 0, escapes = 0, nears = 0, fars = 0;
};

CodeCounts CountCodes(const std::vector<uint8_t>& container) {
  CodeCounts n;
  for (size_t p = 2; p + 1 < container.size();) {
    const uint8_t c = container[p], t = container[p + 1];
    if (t != 0xA7 && t != 0xA8)
      ++n.literals, p += 2;
    else if (c == 0)
      ++n.escapes, p += 3;
    else if (t == 0xA7)
      ++n.nears, p += 3;
    else
      ++n.fars, p += 4;
  }
  return n;
}

TEST(UnpackPlane, ExpandsRealPointerCodes) {
  const std::vector<uint16_t> values = PatternedPlane();
  const std::vector<uint8_t> stored = StorePlane(values, true);
  const CodeCounts codes = CountCodes(stored);
  EXPECT_GT(codes.nears, 0);
  EXPECT_GT(codes.fars, 0);
  EXPECT_GT(codes.escapes, 0);
  EXPECT_EQ(ToFileOrder(Unpack(Block(stored), GameVersionKind::V11)), values);
  // The RLEW layer alone, as version 1.0 stores it.
  EXPECT_EQ(ToFileOrder(Unpack(Block(StorePlane(values, false)), GameVersionKind::V10)), values);
}

TEST(UnpackPlane, ReferenceCompressorRoundTripsRandomPlanes) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<uint16_t> values(PlaneCells);
    for (int k = 0; k < PlaneCells; ++k) {
      const uint32_t r = random();
      values[k] = k >= 300 && r % 3 == 0 ? values[k - 1 - r % 299]
                  : r % 7 == 0           ? static_cast<uint16_t>(0xA700 + (r >> 8) % 0x200)
                                         : static_cast<uint16_t>(r % 64);
    }
    EXPECT_EQ(ToFileOrder(Unpack(Block(StorePlane(values, true)), GameVersionKind::V11)), values);
  }
}

struct ExpandCase {
  const char* name;
  std::vector<uint8_t> source;
  std::vector<uint16_t> output;  // all E bytes, as words
};

const ExpandCase ExpandCases[] = {
    {"near distance 1 count 5",
     {12, 0, 0x34, 0x12, 5, 0xA7, 1},
     {0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234}},
    {"far address 0 includes the size word",
     {8, 0, 8, 0, 0x22, 0x11, 2, 0xA8, 0, 0},
     {8, 0x1122, 8, 0x1122}},
    {"escapes of both tags", {4, 0, 0, 0xA7, 0x05, 0, 0xA8, 0xFF}, {0xA705, 0xA8FF}},
    {"near pointer before the start copies 0", {6, 0, 0x11, 0x11, 2, 0xA7, 3}, {0x1111, 0, 0}},
    {"far pointer to words not yet produced copies 0",
     {8, 0, 0x11, 0x11, 3, 0xA8, 5, 0},
     {0x1111, 0, 0, 0}},
    {"far pointer overlapping its output repeats",
     {8, 0, 0x11, 0x11, 3, 0xA8, 0, 0},
     {0x1111, 0x1111, 0x1111, 0x1111}},
    {"more codes than E bytes stop at E", {4, 0, 1, 0, 2, 0, 3, 0, 4, 0}, {1, 2}},
    {"pointer longer than the rest stops at E", {4, 0, 1, 0, 200, 0xA7, 1}, {1, 1}},
    {"fewer codes leave zeros", {8, 0, 1, 0}, {1, 0, 0, 0}},
    {"code cut off at the end is dropped", {6, 0, 1, 0, 2, 0xA8, 0}, {1, 0, 0}},
    {"odd byte at the end is dropped", {4, 0, 1, 0, 9}, {1, 0}},
    {"odd E keeps its last byte 0", {3, 0, 0x22, 0x11, 0x33, 0x44}, {0x1122}},
    {"E of 0", {0, 0, 1, 0}, {}},
    {"no size word", {7}, {}},
};

TEST(CarmackExpand, CodesAndMalformedData) {
  for (const ExpandCase& c : ExpandCases) {
    SCOPED_TRACE(c.name);
    const PlaneBlock result = CarmackExpand(Block(c.source));
    ASSERT_EQ(result.Length, result.Data.size());
    EXPECT_EQ(result.Length, c.source.size() >= 2 ? c.source[0] | c.source[1] << 8 : 0);
    EXPECT_EQ(Words(result.Data), c.output);
    if (result.Length % 2) {
      EXPECT_EQ(result.Data.back(), 0);
    }
  }
}

// The expansion word by word, as the codes are described: what a long plane of random
// codes (pointers before the start, to words not yet produced, overlapping their output,
// running past the end) must give, however the expansion is done.
std::vector<uint16_t> ExpandWordByWord(const std::vector<uint8_t>& in) {
  std::vector<uint16_t> out((in[0] | in[1] << 8) / 2, 0);
  size_t produced = 0, p = 2;
  auto copy = [&](long long from, int count) {
    for (int i = 0; i < count && produced < out.size(); ++i, ++from) {
      out[produced] = from >= 0 && from < static_cast<long long>(produced) ? out[from] : 0;
      ++produced;
    }
  };
  while (p + 2 <= in.size() && produced < out.size()) {
    const int count = in[p], tag = in[p + 1];
    if (tag != 0xA7 && tag != 0xA8) {
      out[produced++] = static_cast<uint16_t>(count | tag << 8);
      p += 2;
    } else if (count == 0) {
      if (p + 3 > in.size()) break;
      out[produced++] = static_cast<uint16_t>(tag << 8 | in[p + 2]);
      p += 3;
    } else if (tag == 0xA7) {
      if (p + 3 > in.size()) break;
      copy(static_cast<long long>(produced) - in[p + 2], count);
      p += 3;
    } else {
      if (p + 4 > in.size()) break;
      copy(in[p + 2] | in[p + 3] << 8, count);
      p += 4;
    }
  }
  return out;
}

TEST(CarmackExpand, LongPlanesOfRandomCodesExpandWordByWord) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> source = {0x00, 0x20};  // 8192 bytes
    const int codes = 200 + static_cast<int>(random() % 3000);
    for (int i = 0; i < codes; ++i) {
      const uint32_t r = random();
      switch (r % 6) {
        case 0:  // near pointer, any distance, any count
          source.insert(source.end(),
                        {static_cast<uint8_t>(r >> 8), 0xA7, static_cast<uint8_t>(r >> 16)});
          break;
        case 1:  // far pointer, anywhere (mostly within what was produced)
          source.insert(source.end(),
                        {static_cast<uint8_t>(1 + (r >> 8) % 40), 0xA8,
                         static_cast<uint8_t>(r >> 16), static_cast<uint8_t>((r >> 24) % 20)});
          break;
        case 2:  // escape
          source.insert(source.end(), {0, static_cast<uint8_t>(0xA7 + (r >> 8) % 2),
                                       static_cast<uint8_t>(r >> 16)});
          break;
        default:
          source.insert(source.end(),
                        {static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r >> 16)});
          if (source.back() == 0xA7 || source.back() == 0xA8) source.back() = 0;
      }
    }
    source.erase(source.end() - random() % 3, source.end());  // maybe a code cut off at the end
    SCOPED_TRACE("round " + std::to_string(round));
    const PlaneBlock result = CarmackExpand(Block(source));
    ASSERT_EQ(Words(result.Data), ExpandWordByWord(source));
    // UnpackPlane expands the same way on its own.
    PlaneBlock rlew;
    rlew.Length = result.Length;
    rlew.Data = result.Data;
    EXPECT_EQ(Unpack(Block(source), GameVersionKind::V11), Unpack(rlew, GameVersionKind::V10));
  }
}

struct RlewCase {
  const char* name;
  std::vector<uint16_t> words;                         // after the size word
  std::function<void(std::vector<uint16_t>&)> expect;  // file-order values, all 0 before
};

const RlewCase RlewCases[] = {
    {"count 0 stores nothing", {0xABCD, 0, 9, 4}, [](auto& v) { v[0] = 4; }},
    {"count 32768 or more stores nothing",
     {0xABCD, 0x8000, 9, 0xABCD, 0xFFFF, 9, 4},
     [](auto& v) { v[0] = 4; }},
    {"run stops at the end of the plane",
     {1, 0xABCD, 0xFFF, 6, 8},
     [](auto& v) { v[0] = 1, std::fill(v.begin() + 1, v.end(), 6); }},
    {"data ending early leaves zeros", {3, 4}, [](auto& v) { v[0] = 3, v[1] = 4; }},
    {"tag without its count and value", {3, 0xABCD, 5}, [](auto& v) { v[0] = 3; }},
    {"no data at all", {}, [](auto&) {}},
};

TEST(UnpackPlane, RlewCountsAndShortData) {
  for (const RlewCase& c : RlewCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> words{8192};
    words.insert(words.end(), c.words.begin(), c.words.end());
    std::vector<uint16_t> expected(PlaneCells, 0);
    c.expect(expected);
    EXPECT_EQ(ToFileOrder(Unpack(Block(WordBytes(words)), GameVersionKind::V10)), expected);
    EXPECT_EQ(ToFileOrder(Unpack(Block(CarmackCompress(words)), GameVersionKind::V11)), expected);
  }
  // Blocks too short for even the size word.
  for (GameVersionKind version : {GameVersionKind::V10, GameVersionKind::V11}) {
    EXPECT_EQ(Unpack(Block({}), version), TilePlane{});
    EXPECT_EQ(Unpack(Block({1}), version), TilePlane{});
  }
}

TEST(UnpackPlane, LeavesTheBlockUnchanged) {
  const PlaneBlock block = Block(StorePlane(PatternedPlane(), true));
  const PlaneBlock copy = block;
  Unpack(block, GameVersionKind::V11);
  EXPECT_EQ(block.Data, copy.Data);
  EXPECT_EQ(block.Length, copy.Length);
}

}  // namespace
