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
// A cache slot: the block of one value's code in one screen phase, and the same block in
// the form the grid redraw composes. Its first 64 bytes are all that composing a cell
// whose glyphs stay inside its square reads: the square's seven rows, each pixel
// 0xF0 | colour where the block paints it and 0 elsewhere (the eighth byte 0), and the
// drawing state the block leaves. Only the cache writes a slot.
struct alignas(64) GlyphSlot {
  uint64_t Square[7];
  bool InSquare;                           // the block paints nothing outside the cell's 7x7 square
  int8_t Colour, FillPattern, FillColour;  // the block's drawing state, -1 where unchanged
  bool Filled, Interleaved;                // the cache's own bookkeeping
  uint32_t Characters;  // the code the slot was painted from: its first four characters
  size_t Length;        // and its length, all that DrawCell reads
  PixelBlock Block;
};
// For a redraw, which looks up every cell while the define tables stay as they are: the
// codes are compared with the cache once, by CheckGlyphCodes (a slot whose value's code
// changed is emptied, to be painted again at its next lookup), and the lookups after it
// compare none, until the tables next change.
void CheckGlyphCodes();
const GlyphSlot& CheckedMapGlyph(uint16_t value, int cellX, int cellY);
const GlyphSlot& CheckedObjectGlyph(uint16_t value, int cellX, int cellY);
