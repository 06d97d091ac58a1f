// The 640x480 16-colour screen and its drawing operations.
// Owns the screen buffer of colour numbers and the drawing state (colour, fill).
// Drawing goes straight into the buffer; the backend presents it.
#pragma once
#include <cstdint>
#include <string_view>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// One colour number (0-15) per pixel, row by row.
extern uint8_t Screen[ScreenHeight][ScreenWidth];

// Bumped by every drawing operation, even one that is clipped away entirely:
// "something was drawn since the previous poll".
extern uint32_t DrawCount;
// For each row, the DrawCount of the latest operation that may have written it: a row
// whose mark is older than a given count holds what it held then.
extern uint32_t RowDrawCount[ScreenHeight];
// True when row y may have been written since the moment DrawCount was since.
inline bool RowDrawnSince(int y, uint32_t since) {
  return DrawCount - RowDrawCount[y] < DrawCount - since;
}

// The standard VGA 16-colour palette, 0xRRGGBB, as every backend shows the screen.
constexpr uint32_t VgaPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr int SolidFill = 1;       // every pixel in the fill colour
constexpr int InterleaveFill = 9;  // rows alternate 0xCC / 0x33, anchored to the screen

void SetColour(int colour);
int CurrentColour();
void SetFill(int pattern, int colour);

void Bar(int x1, int y1, int x2, int y2);        // filled, inclusive corners, fill setting
void Rectangle(int x1, int y1, int x2, int y2);  // one-pixel outline in the drawing colour
void Line(int x1, int y1, int x2, int y2);       // both end points included
void PutPixel(int x, int y, int colour);         // drawing colour unchanged
// 8x8 code page 437 text, only set pixels painted in the drawing colour.
void OutTextXY(int x, int y, std::string_view text);
// 8x16 glyph, set pixels in fg and clear pixels in bg (console text on the graphics screen).
void DrawConsoleGlyph(int x, int y, uint8_t ch, int fg, int bg);

// The screen to colour 0, drawing state to colour 15 and solid fill 15.
void ClearScreen();

// An 8x8 block of pixels: per row a word of eight colour numbers (the leftmost pixel in
// the low byte) and a mask word whose 0xFF bytes mark the pixels the block paints (the
// colour bytes elsewhere are 0). Colour and the fill fields are the drawing state that
// the drawing it was taken from leaves behind, -1 where it left that part unchanged.
struct PixelBlock {
  uint64_t Pixels[8];
  uint64_t Mask[8];
  int Colour;
  int FillPattern;
  int FillColour;
};
// Paints the masked pixels of block with its top-left at (x, y), as one drawing
// operation; the block's drawing state is not applied.
void DrawPixelBlock(int x, int y, const PixelBlock& block);
// Paints a 7x7 square with its top-left at (x, y), row r's seven pixels from the low seven
// bytes of rows[r] (the eighth byte is not used), as one drawing operation: what
// DrawPixelBlock paints for a block whose mask is the square's.
void DrawSquareBlock(int x, int y, const uint64_t rows[7]);
// Drawing that leaves no trace: between the two calls, operations draw as usual, and
// EndBlockCapture returns what they painted into the 8x8 block at (x, y) and the drawing
// state they set, then puts the block's pixels, the drawing state, DrawCount and the row
// marks back as they were. Drawing outside the block is not undone.
void BeginBlockCapture(int x, int y);
PixelBlock EndBlockCapture();

// The graphics driver interface the start-up code uses.
constexpr int VgaDriver = 9;
constexpr int VgaHighMode = 2;
int RegisterVgaDriver();  // >= 0 on success, negative on failure
// The code a backend returns when it cannot show the graphics screen.
constexpr int GraphicsNoWindow = -11;
// Opens the 640x480 screen (cleared to 0). 0 on success, a negative code on failure.
int OpenGraphicsScreen(int driver, int mode);
const char* GraphicsErrorText(int code);
extern bool GraphicsOn;
