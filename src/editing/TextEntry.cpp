// The one-line text entry at the top of the map area. File names take at most eight
// letters or digits, one dot and three more; level names take letters, digits and dots.
#include "editing/TextEntry.h"

#include "platform/Graphics.h"
#include "ui/Input.h"

constexpr uint8_t KeyBackspace = 8, KeyEnter = 13, KeyEsc = 27;
constexpr int EntryRow = 16;
static const char* const SolidBlock = "\xDB";

static bool IsAccepted(uint8_t c) {
  return c == KeyBackspace || c == KeyEnter || c == KeyEsc || c == '.' || (c >= '0' && c <= '9') ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Draws the solid block in colour 0 over the character cell at x.
static void EraseAt(int x) {
  SetColour(0);
  OutTextXY(x, EntryRow, SolidBlock);
  SetColour(15);
}

bool EnterTextLine(std::string& text, int limit, TextEntryMode mode) {
  const bool fileName = mode == TextEntryMode::FileNameEntry;
  SetFill(SolidFill, 0);
  Bar(6, 6, 454, 454);
  SetColour(15);
  int nameCount = 0;
  int extCount = -1;  // -1 until the dot has been typed
  if (fileName) {
    OutTextXY(6, 6, "Enter Filename:      (Press ESC to abort)");
    text.clear();
  } else {
    OutTextXY(6, 6, "Enter Map Name:      (Press ESC to abort)");
    OutTextXY(6, EntryRow, text);
  }
  int x = 6 + 8 * static_cast<int>(text.size());

  uint8_t key = 0;
  for (;;) {
    SetColour(15);
    OutTextXY(x, EntryRow, "_");
    while (!KeyWaiting()) {
    }
    EraseAt(x);
    key = ReadKeyByte();
    if (key == 0) {
      ReadKeyByte();
      key = 0;
    }
    if (!IsAccepted(key)) continue;
    if (key == KeyEnter || key == KeyEsc) break;
    if (key == KeyBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      x -= 8;
      EraseAt(x);
      if (fileName) {
        if (extCount >= 0) {
          --extCount;
        } else {
          --nameCount;
        }
      }
      continue;
    }
    if (static_cast<int>(text.size()) >= limit) continue;
    if (fileName) {
      const bool takeDot = key == '.' && extCount == -1 && nameCount > 0;
      const bool takeOther = key != '.' && !(extCount == -1 && nameCount == 8) && extCount < 3;
      if (!takeDot && !takeOther) continue;
      if (key == '.') {
        extCount = 0;
      } else if (extCount >= 0) {
        ++extCount;
      } else {
        ++nameCount;
      }
    }
    text.push_back(static_cast<char>(key));
    OutTextXY(x, EntryRow, std::string(1, static_cast<char>(key)));
    x += 8;
  }

  DiscardMouseInput();  // the mouse is not read while the line is open
  const bool escaped = key == KeyEsc;
  if (escaped) text = "ABORT";
  if (fileName && text != "ABORT") {
    // No dot gets the default extension; a dot with nothing after it gets it too,
    // behind the dot already typed.
    if (extCount == -1) {
      text += ".FLR";
    } else if (extCount == 0) {
      text += "FLR";
    }
  }
  return escaped;
}
