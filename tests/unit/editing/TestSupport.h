// Helpers shared by the editing and reports unit tests: a clean editor state, keys
// queued for the prompts, and checks on text drawn on the screen.
#pragma once
#include <string>

#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/MemoryBuffer.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"
#include "reports/Statistics.h"
#include "ui/Input.h"

// Keys for the prompts: every character as typed, except '\x01' which stands for F1
// (an extended key). Enter is '\r', Esc '\x1b', Backspace '\b'.
inline void PushKeys(const std::string& keys) {
  for (char c : keys) {
    if (c == '\x01') {
      KeyboardPushExtended(ScanF1);
    } else {
      KeyboardPushByte(static_cast<uint8_t>(c));
    }
  }
}

inline void DrainKeys() {
  while (KeyboardHit()) KeyboardRead();
}

inline void ReleaseButtons() {
  MouseFeedButton(7, false);
  ReadMouse();
  ReadMouse();
}

inline void ResetEditorState() {
  DrainKeys();
  ReleaseButtons();
  PointerLevel = 0;
  KeyboardFlags1 = 0;
  KeyboardFlags2 = 0;
  MapPlane.fill(0);
  ObjectPlane.fill(0);
  MemoryBuffer.Map.fill(0);
  MemoryBuffer.Objects.fill(0);
  BufferFull = false;
  BufferIndicator = false;
  LeftMapValue = RightMapValue = LeftObjValue = RightObjValue = 0;
  LastShownCell = CellPosition{};
  EditMode = EditModeKind::MAP;
  FrameColour = 15;
  MapFilterValue = ObjFilterValue = 0;
  ObjectsVisible = true;
  FloorCodesVisible = false;
  ShowLevel1Guards = ShowLevel3Guards = ShowLevel4Guards = false;
  ShowBosses = ShowTreasure = ShowSupplies = false;
  StatisticsShown = true;
  SpearFlag = SpearDemoFlag = false;
  CurrentLevel = 1;
  ClearScreen();
}

// True when text is on the screen at (x, y) in colour: every set pixel of each glyph
// in that colour and, the area having been black, every clear pixel black.
inline bool TextShown(int x, int y, const std::string& text, int colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = Font8x8[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        const bool set = (glyph[row] & (0x80 >> col)) != 0;
        const int pixel = Screen[y + row][x + 8 * static_cast<int>(i) + col];
        if (pixel != (set ? colour : 0)) return false;
      }
    }
  }
  return true;
}
