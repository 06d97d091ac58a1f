// The tile glyph renderer: turns a 4-character drawing code into pixels of one 7x7 cell.
// Owns DiscPattern. Keeps no state between calls.
#include "display/Glyphs.h"

#include "platform/Graphics.h"

const uint8_t DiscPattern[7][7] = {
    {0, 0, 1, 1, 1, 0, 0},  //
    {0, 1, 1, 1, 1, 1, 0},  //
    {1, 1, 1, 2, 1, 1, 1},  //
    {1, 1, 2, 2, 2, 1, 1},  //
    {1, 1, 1, 2, 1, 1, 1},  //
    {0, 1, 1, 1, 1, 1, 0},  //
    {0, 0, 1, 1, 1, 0, 0},
};

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Shaft and two head strokes of the arrow, per direction 0-7 (clockwise from up):
// {x1, y1, x2, y2} relative to the cell origin.
static const int8_t ArrowLines[8][3][4] = {
    {{3, 6, 3, 0}, {3, 0, 0, 3}, {3, 0, 6, 3}},  // up
    {{0, 6, 6, 0}, {6, 0, 3, 0}, {6, 0, 6, 3}},  // up-right
    {{0, 3, 6, 3}, {6, 3, 3, 0}, {6, 3, 3, 6}},  // right
    {{0, 0, 6, 6}, {6, 6, 3, 6}, {6, 6, 6, 3}},  // down-right
    {{3, 0, 3, 6}, {3, 6, 0, 3}, {3, 6, 6, 3}},  // down
    {{6, 0, 0, 6}, {0, 6, 3, 6}, {0, 6, 0, 3}},  // down-left
    {{6, 3, 0, 3}, {0, 3, 3, 0}, {0, 3, 3, 6}},  // left
    {{6, 6, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 3}},  // up-left
};

static void FilledBar(int ox, int oy, int pattern, int colour, int x1, int y1, int x2, int y2) {
  SetFill(pattern, colour);
  Bar(ox + x1, oy + y1, ox + x2, oy + y2);
}

// A code shorter than four characters: a missing colour counts as '0', a missing shape
// draws nothing, a missing parameter is a blank.
void DrawCell(int16_t cellX, int16_t cellY, const std::string& code) {
  if (code.size() < 3) return;
  if (code.size() == 4 && code[0] == '0' && code[1] == '0' && code[2] == '0' && code[3] == '0') {
    return;
  }
  const int c1 = HexDigitValue(code[0]);
  const int c2 = HexDigitValue(code[1]);
  const char shape = code[2];
  const char parameter = code.size() > 3 ? code[3] : ' ';
  const int ox = GridLeft + CellSize * cellX;
  const int oy = GridTop + CellSize * cellY;

  switch (shape) {
    case '0':
      SetColour(c1);
      OutTextXY(ox, oy, std::string_view(&parameter, 1));
      break;
    case '1':
      FilledBar(ox, oy, SolidFill, c1, 0, 0, 6, 6);
      break;
    case '2':
      FilledBar(ox, oy, InterleaveFill, c1, 0, 0, 6, 6);
      break;
    case '3':
      FilledBar(ox, oy, SolidFill, c1, 0, 0, 6, 6);
      FilledBar(ox, oy, SolidFill, c2, 2, 2, 4, 4);
      break;
    case '4':
      FilledBar(ox, oy, InterleaveFill, c1, 0, 0, 6, 6);
      FilledBar(ox, oy, SolidFill, c2, 2, 2, 4, 4);
      break;
    case '5': {
      const int colours[3] = {0, c1, c2};
      for (int dy = 0; dy < CellSize; ++dy)
        for (int dx = 0; dx < CellSize; ++dx)
          PutPixel(ox + dx, oy + dy, colours[DiscPattern[dy][dx]]);
      break;
    }
    case '6':
      FilledBar(ox, oy, SolidFill, c1, 0, 2, 6, 4);
      break;
    case '7':
      FilledBar(ox, oy, SolidFill, c1, 2, 0, 4, 6);
      break;
    case '8':
      FilledBar(ox, oy, SolidFill, c1, 0, 0, 6, 3);
      FilledBar(ox, oy, SolidFill, c2, 0, 4, 6, 6);
      break;
    case '9':
      PutPixel(ox + 3, oy + 3, c1);
      break;
    case 'a':
      FilledBar(ox, oy, SolidFill, c1, 2, 1, 4, 5);
      break;
    case 'b':
      FilledBar(ox, oy, SolidFill, c1, 2, 2, 4, 4);
      break;
    case 'c':
      FilledBar(ox, oy, SolidFill, c1, 1, 1, 5, 5);
      break;
    case 'd':
      SetColour(c1);
      Line(ox + 1, oy + 1, ox + 5, oy + 5);
      Line(ox + 5, oy + 1, ox + 1, oy + 5);
      break;
    case 'e':
      SetColour(c1);
      Rectangle(ox, oy, ox + 6, oy + 6);
      break;
    case 'f':
      if (c2 > 7) break;
      SetColour(c1);
      for (const auto& l : ArrowLines[c2]) Line(ox + l[0], oy + l[1], ox + l[2], oy + l[3]);
      break;
    default:
      break;
  }
}
