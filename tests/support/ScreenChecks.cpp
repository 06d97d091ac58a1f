// Checks on screen pixels: text, single characters and areas.
#include "ScreenChecks.h"

#include "platform/Font.h"
#include "platform/Graphics.h"

ScreenPixels EditorScreen() {
  return ScreenPixels{&Screen[0][0]};
}

::testing::AssertionResult TextAt(ScreenPixels screen, int x, int y, const std::string& text,
                                  int colour, int background) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = Font8x8[static_cast<uint8_t>(text[i])];
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx) {
        const int px = x + 8 * static_cast<int>(i) + dx, py = y + dy;
        if (px >= ScreenWidth || py >= ScreenHeight) continue;
        const bool set = (glyph[dy] >> (7 - dx)) & 1;
        if (!set && background == AnyColour) continue;
        const int want = set ? colour : background;
        if (screen.At(px, py) != want)
          return ::testing::AssertionFailure()
                 << "text \"" << text << "\" at (" << x << "," << y << "): pixel (" << px << ","
                 << py << ") is " << screen.At(px, py) << ", expected " << want;
      }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextAt(int x, int y, const std::string& text, int colour,
                                  int background) {
  return TextAt(EditorScreen(), x, y, text, colour, background);
}

uint8_t PixelAt(int x, int y) {
  return Screen[y][x];
}

int CharColourAt(int x, int y, char c) {
  const uint8_t* glyph = Font8x8[static_cast<uint8_t>(c)];
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8; ++dx)
      if ((glyph[dy] >> (7 - dx)) & 1) return Screen[y + dy][x + dx];
  return -1;
}

::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Screen[y][x] != colour)
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is "
                                             << int(Screen[y][x]) << ", expected " << colour;
  return ::testing::AssertionSuccess();
}
