// Reference compressors of the game's map format, for tests and the demo game generator:
// RLEW runs with the tag word, and Carmack compression with near and far pointers and
// escapes, producing what the game's own map tools stored.
#pragma once
#include <cstdint>
#include <vector>

constexpr uint16_t SupportRlewTag = 0xABCD;

// RLEW data of a word sequence: the expanded size in bytes (2 per word), then the codes.
// A run of three or more equal words, or any tag word, becomes tag, count, value.
std::vector<uint16_t> RlewCompress(const std::vector<uint16_t>& words,
                                   uint16_t tag = SupportRlewTag);

// Carmack container of a word sequence: its size in bytes, then literals, escapes for
// words whose high byte is 0xA7 or 0xA8, near pointers (up to 255 words back) and far
// pointers (absolute word addresses), always taking the longest earlier match.
std::vector<uint8_t> CarmackCompress(const std::vector<uint16_t>& words);

// The stored form of a 64x64 plane given in file order (row by row): RLEW data, wrapped
// in the Carmack container when carmack is set.
std::vector<uint8_t> StorePlane(const std::vector<uint16_t>& fileOrderValues, bool carmack);

// Words of little-endian bytes and back.
std::vector<uint8_t> WordBytes(const std::vector<uint16_t>& words);
