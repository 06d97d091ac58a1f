// The plane codecs: Carmack expansion (near and far pointers, escapes), RLEW runs, and
// the conversion between stored planes in file order and column-major TilePlanes.
#include "gamedata/Codecs.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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

// Words of slack past the end of the work buffers: the block copies and fills below move
// whole groups of CopyGroup words and may run up to CopyGroup - 1 words past their end.
// What they write there is overwritten by the words that follow or cleared at the end.
constexpr size_t CopyGroup = 8;

// Copies count words from source on to target in groups of CopyGroup words. target lies
// at least CopyGroup words past source, so every group reads only words written before
// it, and a copy overlapping its own output repeats what it has just produced.
static void CopyForward(uint16_t* target, const uint16_t* source, size_t count) {
  for (size_t i = 0; i < count; i += CopyGroup) {
    uint16_t group[CopyGroup];
    std::memcpy(group, source + i, sizeof group);
    std::memcpy(target + i, group, sizeof group);
  }
}

// count copies of value from target on, in groups of CopyGroup words.
static void FillForward(uint16_t* target, size_t count, uint16_t value) {
  uint16_t group[CopyGroup];
  for (uint16_t& word : group) word = value;
  for (size_t i = 0; i < count; i += CopyGroup) std::memcpy(target + i, group, sizeof group);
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
// were produced. A code cut off by the end of the source is dropped. out has CopyGroup
// words of slack past capacity.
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
      const uint8_t back = in[p + 2];
      p += 3;
      if (back > produced || back == 0) {
        produced =
            CopyWords(out, produced, capacity, static_cast<long long>(produced) - back, count);
        continue;
      }
      from = produced - back;
    } else {
      from = Word(in + p + 2);
      p += 4;
      if (from >= produced) {
        produced = CopyWords(out, produced, capacity, static_cast<long long>(from), count);
        continue;
      }
    }
    // Every word read lies before the word being written.
    if (produced - from >= CopyGroup) {
      CopyForward(out + produced, out + from, count);
    } else {
      for (unsigned i = 0; i < count; ++i) out[produced + i] = out[from + i];
    }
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

// Room for the most words a container's size word can announce.
static uint16_t CarmackWords[0x8000 + CopyGroup];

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
  const size_t produced = ExpandCarmackWords(in, length, CarmackWords, result.Length / 2);
  for (size_t i = 0; i < produced; ++i) PutWord(&result.Data[2 * i], CarmackWords[i]);
  return result;
}

// The RLEW codes of words[1..count) (word 0 is the expanded size) into the plane's values
// in file order (row by row); values the data does not reach (it ends early or a code is
// cut off) become 0. rows has CopyGroup words of slack past the plane.
static void ExpandRlew(const uint16_t* words, size_t count, uint16_t* rows) {
  size_t k = 0;
  size_t i = 1;
  while (k < PlaneCells && i < count) {
    const uint16_t word = words[i++];
    if (word != RlewTag) {
      rows[k++] = word;
      continue;
    }
    if (i + 2 > count) break;
    const int n = static_cast<int16_t>(words[i]);
    const uint16_t value = words[i + 1];
    i += 2;
    if (n <= 0) continue;
    const size_t here = std::min<size_t>(static_cast<size_t>(n), PlaneCells - k);
    FillForward(rows + k, here, value);
    k += here;
  }
  std::fill(rows + k, rows + PlaneCells, uint16_t{0});
}

// The values of a plane in file order into the column-major TilePlane: value k is cell
// (k mod 64, k div 64). Turned in blocks of 8 by 8 values, which stay in registers.
static void TurnIntoColumns(const uint16_t* rows, TilePlane& plane) {
  uint16_t* columns = plane.data();
#if defined(__SSE2__) || defined(_M_X64)
  for (int by = 0; by < PlaneSide; by += 8) {
    for (int bx = 0; bx < PlaneSide; bx += 8) {
      const uint16_t* in = rows + by * PlaneSide + bx;
      __m128i r[8];
      for (int j = 0; j < 8; ++j) {
        r[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j * PlaneSide));
      }
      const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
      const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
      const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
      const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
      const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
      const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
      const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
      const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
      const __m128i c[8] = {_mm_unpacklo_epi64(b0, b4), _mm_unpackhi_epi64(b0, b4),
                            _mm_unpacklo_epi64(b1, b5), _mm_unpackhi_epi64(b1, b5),
                            _mm_unpacklo_epi64(b2, b6), _mm_unpackhi_epi64(b2, b6),
                            _mm_unpacklo_epi64(b3, b7), _mm_unpackhi_epi64(b3, b7)};
      uint16_t* out = columns + bx * PlaneSide + by;
      for (int j = 0; j < 8; ++j) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j * PlaneSide), c[j]);
      }
    }
  }
#else
  for (int by = 0; by < PlaneSide; by += 8) {
    for (int bx = 0; bx < PlaneSide; bx += 8) {
      for (int x = bx; x < bx + 8; ++x) {
        for (int y = by; y < by + 8; ++y) columns[x * PlaneSide + y] = rows[y * PlaneSide + x];
      }
    }
  }
#endif
}

// Cells that the data does not reach (it ends early or a code is cut off) become 0.
void UnpackPlane(const PlaneBlock& block, TilePlane& plane) {
  static uint16_t rows[PlaneCells + CopyGroup];
  const size_t length = StoredSize(block);
  const uint8_t* in = block.Data.data();
  size_t count = 0;
  if (GameVersion != GameVersionKind::V11) {
    // The RLEW words straight from the block.
    count = std::min<size_t>(length / 2, 0x8000);
    for (size_t i = 0; i < count; ++i) CarmackWords[i] = Word(in + 2 * i);
  } else if (length >= 2) {
    // The RLEW data in words: as many as the container's size word says, those never
    // produced 0 (a size word of an odd byte count leaves its last byte out of every word).
    count = Word(in) / 2;
    const size_t produced = ExpandCarmackWords(in, length, CarmackWords, count);
    std::fill(CarmackWords + produced, CarmackWords + count, uint16_t{0});
  }
  ExpandRlew(CarmackWords, count, rows);
  TurnIntoColumns(rows, plane);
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
