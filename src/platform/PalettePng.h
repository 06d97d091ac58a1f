// Pictures of the screen's colour numbers as PNG files: 4 bits a pixel, the VGA palette.
#pragma once
#include <cstdint>
#include <cstdio>

enum class PngSpeed {
  Default,  // libpng's own compression and row filters
  Quick,    // zlib level 2, rows unfiltered: for pictures written by the dozen
};

// Writes width x height colour numbers (0-15, row by row) to out, which stays open.
// false when libpng fails.
bool WritePalettePng(std::FILE* out, int width, int height, const uint8_t* pixels, PngSpeed speed);
