// Test helpers for the input layer: keys queued for the prompts, empty input queues and
// a known pointer position.
#pragma once
#include <string>

#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"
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

// Reads every key still queued.
inline void DrainKeys() {
  while (KeyboardHit()) KeyboardRead();
}

// Every mouse button up, as of two reads.
inline void ReleaseButtons() {
  MouseFeedButton(7, false);
  ReadMouse();
  ReadMouse();
}

// Empties the fed mouse events (leaving every button up) and the key queue.
inline void DrainInput() {
  while (MouseEventsPending() > 0) ReadMouse();
  if (MouseDriverButtons() != 0) {
    MouseFeedButton(7, false);
    while (MouseEventsPending() > 0) ReadMouse();
  }
  KeyboardFlush();
}

// Empty queues, every button up, no shift key held and no close asked for.
inline void ClearInput() {
  KeyboardFlush();
  while (MouseEventsPending() > 0) ReadMouse();
  MouseFeedButton(7, false);
  while (MouseEventsPending() > 0) ReadMouse();
  KeyboardFlags1 = 0;
  KeyboardFlags2 = 0;
  CloseRequested = false;
}

// The pointer at (x, y) as of the next read, no button down.
inline void PointerAt(int x, int y) {
  MouseFeedMove(x, y);
  ReadMouse();
}
