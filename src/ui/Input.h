// The editor's input layer: mouse driver services, keyboard bytes and shift flags,
// hit tests and the small waits every prompt is made of.
// Owns MouseState, ShiftState, LastKey, ExtendedKey, the stored MouseInfo and the
// pointer memory.
#pragma once
#include <cstdint>

struct MouseInfo {
  bool Present = false;
  uint16_t ButtonCount = 0;
};

struct MouseReading {
  uint16_t Buttons = 0;  // 1 left, 2 right, 4 middle, added together
  int16_t X = 0;
  int16_t Y = 0;
};

struct ShiftFlags {
  bool AltDown = false;
  bool CtrlDown = false;
  bool LeftShift = false;
  bool RightShift = false;
  bool AnyShift = false;
  bool InsertDown = false;
  bool CapsLockDown = false;
  bool NumLockDown = false;
  bool ScrollLockDown = false;
};

extern MouseInfo MouseDriverInfo;  // result of ResetMouse at start-up; not read again
extern MouseReading MouseState;    // the latest ReadMouse
extern ShiftFlags ShiftState;      // the latest ReadShiftState
extern uint8_t LastKey;
extern bool ExtendedKey;
// The pointer memory of the event loop: where the pointer is and where it was at the
// previous pass (written by the event loop and the map and legend trackers).
extern int16_t PointerX, PointerY;
extern int16_t PrevPointerX, PrevPointerY;

MouseInfo ResetMouse();
void ShowPointer();
void HidePointer();
void ReadMouse();  // fills MouseState
bool KeyWaiting();
uint8_t ReadKeyByte();
void ReadShiftState();  // fills ShiftState

bool PointInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py);
bool LeftOrRightOnly();  // MouseState.Buttons exactly 1 or exactly 2

// Drops the clicks made while the editor read only the keyboard: a prompt ignores the
// mouse, and its clicks must not act once it is answered.
void DiscardMouseInput();
uint8_t WaitYesNoEsc();  // Y, N, y, n or 27; left in LastKey
void WaitForEsc();
void WaitButtonsReleased();
void PressAnyKey();
