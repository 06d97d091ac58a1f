// Running the whole editor on the headless player from a test: a temporary game
// directory made from fixtures, a script, and what the run left behind.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenChecks.h"
#include "TestDirectory.h"
#include "gamedata/Planes.h"

namespace session {

namespace fs = std::filesystem;

// A fixture level: two planes to store (plane 2 is stored as given too) and a name.
struct FixtureLevel {
  TilePlane map{};
  TilePlane objects{};
  TilePlane extra{};
  std::string name;  // up to 16 bytes, padded with zeros
};

enum class Layout { V10, V11 };

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Writes maphead<ext> and gamemaps<ext> (1.1) or maptemp<ext> (1.0) into dir.
// Written by the shared game-set writer: the 1.1 planes use real Carmack near and far
// pointers where the data allows.
void WriteGame(const fs::path& dir, Layout layout, const std::string& ext,
               const std::vector<FixtureLevel>& levels, const std::string& stemCase = "lower");

// Small define files with known codes: map value v draws "<c>010" with c = v % 16 as a
// hex digit, object value v draws a disc "<c>f50"; names are "map <v>" / "obj <v>".
void WriteFixtureDefines(const fs::path& dir, const std::string& mapName,
                         const std::string& objName, int mapValues = 64, int objValues = 64);

// Runs build/tilerix-play with the script (written to dir/session.script) in dir.
RunResult RunPlayer(const fs::path& dir, const std::string& script);

// The levels of a game directory as the editor would read them, planes expanded.
struct DecodedLevel {
  TilePlane map{};
  TilePlane objects{};
  std::string name;
};
std::vector<DecodedLevel> ReadGame(const fs::path& dir, Layout layout, const std::string& ext,
                                   int levelCount);

std::vector<uint8_t> ReadBytes(const fs::path& file);

// Every level alike in both lists: the map and object planes and the name.
void ExpectSameLevels(const std::vector<DecodedLevel>& got, const std::vector<DecodedLevel>& want);

// The script line of a click on legend row `row` (0 at the top) with the button.
std::string ClickRow(int row, const std::string& button = "left");

// A screen dump (307200 colour numbers) and pixel access; the checks of ScreenChecks.h
// (TextAt) take it as a screen.
struct Dump {
  std::vector<uint8_t> pixels;
  operator ScreenPixels() const { return ScreenPixels{pixels.data()}; }
  int At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * 640 + x); }
  // How many pixels of the rectangle (inclusive corners) have the colour.
  int Count(int x1, int y1, int x2, int y2, int colour) const;
};
Dump ReadDump(const fs::path& file);

}  // namespace session
