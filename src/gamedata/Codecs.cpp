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

static size_t StoredSize(const PlaneBlock& block) {
  return std::min<size_t>(block.Length, block.Data.size());
}

// Copies count words from word from of the output on, one at a time, so that a copy
// overlapping its own output repeats what it has just produced. A word before the start
// or not yet produced copies 0. Stops when the output is full.
static size_t CopyWords(uint16_t* out, size_t produced, size_t capacity, long long from,
                        unsigned count) {
  const size_t end = std::min(capacity, produced + count);
  if (from >= 0 && static_cast<size_t>(from) < produced) {
    // Every word read lies before the word being written: the common case, in one loop.
    const uint16_t* source = out + from;
    uint16_t* target = out + produced;
    uint16_t* const stop = out + end;
    while (target < stop) *target++ = *source++;
    return end;
  }
  for (; produced < end; ++from) {
    out[produced] = from >= 0 && static_cast<size_t>(from) < produced ? out[from] : 0;
    ++produced;
  }
  return produced;
}

// The Carmack codes of in[2..length) into at most capacity words of out; returns how many
// were produced. A code cut off by the end of the source is dropped.
static size_t ExpandCarmackWords(const uint8_t* in, size_t length, uint16_t* out, size_t capacity) {
  size_t produced = 0;
  size_t p = 2;
  // While every code fits in the source and every copy in the output (a count is at most
  // 255 words), the codes need no checks but the pointers' own.
  while (p + 4 <= length && produced + 255 <= capacity) {
    const uint8_t count = in[p];
    const uint8_t tag = in[p + 1];
    if (tag != NearTag && tag != FarTag) {
      out[produced++] = static_cast<uint16_t>(count | tag << 8);
      p += 2;
      continue;
    }
    if (count == 0) {
      out[produced++] = static_cast<uint16_t>(tag << 8 | in[p + 2]);
      p += 3;
      continue;
    }
    size_t from;
    if (tag == NearTag) {
      from = produced - in[p + 2];
      p += 3;
      if (in[p - 1] > produced || in[p - 1] == 0) {
        produced =
            CopyWords(out, produced, capacity, static_cast<long long>(produced) - in[p - 1], count);
        continue;
      }
    } else {
      from = Word(in + p + 2);
      p += 4;
      if (from >= produced) {
        produced = CopyWords(out, produced, capacity, static_cast<long long>(from), count);
        continue;
      }
    }
    const uint16_t* source = out + from;
    uint16_t* target = out + produced;
    for (unsigned i = 0; i < count; ++i) target[i] = source[i];
    produced += count;
  }
  while (p + 2 <= length && produced < capacity) {
    const uint8_t count = in[p];
    const uint8_t tag = in[p + 1];
    if (tag != NearTag && tag != FarTag) {
      out[produced++] = static_cast<uint16_t>(count | tag << 8);
      p += 2;
    } else if (count == 0) {
      if (p + 3 > length) break;
      out[produced++] = static_cast<uint16_t>(tag << 8 | in[p + 2]);
      p += 3;
    } else if (tag == NearTag) {
      if (p + 3 > length) break;
      const long long from = static_cast<long long>(produced) - in[p + 2];
      p += 3;
      produced = CopyWords(out, produced, capacity, from, count);
    } else {
      if (p + 4 > length) break;
      const long long from = Word(in + p + 2);
      p += 4;
      produced = CopyWords(out, produced, capacity, from, count);
    }
  }
  return produced;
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
  static uint16_t words[0x8000];
  const size_t produced = ExpandCarmackWords(in, length, words, result.Length / 2);
  for (size_t i = 0; i < produced; ++i) PutWord(&result.Data[2 * i], words[i]);
  return result;
}

// Stores the expanded values of a plane, in file order (row by row), into the
// column-major TilePlane: value k is cell (k mod 64, k div 64).
struct PlaneFiller {
  uint16_t* plane;
  int x = 0, y = 0;
  bool Full() const { return y >= PlaneSide; }
  void Put(uint16_t value) {
    plane[x * PlaneSide + y] = value;
    if (++x == PlaneSide) {
      x = 0;
      ++y;
    }
  }
  // n copies of value, up to the end of the plane, a row at a time.
  void Run(int n, uint16_t value) {
    while (n > 0 && !Full()) {
      const int here = std::min(n, PlaneSide - x);
      uint16_t* cell = plane + x * PlaneSide + y;
      for (int i = 0; i < here; ++i, cell += PlaneSide) *cell = value;
      n -= here;
      x += here;
      if (x == PlaneSide) {
        x = 0;
        ++y;
      }
    }
  }
  // Cells the data did not reach become 0.
  void Finish() {
    while (!Full()) Run(PlaneSide - x, 0);
  }
};

