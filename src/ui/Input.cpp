// The editor's input layer over the platform's mouse driver and keyboard.
// Owns MouseState, ShiftState, LastKey, ExtendedKey, the stored MouseInfo and the pointer
// memory.
#include "ui/Input.h"

#include "platform/Console.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"

MouseInfo MouseDriverInfo;
MouseReading MouseState;
ShiftFlags ShiftState;
uint8_t LastKey = 0;
bool ExtendedKey = false;
int16_t PointerX = 0, PointerY = 0;
int16_t PrevPointerX = 0, PrevPointerY = 0;

MouseInfo ResetMouse() {
  MouseInfo info;
  MouseDriverReset(info.Present, info.ButtonCount);
  return info;
}

void ShowPointer() {
  MouseDriverShow();
}
void HidePointer() {
  MouseDriverHide();
}

void ReadMouse() {
  MouseDriverRead(MouseState.Buttons, MouseState.X, MouseState.Y);
}

bool KeyWaiting() {
  return KeyboardHit();
}
uint8_t ReadKeyByte() {
  return KeyboardRead();
}

void ReadShiftState() {
  uint8_t first = 0, second = 0;
  KeyboardReadFlags(first, second);
  ShiftState = ShiftFlags{};
  ShiftState.AltDown = (first & 0x08) != 0;
  ShiftState.CtrlDown = (first & 0x04) != 0;
  ShiftState.LeftShift = (first & 0x02) != 0;
  ShiftState.RightShift = (first & 0x01) != 0;
  ShiftState.AnyShift = (first & 0x03) != 0;
  ShiftState.InsertDown = (second & 0x80) != 0;
  ShiftState.CapsLockDown = (second & 0x40) != 0;
  ShiftState.NumLockDown = (second & 0x20) != 0;
  ShiftState.ScrollLockDown = (second & 0x10) != 0;
}

bool PointInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py) {
  return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

bool LeftOrRightOnly() {
  return MouseState.Buttons == 1 || MouseState.Buttons == 2;
}

// Reads one key for a prompt; an extended key is consumed whole and reads as 0, so
// that no scan code can answer a prompt.
static uint8_t ReadPromptKey() {
  LastKey = ReadKeyByte();
  if (LastKey == 0) {
    ReadKeyByte();
    LastKey = 0;
  }
  return LastKey;
}

void DiscardMouseInput() {
  while (MouseEventsPending() > 0) ReadMouse();
}

uint8_t WaitYesNoEsc() {
  for (;;) {
    uint8_t key = ReadPromptKey();
    if (key == 'Y' || key == 'y' || key == 'N' || key == 'n' || key == 27) {
      DiscardMouseInput();
      return key;
    }
  }
}

void WaitForEsc() {
  while (ReadPromptKey() != 27) {
  }
  DiscardMouseInput();
}

void WaitButtonsReleased() {
  do {
    ReadMouse();
  } while (MouseState.Buttons != 0);
}

void PressAnyKey() {
  ConsoleWriteLine("                  +-+-+-+ Press any key to continue +-+-+-+");
  for (;;) {
    ReadMouse();
    if (KeyWaiting() || MouseState.Buttons != 0) break;
    // A window closed at a banner ends the wait; the request stays pending for the editor.
    if (CloseRequested) return;
  }
  if (MouseState.Buttons == 0) {
    if (ReadKeyByte() == 0) ReadKeyByte();
  }
}
