// Pictures: integer scaling, the sheet's layout and labels, level file names, and the
// PNG files read back pixel for pixel in the VGA colours.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "TestDirectory.h"
#include "cli/MapPicture.h"
#include "platform/Font.h"
#include "platform/Graphics.h"

namespace {

Picture Pattern(int w, int h) {
  Picture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.pixels[static_cast<size_t>(y) * w + x] = (x * 3 + y * 5) % 16;
  return p;
}

TEST(MapPicture, ScalingRepeatsEveryPixel) {
  const Picture in = Pattern(5, 3);
  const Picture out = Scaled(in, 3);
  ASSERT_EQ(out.width, 15);
  ASSERT_EQ(out.height, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 15; ++x) ASSERT_EQ(out.At(x, y), in.At(x / 3, y / 3)) << x << "," << y;
  EXPECT_EQ(Scaled(in, 1).pixels, in.pixels);
}

TEST(MapPicture, LevelFileNamesKeepOnlyPlainCharacters) {
  EXPECT_EQ(LevelPictureName(1, "Wolf1 Map1"), "01-Wolf1_Map1.png");
  EXPECT_EQ(LevelPictureName(60, std::string("Boss\0junk", 9)), "60-Boss.png");
  EXPECT_EQ(LevelPictureName(7, "../a/b:c\x81"), "07-_._a_b_c_.png");
  EXPECT_EQ(LevelPictureName(3, ""), "03.png");
  EXPECT_EQ(LevelPictureName(4, ".."), "04.png");
}

TEST(MapPicture, SheetPlacesEachPictureUnderItsLabel) {
  std::vector<SheetEntry> entries;
  for (int i = 0; i < 5; ++i) {
    Picture p{GridPixels, GridPixels, std::vector<uint8_t>(GridPixels * GridPixels, 1 + i)};
    entries.push_back({std::string("0") + std::to_string(i + 1) + " L", p});
  }
  const Picture sheet = LevelSheet(entries);
  // Five pictures: three columns, two rows, 8 pixels apart, each under a 14-pixel label band.
  ASSERT_EQ(sheet.width, 8 + 3 * (448 + 8));
  ASSERT_EQ(sheet.height, 8 + 2 * (14 + 448 + 8));
  for (int i = 0; i < 5; ++i) {
    const int x0 = 8 + (i % 3) * 456, y0 = 8 + (i / 3) * 470;
    EXPECT_EQ(sheet.At(x0, y0 + 14), 1 + i);
    EXPECT_EQ(sheet.At(x0 + 447, y0 + 14 + 447), 1 + i);
    EXPECT_EQ(sheet.At(x0 - 1, y0 + 14), 8);  // frame
    // The label's first character in white, from the 8x8 font.
    const uint8_t* glyph = Font8x8[static_cast<uint8_t>('0')];
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        ASSERT_EQ(sheet.At(x0 + col, y0 + 2 + row), (glyph[row] & (0x80 >> col)) ? 15 : 0);
  }
  EXPECT_EQ(sheet.At(8 + 2 * 456 + 10, 8 + 470 + 100), 0);  // the empty sixth place
}

// Reads a PNG back as colour numbers through its RGB values.
Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (size_t i = 0; i < rgb.size(); i += 3) {
    const uint32_t c = rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2];
    int number = -1;
    for (int k = 0; k < 16; ++k)
      if (VgaPalette[k] == c) number = k;
    p.pixels.push_back(static_cast<uint8_t>(number));
  }
  return p;
}

TEST(MapPicture, PngHoldsEveryPixelInThePalette) {
  const auto dir = MakeTestDirectory("picture");
  for (int width : {448, 7}) {  // an odd width ends its rows on half a byte
    const Picture p = Pattern(width, 9);
    std::string error;
    const std::string file = (dir / "p.png").string();
    ASSERT_TRUE(WritePng(file, p, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    const Picture back = ReadPng(file);
    EXPECT_EQ(back.width, p.width);
    EXPECT_EQ(back.height, p.height);
    EXPECT_EQ(back.pixels, p.pixels);
  }
  std::string error;
  EXPECT_FALSE(WritePng((dir / "missing" / "p.png").string(), Pattern(2, 2), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
