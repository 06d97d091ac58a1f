// Shared set-up for the display tests: a known editor state and screen checks.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Every display, filter, define and input state the display reads back to a known start;
// the screen cleared to colour 0.
void ResetDisplayState();
// Empties the fed mouse events (leaving every button up) and the key queue.
void DrainInput();

uint8_t PixelAt(int x, int y);
// The 8x8-font text at (x, y): set font pixels in colour, the others background.
::testing::AssertionResult TextAt(int x, int y, const std::string& text, int colour,
                                  int background = 0);
// Colour of the first set pixel of the character drawn at (x, y).
int CharColourAt(int x, int y, char c);
// Every pixel of the rectangle in one colour.
::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, int colour);
