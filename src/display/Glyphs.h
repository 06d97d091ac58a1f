// The tile glyph language: a 4-character drawing code painted into one 7x7 cell.
#pragma once
#include <cstdint>
#include <string>

constexpr int CellSize = 7;
constexpr int GridLeft = 6;  // pixel of cell (0, 0)
constexpr int GridTop = 6;

// 0 black, 1 first colour, 2 second colour; rows dy 0..6, columns dx 0..6.
extern const uint8_t DiscPattern[7][7];

int HexDigitValue(char c);  // 0-9, a-f, A-F; anything else 0
// Draws code with its top-left at (6 + 7*cellX, 6 + 7*cellY); "0000" draws nothing.
void DrawCell(int16_t cellX, int16_t cellY, const std::string& code);
