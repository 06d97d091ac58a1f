// The text console: the 80x25 text screen, its mirror on standard output and the
// teletype on the graphics screen. Owns TextScreen, TextCursorRow,
// ConsoleOnGraphics and ConsoleMirrorsToStdout.
#include "platform/Console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Graphics.h"

uint8_t TextScreen[TextRows][TextColumns];
int TextCursorRow = 0;
bool ConsoleOnGraphics = false;
bool ConsoleMirrorsToStdout = true;

constexpr int GraphicsConsoleRows = ScreenHeight / 16;
static int graphicsCursorRow = 0;

// Unicode code points of code page 437 characters 128-255 (below 128: the graphic
// characters 1-31 and 127, the rest ASCII).
static const uint16_t LowGraphics[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
static const uint16_t HighCharacters[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

static uint32_t UnicodeOf(uint8_t ch) {
  uint32_t cp = ch;
  if (ch >= 128) {
    cp = HighCharacters[ch - 128];
  } else if (ch > 0 && ch < 32) {
    cp = LowGraphics[ch];
  } else if (ch == 127) {
    cp = 0x2302;
  } else if (ch == 0) {
    cp = ' ';
  }
  return cp;
}

int Cp437FromUnicode(uint32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<int>(codePoint);
  for (int ch = 1; ch < 256; ++ch) {
    if (UnicodeOf(static_cast<uint8_t>(ch)) == codePoint) return ch;
  }
  return -1;
}

void AppendCp437AsUtf8(std::string& out, uint8_t ch) {
  uint32_t cp = UnicodeOf(ch);
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void ConsoleClear() {
  std::memset(TextScreen, ' ', sizeof TextScreen);
  TextCursorRow = 0;
}

static void TextNewRow() {
  if (TextCursorRow < TextRows - 1) {
    ++TextCursorRow;
    return;
  }
  std::memmove(TextScreen[0], TextScreen[1], sizeof TextScreen - TextColumns);
  std::memset(TextScreen[TextRows - 1], ' ', TextColumns);
}

// The line on the text screen; a line longer than a row continues on the next rows.
static void WriteTextScreen(const std::string& line) {
  size_t pos = 0;
  do {
    size_t count = std::min<size_t>(TextColumns, line.size() - pos);
    std::memset(TextScreen[TextCursorRow], ' ', TextColumns);
    std::memcpy(TextScreen[TextCursorRow], line.data() + pos, count);
    pos += count;
    TextNewRow();
  } while (pos < line.size());
}

static void GraphicsNewRow() {
  if (graphicsCursorRow < GraphicsConsoleRows - 1) {
    ++graphicsCursorRow;
    return;
  }
  // Scroll the whole screen up one text row, the new bottom row black.
  for (int y = 0; y < ScreenHeight - 16; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (Screen[y][x] != Screen[y + 16][x]) PutPixel(x, y, Screen[y + 16][x]);
    }
  }
  int colour = CurrentColour();
  for (int y = ScreenHeight - 16; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (Screen[y][x] != 0) PutPixel(x, y, 0);
    }
  }
  SetColour(colour);
}

static void WriteGraphicsScreen(const std::string& line) {
  size_t pos = 0;
  do {
    size_t count = std::min<size_t>(TextColumns, line.size() - pos);
    for (size_t i = 0; i < count; ++i) {
      DrawConsoleGlyph(8 * static_cast<int>(i), 16 * graphicsCursorRow,
                       static_cast<uint8_t>(line[pos + i]), 7, 0);
    }
    pos += count;
    GraphicsNewRow();
  } while (pos < line.size());
}

void ConsoleWriteLine(const std::string& line) {
  WriteTextScreen(line);
  if (ConsoleOnGraphics && GraphicsOn) WriteGraphicsScreen(line);
  if (!ConsoleMirrorsToStdout) return;
  std::string out;
  out.reserve(line.size() + 1);
  for (char c : line) AppendCp437AsUtf8(out, static_cast<uint8_t>(c));
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void ConsoleUseGraphics() {
  ConsoleOnGraphics = true;
  graphicsCursorRow = 0;
}

void ConsoleTextMode() {
  GraphicsOn = false;
  ConsoleOnGraphics = false;
  BackendShowTextMode();
  ConsoleClear();
}
