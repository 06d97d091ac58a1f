// The text console: an 80x25 text screen shown in the window during the text phase,
// every line mirrored on standard output. While the graphics screen is on, console
// lines are drawn onto it (8x16 glyphs, colour 7, 30 rows), as a BIOS teletype does.
#pragma once
#include <cstdint>
#include <string>

constexpr int TextColumns = 80;
constexpr int TextRows = 25;
extern uint8_t TextScreen[TextRows][TextColumns];  // code page 437 characters
extern int TextCursorRow;
extern bool ConsoleOnGraphics;  // lines go to the graphics screen
// Whether console lines are also written to standard output (true unless a program
// that keeps its standard output for its own results turns it off).
extern bool ConsoleMirrorsToStdout;

void ConsoleClear();
// Writes one line (code page 437 bytes) and ends it; scrolls at the bottom.
void ConsoleWriteLine(const std::string& line);
// From now on console lines are drawn on the graphics screen.
void ConsoleUseGraphics();
// Back to 80x25 colour text mode: ends the graphics screen and clears the text screen.
void ConsoleTextMode();