// RLEW codes of words[1..count) (word 0 is the expanded size) into the plane.
template <typename WordAt>
static void ExpandRlew(size_t count, WordAt wordAt, TilePlane& plane) {
  PlaneFiller filler{plane.data()};
  size_t i = 1;
  while (!filler.Full() && i < count) {
    const uint16_t word = wordAt(i++);
    if (word != RlewTag) {
      filler.Put(word);
      continue;
    }
    if (i + 2 > count) break;
    const int n = static_cast<int16_t>(wordAt(i));
    const uint16_t value = wordAt(i + 1);
    i += 2;
    filler.Run(n, value);
  }
  filler.Finish();
}

// Cells that the data does not reach (it ends early or a code is cut off) become 0.
void UnpackPlane(const PlaneBlock& block, TilePlane& plane) {
  const size_t length = StoredSize(block);
  const uint8_t* in = block.Data.data();
  if (GameVersion != GameVersionKind::V11) {
    ExpandRlew(
        length / 2, [in](size_t i) { return Word(in + 2 * i); }, plane);
    return;
  }
  // The RLEW data in words: as many as the container's size word says, those never
  // produced 0 (a size word of an odd byte count leaves its last byte out of every word).
  static uint16_t words[0x8000];
  size_t count = 0;
  if (length >= 2) {
    count = Word(in) / 2;
    const size_t produced = ExpandCarmackWords(in, length, words, count);
    std::fill(words + produced, words + count, uint16_t{0});
  }
  ExpandRlew(
      count, [](size_t i) { return words[i]; }, plane);
}

static bool NeedsEscape(uint16_t word) {
  const uint8_t high = static_cast<uint8_t>(word >> 8);
  return high == NearTag || high == FarTag;
}

void PackPlane(const TilePlane& plane, PlaneBlock& block) {
  // The plane in file order, then its RLEW words: at most the size word and three words
  // a cell.
  uint16_t values[PlaneCells];
  for (int x = 0; x < PlaneSide; ++x) {
    const uint16_t* column = plane.data() + x * PlaneSide;
    for (int y = 0; y < PlaneSide; ++y) values[y * PlaneSide + x] = column[y];
  }
  static uint16_t words[1 + 3 * PlaneCells];
  size_t count = 0;
  words[count++] = ExpandedPlaneBytes;
  for (int k = 0; k < PlaneCells;) {
    const uint16_t value = values[k];
    int run = 1;
    while (k + run < PlaneCells && values[k + run] == value) ++run;
    if (run >= 3 || value == RlewTag) {
      words[count++] = RlewTag;
      words[count++] = static_cast<uint16_t>(run);
      words[count++] = value;
    } else {
      for (int i = 0; i < run; ++i) words[count++] = value;
    }
    k += run;
  }
  const size_t rlewBytes = 2 * count;
  try {
    size_t size = rlewBytes;
    if (GameVersion != GameVersionKind::V10) {
      size += 2;
      for (size_t i = 0; i < count; ++i) size += NeedsEscape(words[i]);
    }
    std::vector<uint8_t> bytes(size);  // made at its exact final size
    uint8_t* out = bytes.data();
    if (GameVersion == GameVersionKind::V10) {
      for (size_t i = 0; i < count; ++i) PutWord(out + 2 * i, words[i]);
    } else {
      PutWord(out, static_cast<uint16_t>(rlewBytes));
      size_t q = 2;
      for (size_t i = 0; i < count; ++i) {
        const uint16_t word = words[i];
        if (NeedsEscape(word)) {
          out[q++] = 0;
          out[q++] = static_cast<uint8_t>(word >> 8);
          out[q++] = static_cast<uint8_t>(word);
        } else {
          PutWord(out + q, word);
          q += 2;
        }
      }
    }
    block.Data = std::move(bytes);
  } catch (const std::bad_alloc&) {
    RuntimeError(ErrorOutOfMemory, "PackPlane");
  }
  block.Length = static_cast<uint16_t>(block.Data.size());
}

void PackCurrentLevel() {
  if (CurrentLevel < 1 || CurrentLevel > MaxLevels) return;
  LevelRecord& level = LevelTable[CurrentLevel];
  level.Planes[0] = PlaneBlock{};
  level.Planes[1] = PlaneBlock{};
  PackPlane(MapPlane, level.Planes[0]);
  PackPlane(ObjectPlane, level.Planes[1]);
}
