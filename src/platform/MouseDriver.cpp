// The mouse driver: pointer visibility level, and the queue of fed moves and button
// changes that reads take in order, holding a release back until its press has been
// returned by ReadsBeforeRelease reads.
// Owns PointerLevel, MousePointerX/Y and the driver's button and position state.
#include "platform/MouseDriver.h"

#include <algorithm>
#include <deque>

#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/Idle.h"

int PointerLevel = -1;
int16_t MousePointerX = 0, MousePointerY = 0;

struct MouseEvent {
  bool move;
  int x, y;       // a move
  uint16_t mask;  // a button change
  bool down;
};

static std::deque<MouseEvent> events;
static uint16_t buttons = 0;
static uint32_t reads = 0;
static uint32_t readsDown[16] = {};  // reads that returned each button held since its press
static int pointerX = ScreenWidth / 2, pointerY = ScreenHeight / 2;

void MouseFeedMove(int x, int y) {
  x = std::clamp(x, 0, ScreenWidth - 1);
  y = std::clamp(y, 0, ScreenHeight - 1);
  events.push_back(MouseEvent{true, x, y, 0, false});
}

void MouseFeedButton(uint16_t mask, bool down) {
  events.push_back(MouseEvent{false, 0, 0, mask, down});
}

size_t MouseEventsPending() {
  return events.size();
}
uint16_t MouseDriverButtons() {
  return buttons;
}
uint32_t MouseDriverReads() {
  return reads;
}

static bool ReleaseHeld(uint16_t released) {
  for (int bit = 0; bit < 16; ++bit) {
    if ((released >> bit & 1) && readsDown[bit] < ReadsBeforeRelease) return true;
  }
  return false;
}

bool MouseInputSettled() {
  return events.empty() && !ReleaseHeld(buttons);
}

void MouseDriverReset(bool& present, uint16_t& buttonCount) {
  present = true;
  buttonCount = 3;
  PointerLevel = -1;
}

void MouseDriverShow() {
  if (PointerLevel < 0) ++PointerLevel;
}

void MouseDriverHide() {
  --PointerLevel;
}

void MouseDriverRead(uint16_t& buttonsOut, int16_t& x, int16_t& y) {
  BackendPoll(PollKind::Mouse);
  uint16_t changed = 0;
  bool pressed = false;
  while (!events.empty()) {
    const MouseEvent& event = events.front();
    // A move after a press waits for the next read, so that a press is seen where it
    // was made even when the pointer moved on before the editor polled (a drag).
    if (event.move && pressed) break;
    if (event.move) {
      pointerX = event.x;
      pointerY = event.y;
    } else {
      uint16_t next = event.down ? (buttons | event.mask) : (buttons & ~event.mask);
      uint16_t delta = next ^ buttons;
      // A button that already changed in this read keeps its state until the next one,
      // and a release waits until its press has been seen often enough.
      if (delta & changed) break;
      if (ReleaseHeld(delta & buttons)) break;
      changed |= delta;
      for (int bit = 0; bit < 16; ++bit) {
        if (delta & next & (1 << bit)) readsDown[bit] = 0;
      }
      if (next & delta) pressed = true;
      buttons = next;
    }
    events.pop_front();
    PollInputTaken();
  }
  ++reads;
  for (int bit = 0; bit < 16; ++bit) {
    if ((buttons >> bit & 1) && readsDown[bit] < ReadsBeforeRelease) ++readsDown[bit];
  }
  buttonsOut = buttons;
  MousePointerX = static_cast<int16_t>(pointerX);
  MousePointerY = static_cast<int16_t>(pointerY);
  x = MousePointerX;
  y = MousePointerY;
}
