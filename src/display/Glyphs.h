// The tile glyph language: a 4-character drawing code painted into one 7x7 cell, and the
// cache of the blocks it paints for the define tables' codes.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Graphics.h"

constexpr int CellSize = 7;
constexpr int GridLeft = 6;  // pixel of cell (0, 0)
constexpr int GridTop = 6;

// 0 black, 1 first colour, 2 second colour; rows dy 0..6, columns dx 0..6.
extern const uint8_t DiscPattern[7][7];

int HexDigitValue(char c);  // 0-9, a-f, A-F; anything else 0
// Draws code with its top-left at (6 + 7*cellX, 6 + 7*cellY); "0000" draws nothing.
void DrawCell(int16_t cellX, int16_t cellY, const std::string& code);

// The block DrawCell paints for the code of a map (object) value in cell (cellX, cellY),
// with the drawing state it leaves, kept from the first call on for as long as the
// value's code stays the same (a changed define table is seen at the next call).
const PixelBlock& MapGlyph(uint16_t value, int cellX, int cellY);
const PixelBlock& ObjectGlyph(uint16_t value, int cellX, int cellY);
// For a redraw, which looks up every cell while the define tables stay as they are: the
// codes are compared with the cache once, by CheckGlyphCodes (a slot whose value's code
// changed is emptied, to be painted again at its next lookup), and the lookups after it
// compare none, until the tables next change.
void CheckGlyphCodes();
const PixelBlock& CheckedMapGlyph(uint16_t value, int cellX, int cellY);
const PixelBlock& CheckedObjectGlyph(uint16_t value, int cellX, int cellY);
