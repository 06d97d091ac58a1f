// Pictures of levels through the editor's own drawing: the grid redraw and the full
// screen redraw on the headless backend's in-memory screen, then cropped, scaled,
// laid out on a sheet and written as paletted PNG files.
#include "cli/MapPicture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "display/Glyphs.h"
#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/MemoryBuffer.h"
#include "editing/StartState.h"
#include "gamedata/Codecs.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/PalettePng.h"
#include "reports/Statistics.h"

void StartPictureScreen() {
  OpenGraphicsScreen(VgaDriver, VgaHighMode);
  SetStartState();  // as the editor's start-up leaves it before the first level
}

void DrawLevel(int level, bool objects, bool floorCodes, bool wholeScreen) {
  ObjectsVisible = objects;
  FloorCodesVisible = floorCodes;
  CurrentLevel = static_cast<int16_t>(level);
  FrameColour = 15;
  SetColour(15);
  UnpackPlane(LevelTable[level].Planes[0], MapPlane);
  UnpackPlane(LevelTable[level].Planes[1], ObjectPlane);
  if (wholeScreen) {
    ClearScreen();
    LegendTop = 0;
    MapLegendTop = 0;
    ObjectLegendTop = 0;
    LastShownCell = CellPosition{};
    SetEditMode(EditModeKind::MAP);
    FullRedraw(15);
  } else {
    EditMode = EditModeKind::MAP;
    RedrawGrid();
  }
}

static Picture Crop(int left, int top, int width, int height) {
  Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    std::copy_n(&Screen[top + y][left], width, &p.pixels[static_cast<size_t>(y) * width]);
  return p;
}

Picture GridPicture() {
  return Crop(GridLeft, GridTop, GridPixels, GridPixels);
}

Picture ScreenPicture() {
  return Crop(0, 0, ScreenWidth, ScreenHeight);
}

Picture Scaled(const Picture& in, int scale) {
  if (scale <= 1) return in;
  Picture out{in.width * scale, in.height * scale, {}};
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    uint8_t* row = &out.pixels[static_cast<size_t>(y) * out.width];
    const uint8_t* from = &in.pixels[static_cast<size_t>(y / scale) * in.width];
    for (int x = 0; x < out.width; ++x) row[x] = from[x / scale];
  }
  return out;
}

static void SheetText(Picture& p, int x, int y, const std::string& text, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = Font8x8[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const int px = x + 8 * static_cast<int>(i) + col, py = y + row;
        if ((glyph[row] & (0x80 >> col)) && px < p.width && py < p.height)
          p.pixels[static_cast<size_t>(py) * p.width + px] = colour;
      }
  }
}

Picture LevelSheet(const std::vector<SheetEntry>& entries) {
  constexpr int Pad = 8, LabelBand = 14, FrameColourOnSheet = 8, LabelColour = 15;
  const int n = static_cast<int>(entries.size());
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(n))));
  const int rows = std::max(1, (n + columns - 1) / columns);
  int tileW = GridPixels, tileH = GridPixels;
  for (const SheetEntry& e : entries) {
    tileW = std::max(tileW, e.picture.width);
    tileH = std::max(tileH, e.picture.height);
  }
  Picture sheet{Pad + columns * (tileW + Pad), Pad + rows * (LabelBand + tileH + Pad), {}};
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0);
  for (int i = 0; i < n; ++i) {
    const int x0 = Pad + (i % columns) * (tileW + Pad);
    const int y0 = Pad + (i / columns) * (LabelBand + tileH + Pad);
    SheetText(sheet, x0, y0 + 2, entries[i].label, LabelColour);
    const Picture& p = entries[i].picture;
    const int top = y0 + LabelBand;
    for (int y = 0; y < p.height; ++y)
      std::copy_n(&p.pixels[static_cast<size_t>(y) * p.width], p.width,
                  &sheet.pixels[static_cast<size_t>(top + y) * sheet.width + x0]);
    // A frame one pixel outside the picture, so that its black edge shows.
    for (int x = x0 - 1; x <= x0 + p.width; ++x) {
      sheet.pixels[static_cast<size_t>(top - 1) * sheet.width + x] = FrameColourOnSheet;
      sheet.pixels[static_cast<size_t>(top + p.height) * sheet.width + x] = FrameColourOnSheet;
    }
    for (int y = top - 1; y <= top + p.height; ++y) {
      sheet.pixels[static_cast<size_t>(y) * sheet.width + x0 - 1] = FrameColourOnSheet;
      sheet.pixels[static_cast<size_t>(y) * sheet.width + x0 + p.width] = FrameColourOnSheet;
    }
  }
  return sheet;
}

bool WritePng(const std::string& path, const Picture& picture, std::string& error) {
  const std::string temp = path + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!WritePalettePng(out, picture.width, picture.height, picture.pixels.data(),
                       PngSpeed::Quick)) {
    std::fclose(out);
    std::remove(temp.c_str());
    error = "cannot write " + path + ": PNG encoding failed";
    return false;
  }
  const bool flushed = std::fflush(out) == 0;
  const int closeFailed = std::fclose(out);
  if (!flushed || closeFailed != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::string LevelPictureName(int level, const std::string& name) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", level);
  std::string file = number;
  std::string safe;
  for (char c : name) {
    if (c == '\0') break;
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_';
    safe += plain ? c : '_';
  }
  while (!safe.empty() && safe.back() == '.') safe.pop_back();  // no "..", no trailing dot
  if (!safe.empty() && safe[0] == '.') safe[0] = '_';
  if (!safe.empty()) file += "-" + safe;
  return file + ".png";
}
