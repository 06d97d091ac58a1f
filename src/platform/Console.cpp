// The text console: the 80x25 text screen, its mirror on standard output and the
// teletype on the graphics screen. Owns TextScreen, TextCursorRow,
// ConsoleOnGraphics and ConsoleMirrorsToStdout.
#include "platform/Console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Backend.h"
#include "platform/CodePage437.h"
#include "platform/Graphics.h"

uint8_t TextScreen[TextRows][TextColumns];
int TextCursorRow = 0;
bool ConsoleOnGraphics = false;
bool ConsoleMirrorsToStdout = true;

constexpr int GraphicsConsoleRows = ScreenHeight / 16;
static int graphicsCursorRow = 0;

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
