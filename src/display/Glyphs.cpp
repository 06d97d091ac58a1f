// The tile glyph renderer: turns a 4-character drawing code into pixels of one 7x7 cell.
// Owns DiscPattern and the glyph cache (the painted block of each value's code).
#include "display/Glyphs.h"

#include <algorithm>
#include <cstring>

#include "gamedata/Defines.h"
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

// The interleaved fill is anchored to the screen: its pixels depend on the cell's column
// modulo 8 and row modulo 2 (a cell is 7 pixels), so codes that use it are kept in 16
// phases; every other code paints the same block in every cell and keeps phase 0 alone,
// in a table of its own that stays small enough to stay in the cache. A slot of phase 0
// is marked Interleaved when its code's block depends on the phase.
constexpr int GlyphPhases = 16;
static GlyphSlot mapPhases[MapValueCount][GlyphPhases];  // slot 0 unused
static GlyphSlot objectPhases[ObjectValueCount][GlyphPhases];
static GlyphSlot mapGlyphs[MapValueCount];
static GlyphSlot objectGlyphs[ObjectValueCount];
static GlyphSlot noGlyph;  // values beyond a table: the empty code

static uint32_t FirstCharacters(const std::string& code) {
  uint32_t characters = 0;
  if (code.size() >= 4) {  // the usual length: one load
    std::memcpy(&characters, code.data(), 4);
    return characters;
  }
  // Shorter codes byte by byte (a copy of a variable length would be a call); they
  // differ in Length from any code read above.
  for (size_t i = 0; i < code.size(); ++i)
    characters |= uint32_t{static_cast<uint8_t>(code[i])} << (8 * i);
  return characters;
}

static bool UsesInterleave(const std::string& code) {
  return code.size() >= 3 && (code[2] == '2' || code[2] == '4');
}

// The mask of a row that paints its first seven pixels: a grid cell's square.
constexpr uint64_t SevenPixels = 0x00FFFFFFFFFFFFFF;

// The block of code in the cell of the given phase, painted by DrawCell itself into a
// cell of that phase and taken back off the screen, and its square form. Out of line: a
// redraw fills a slot once, and the lookups that find theirs filled stay small.
[[gnu::noinline]] static void FillSlot(GlyphSlot& slot, const std::string& code, int phase) {
  const int16_t cellX = static_cast<int16_t>(phase & 7);
  const int16_t cellY = static_cast<int16_t>(phase >> 3);
  BeginBlockCapture(GridLeft + CellSize * cellX, GridTop + CellSize * cellY);
  DrawCell(cellX, cellY, code);
  const PixelBlock block = EndBlockCapture();
  slot.Block = block;
  uint64_t outside = block.Mask[7];
  for (int r = 0; r < CellSize; ++r) {
    outside |= block.Mask[r] & ~SevenPixels;
    slot.Square[r] = (block.Pixels[r] | (block.Mask[r] & 0xF0F0F0F0F0F0F0F0)) & SevenPixels;
  }
  slot.InSquare = outside == 0;
  // DrawCell sets only colours 0-15 and the solid and interleaved fills.
  slot.Colour = static_cast<int8_t>(block.Colour);
  slot.FillPattern = static_cast<int8_t>(block.FillPattern);
  slot.FillColour = static_cast<int8_t>(block.FillColour);
  slot.Characters = FirstCharacters(code);
  slot.Length = code.size();
  slot.Filled = true;
}

static bool Holds(const GlyphSlot& slot, const std::string& code) {
  return slot.Filled && slot.Length == code.size() && slot.Characters == FirstCharacters(code);
}

