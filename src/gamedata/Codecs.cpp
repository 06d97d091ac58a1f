// The plane codecs: Carmack expansion (near and far pointers, escapes), RLEW runs, and
// the conversion between stored planes in file order and column-major TilePlanes.
#include "gamedata/Codecs.h"

#include <algorithm>
#include <new>

#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "platform/RuntimeError.h"

static uint16_t Word(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

static void PutWord(uint8_t* bytes, uint16_t word) {
  bytes[0] = static_cast<uint8_t>(word);
  bytes[1] = static_cast<uint8_t>(word >> 8);
}

// Expanded value number k of a plane (file order, row by row) is cell (k mod 64, k div 64).
static int FileOrderIndex(int k) {
  return CellIndex(k % PlaneSide, k / PlaneSide);
}

static size_t StoredSize(const PlaneBlock& block) {
  return std::min<size_t>(block.Length, block.Data.size());
}

// The output is E bytes whatever the codes say: expansion stops when it is full, a code
// cut off by the end of the source is dropped, and a pointer to a word before the start
// or not yet produced copies 0. Bytes never produced stay 0.
PlaneBlock CarmackExpand(const PlaneBlock& source) {
  PlaneBlock result;
  const size_t length = StoredSize(source);
  if (length < 2) return result;
  const uint8_t* in = source.Data.data();
  result.Length = Word(in);
  try {
    result.Data.assign(result.Length, 0);
  } catch (const std::bad_alloc&) {
    RuntimeError(ErrorOutOfMemory, "CarmackExpand");
  }
  uint8_t* out = result.Data.data();
  const size_t capacity = result.Length / 2;  // whole words of output
  size_t produced = 0;
  auto wordAt = [&](long long index) -> uint16_t {
    if (index < 0 || static_cast<size_t>(index) >= produced) return 0;
    return Word(out + 2 * index);
  };
  auto copyWords = [&](long long from, unsigned count) {
    for (unsigned i = 0; i < count && produced < capacity; ++i) {
      const uint16_t word = wordAt(from + i);
      PutWord(out + 2 * produced++, word);
    }
  };
  size_t p = 2;
  while (p + 2 <= length && produced < capacity) {
    const uint16_t word = Word(in + p);
    const uint8_t count = static_cast<uint8_t>(word);
    const uint8_t tag = static_cast<uint8_t>(word >> 8);
    if (tag != NearTag && tag != FarTag) {
      PutWord(out + 2 * produced++, word);
      p += 2;
    } else if (count == 0) {
      if (p + 3 > length) break;
      PutWord(out + 2 * produced++, static_cast<uint16_t>(tag << 8 | in[p + 2]));
      p += 3;
    } else if (tag == NearTag) {
      if (p + 3 > length) break;
      const long long from = static_cast<long long>(produced) - in[p + 2];
      p += 3;
      copyWords(from, count);
    } else {
      if (p + 4 > length) break;
      const long long from = Word(in + p + 2);
      p += 4;
      copyWords(from, count);
    }
  }
  return result;
}

// Cells that the data does not reach (it ends early or a code is cut off) become 0.
void UnpackPlane(const PlaneBlock& block, TilePlane& plane) {
  PlaneBlock expanded;
  const PlaneBlock* rlew = &block;
  if (GameVersion == GameVersionKind::V11) {
    expanded = CarmackExpand(block);
    rlew = &expanded;
  }
  const uint8_t* in = rlew->Data.data();
  const size_t length = StoredSize(*rlew);
  size_t p = 2;  // past the expanded size word
  int k = 0;
  while (k < PlaneCells && p + 2 <= length) {
    const uint16_t word = Word(in + p);
    p += 2;
    if (word != RlewTag) {
      plane[FileOrderIndex(k++)] = word;
      continue;
    }
    if (p + 4 > length) break;
    const int count = static_cast<int16_t>(Word(in + p));
    const uint16_t value = Word(in + p + 2);
    p += 4;
    for (int i = 0; i < count && k < PlaneCells; ++i) plane[FileOrderIndex(k++)] = value;
  }
  while (k < PlaneCells) plane[FileOrderIndex(k++)] = 0;
}

static bool NeedsEscape(uint16_t word) {
  const uint8_t high = static_cast<uint8_t>(word >> 8);
  return high == NearTag || high == FarTag;
}

void PackPlane(TilePlane plane, PlaneBlock& block) {
  try {
    std::vector<uint16_t> words;
    words.reserve(PlaneCells + 1);
    words.push_back(ExpandedPlaneBytes);
    for (int k = 0; k < PlaneCells;) {
      const uint16_t value = plane[FileOrderIndex(k)];
      int run = 1;
      while (k + run < PlaneCells && plane[FileOrderIndex(k + run)] == value) ++run;
      if (run >= 3 || value == RlewTag) {
        words.insert(words.end(), {RlewTag, static_cast<uint16_t>(run), value});
      } else {
        words.insert(words.end(), static_cast<size_t>(run), value);
      }
      k += run;
    }
    const size_t rlewBytes = 2 * words.size();
    std::vector<uint8_t> bytes;
    if (GameVersion == GameVersionKind::V10) {
      bytes.resize(rlewBytes);
      for (size_t i = 0; i < words.size(); ++i) PutWord(&bytes[2 * i], words[i]);
    } else {
      size_t size = 2;
      for (uint16_t word : words) size += NeedsEscape(word) ? 3 : 2;
      bytes.resize(size);
      PutWord(&bytes[0], static_cast<uint16_t>(rlewBytes));
      size_t q = 2;
      for (uint16_t word : words) {
        if (NeedsEscape(word)) {
          bytes[q++] = 0;
          bytes[q++] = static_cast<uint8_t>(word >> 8);
          bytes[q++] = static_cast<uint8_t>(word);
        } else {
          PutWord(&bytes[q], word);
          q += 2;
        }
      }
    }
    block.Length = static_cast<uint16_t>(bytes.size());
    block.Data = std::move(bytes);
  } catch (const std::bad_alloc&) {
    RuntimeError(ErrorOutOfMemory, "PackPlane");
  }
}

void PackCurrentLevel() {
  if (CurrentLevel < 1 || CurrentLevel > MaxLevels) return;
  LevelRecord& level = LevelTable[CurrentLevel];
  level.Planes[0] = PlaneBlock{};
  level.Planes[1] = PlaneBlock{};
  PackPlane(MapPlane, level.Planes[0]);
  PackPlane(ObjectPlane, level.Planes[1]);
}
