// Test helpers for the input layer: empty input queues and a known pointer position.
#pragma once
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"
#include "ui/Input.h"

inline void ClearInput() {
  KeyboardFlush();
  while (MouseEventsPending() > 0) ReadMouse();
  MouseFeedButton(7, false);
  ReadMouse();
  KeyboardFlags1 = 0;
  KeyboardFlags2 = 0;
  CloseRequested = false;
}

// The pointer at (x, y) as of the next read, no button down.
inline void PointerAt(int x, int y) {
  MouseFeedMove(x, y);
  ReadMouse();
}
