// Checks on a screen of 640x480 colour numbers, row by row: the editor's screen in
// memory (unit tests) or the bytes of a screen dump (session tests).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

struct ScreenPixels {
  const uint8_t* pixels;  // 640 * 480 colour numbers
  int At(int x, int y) const { return pixels[static_cast<size_t>(y) * 640 + x]; }
};

// The editor's screen in memory.
ScreenPixels EditorScreen();

// A background that is not looked at: only the set pixels of the text are.
constexpr int AnyColour = -1;

// The 8x8-font text at (x, y): every set pixel of each glyph in colour, every clear one
// in background unless that is AnyColour. Pixels past the screen's edges are not looked at.
::testing::AssertionResult TextAt(ScreenPixels screen, int x, int y, const std::string& text,
                                  int colour, int background = AnyColour);
// The same on the editor's screen, which the unit tests clear to colour 0 first, so
// that the clear pixels are looked at too unless told otherwise.
::testing::AssertionResult TextAt(int x, int y, const std::string& text, int colour,
                                  int background = 0);

// Pixels of the editor's screen.
uint8_t PixelAt(int x, int y);
// Colour of the first set pixel of the character drawn at (x, y).
int CharColourAt(int x, int y, char c);
// Every pixel of the rectangle (inclusive corners) in one colour.
::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, int colour);
