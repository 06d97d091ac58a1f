// Code page 437 fonts: 8x8 for the graphics screen, 8x16 for text mode.
// Each glyph row is one byte, the most significant bit the leftmost pixel.
#pragma once
#include <cstdint>

extern const uint8_t Font8x8[256][8];
extern const uint8_t Font8x16[256][16];
