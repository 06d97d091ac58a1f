// A plane's cells as bits, for the checks that pass over every cell: one cell test per
// byte in a loop the compiler takes many cells at a time, then each column's 64 bytes
// gathered into a 64-bit word whose set bits are visited one by one.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TILERIX_COLUMN_BITS_SSE2 1
#endif

// The 64 bytes of a column (0 or 1 each, cell y at column[y]) as bit y for cell y. With
// SSE2, sixteen bytes at a time through the byte mask instruction. Elsewhere eight at a
// time, the multiplication moving the low bit of each of eight bytes into the top byte;
// the eight bytes are read as one word where the machine puts the first byte lowest,
// else put together byte by byte.
inline uint64_t ColumnBits(const uint8_t* column) {
  uint64_t bits = 0;
#ifdef TILERIX_COLUMN_BITS_SSE2
  // Each byte's 1 shifted to its top bit, where the byte mask instruction takes it from.
  for (int i = 0; i < 64; i += 16) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + i));
    bits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(sixteen, 7)))} << i;
  }
#else
  for (int i = 0; i < 64; i += 8) {
    uint64_t eight = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&eight, column + i, sizeof eight);
    } else {
      for (int b = 0; b < 8; ++b) eight |= uint64_t{column[i + b]} << 8 * b;
    }
    bits |= (eight * 0x0102040810204080) >> 56 << i;
  }
#endif
  return bits;
}
