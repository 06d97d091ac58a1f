#include "platform/PalettePng.h"

#include <png.h>

#include <vector>

#include "platform/Graphics.h"

bool WritePalettePng(std::FILE* out, int width, int height, const uint8_t* pixels, PngSpeed speed) {
  std::vector<png_byte> row((width + 1) / 2);  // made before libpng can jump back here
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  if (speed == PngSpeed::Quick) {
    // Pictures of 4-bit colour numbers compress well even at a fast zlib level, and
    // filters rarely help palette pictures.
    png_set_compression_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  }
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = VgaPalette[i];
    colours[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                  static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x + 1 < width; x += 2)
      row[x / 2] = static_cast<png_byte>((from[x] & 0x0F) << 4 | (from[x + 1] & 0x0F));
    if (width % 2) row.back() = static_cast<png_byte>((from[width - 1] & 0x0F) << 4);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