// The slots of code that a lookup found missing or out of date, filled; the block of
// the cell's phase. A phase slot is filled only while phase 0 holds the code, and the
// phases are emptied whenever phase 0 takes another, so a filled phase always holds the
// code of phase 0.
[[gnu::noinline]] static const GlyphSlot& RefillGlyph(GlyphSlot& phase0, GlyphSlot* phases,
                                                      const std::string& code, int phase) {
  if (!Holds(phase0, code)) {
    FillSlot(phase0, code, 0);
    phase0.Interleaved = UsesInterleave(code);
    if (phases != nullptr) {
      for (int p = 1; p < GlyphPhases; ++p) phases[p].Filled = false;
    }
  }
  if (!phase0.Interleaved || phase == 0 || phases == nullptr) return phase0;
  GlyphSlot& slot = phases[phase];
  if (!Holds(slot, code)) FillSlot(slot, code, phase);
  return slot;
}

// The slot of phase 0 is filled for every code seen; an interleaved code's other phases
// live in phases (nullptr for the empty code of values beyond a table). A lookup that
// finds its slot filled with the code does no more than compare it.
static inline const GlyphSlot& Glyph(GlyphSlot& phase0, GlyphSlot* phases, const std::string& code,
                                     int cellX, int cellY) {
  const int phase = (cellX & 7) | (cellY & 1) << 3;
  if (Holds(phase0, code)) {
    if (!phase0.Interleaved || phase == 0 || phases == nullptr) return phase0;
    if (Holds(phases[phase], code)) return phases[phase];
  }
  return RefillGlyph(phase0, phases, code, phase);
}

// A value beyond its table (of map values when map is set): the code the table gives it
// is made for the call, out of line so that the lookups within a table need no frame for it.
[[gnu::noinline]] static const GlyphSlot& BeyondTableGlyph(bool map, uint16_t value) {
  return Glyph(noGlyph, nullptr, map ? MapCode(value) : ObjectCode(value), 0, 0);
}

const PixelBlock& MapGlyph(uint16_t value, int cellX, int cellY) {
  if (value >= MapValueCount) return BeyondTableGlyph(true, value).Block;
  return Glyph(mapGlyphs[value], mapPhases[value], MapDefines[value].DisplayCode, cellX, cellY)
      .Block;
}

const PixelBlock& ObjectGlyph(uint16_t value, int cellX, int cellY) {
  if (value >= ObjectValueCount) return BeyondTableGlyph(false, value).Block;
  return Glyph(objectGlyphs[value], objectPhases[value], ObjectDefines[value].DisplayCode, cellX,
               cellY)
      .Block;
}

void CheckGlyphCodes() {
  for (int v = 0; v < MapValueCount; ++v) {
    if (!Holds(mapGlyphs[v], MapDefines[v].DisplayCode)) mapGlyphs[v].Filled = false;
  }
  for (int v = 0; v < ObjectValueCount; ++v) {
    if (!Holds(objectGlyphs[v], ObjectDefines[v].DisplayCode)) objectGlyphs[v].Filled = false;
  }
}

// Glyph after CheckGlyphCodes: a filled slot holds the value's code (a filled phase
// that of phase 0), so only an empty one is looked at further.
static inline const GlyphSlot& CheckedGlyph(GlyphSlot& phase0, GlyphSlot* phases,
                                            const std::string& code, int cellX, int cellY) {
  const int phase = (cellX & 7) | (cellY & 1) << 3;
  if (phase0.Filled) {
    if (!phase0.Interleaved || phase == 0) return phase0;
    if (phases[phase].Filled) return phases[phase];
  }
  return RefillGlyph(phase0, phases, code, phase);
}

const GlyphSlot& CheckedMapGlyph(uint16_t value, int cellX, int cellY) {
  if (value >= MapValueCount) return BeyondTableGlyph(true, value);
  return CheckedGlyph(mapGlyphs[value], mapPhases[value], MapDefines[value].DisplayCode, cellX,
                      cellY);
}

const GlyphSlot& CheckedObjectGlyph(uint16_t value, int cellX, int cellY) {
  if (value >= ObjectValueCount) return BeyondTableGlyph(false, value);
  return CheckedGlyph(objectGlyphs[value], objectPhases[value], ObjectDefines[value].DisplayCode,
                      cellX, cellY);
}
