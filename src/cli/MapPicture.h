// Pictures of levels: the map grid or the whole editor screen drawn by the editor's own
// grid and panels on the in-memory screen, integer scaling, a sheet of many levels with
// their numbers and names, and paletted PNG files in the VGA colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Colour numbers 0-15, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr int GridPixels = 448;  // 64 cells of 7 pixels

// The editor's state at start-up with the graphics screen open (once, before drawing).
void StartPictureScreen();
// Takes level up as the editor does on its first visit and draws the grid (objects:
// the O toggle's state, floorCodes: the F toggle's) or, with wholeScreen, the full
// editor screen.
void DrawLevel(int level, bool objects, bool floorCodes, bool wholeScreen);
// The grid's 448x448 pixels, or the whole 640x480 screen, as drawn now.
Picture GridPicture();
Picture ScreenPicture();

Picture Scaled(const Picture& picture, int scale);
// One picture of all the given pictures side by side, each under its label (code page 437).
struct SheetEntry {
  std::string label;
  Picture picture;
};
Picture LevelSheet(const std::vector<SheetEntry>& entries);

// A 4-bit paletted PNG; written beside the target and renamed over it. false with a
// message on failure.
bool WritePng(const std::string& path, const Picture& picture, std::string& error);
// The PNG file's name for a level: "01-Wolf1_Map1.png".
std::string LevelPictureName(int level, const std::string& name);
