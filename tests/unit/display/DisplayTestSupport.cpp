// Shared set-up for the display tests: a known editor state and screen checks.
#include "DisplayTestSupport.h"

#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/MemoryBuffer.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"
#include "ui/Input.h"

void DrainInput() {
  while (MouseEventsPending() > 0) ReadMouse();
  if (MouseDriverButtons() != 0) {
    MouseFeedButton(7, false);
    ReadMouse();
  }
  KeyboardFlush();
}

void ResetDisplayState() {
  DrainInput();
  ClearScreen();
  ObjectsVisible = true;
  FloorCodesVisible = false;
  ShowLevel1Guards = ShowLevel3Guards = ShowLevel4Guards = false;
  ShowBosses = ShowTreasure = ShowSupplies = false;
  MapFilterValue = ObjFilterValue = 0;
  EditMode = EditModeKind::MAP;
  LegendTop = MapLegendTop = ObjectLegendTop = 0;
  LegendNameOffset = 1;
  LegendRow = 0;
  FrameColour = 15;
  LeftMapValue = RightMapValue = LeftObjValue = RightObjValue = 0;
  BufferIndicator = false;
  for (auto& d : MapDefines) d = DefineEntry{"0000", ""};
  for (auto& d : ObjectDefines) d = DefineEntry{"0000", ""};
  MapLegendList.fill(0);
  ObjectLegendList.fill(0);
  MapLegendCount = ObjectLegendCount = -1;
  MapPlane.fill(0);
  ObjectPlane.fill(0);
  SpearFlag = SpearDemoFlag = false;
  LevelCount = 10;
  CurrentLevel = 1;
  LevelChangePending = false;
  for (auto& level : LevelTable) level.Name.clear();
}

uint8_t PixelAt(int x, int y) {
  return Screen[y][x];
}

::testing::AssertionResult TextAt(int x, int y, const std::string& text, int colour,
                                  int background) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = Font8x8[static_cast<uint8_t>(text[i])];
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx) {
        const int px = x + 8 * static_cast<int>(i) + dx, py = y + dy;
        if (px >= ScreenWidth || py >= ScreenHeight) continue;
        const int want = (glyph[dy] >> (7 - dx)) & 1 ? colour : background;
        if (Screen[py][px] != want)
          return ::testing::AssertionFailure()
                 << "text \"" << text << "\" at (" << x << "," << y << "): pixel (" << px << ","
                 << py << ") is " << int(Screen[py][px]) << ", expected " << want;
      }
  }
  return ::testing::AssertionSuccess();
}

int CharColourAt(int x, int y, char c) {
  const uint8_t* glyph = Font8x8[static_cast<uint8_t>(c)];
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8; ++dx)
      if ((glyph[dy] >> (7 - dx)) & 1) return Screen[y + dy][x + dx];
  return -1;
}

::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Screen[y][x] != colour)
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is "
                                             << int(Screen[y][x]) << ", expected " << colour;
  return ::testing::AssertionSuccess();
}
