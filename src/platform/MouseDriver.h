// The mouse driver: pointer visibility level, buttons and position in pixels of the
// 640x480 screen. The backend feeds button changes and moves; the driver makes sure a
// press and release that arrive between two reads are both seen, one read each.
#pragma once
#include <cstddef>
#include <cstdint>

// 0 = visible; each hide lowers it, each show raises it but never above 0.
extern int PointerLevel;

// Backend side.
void MouseFeedMove(int x, int y);                // clamped to the screen
void MouseFeedButton(uint16_t mask, bool down);  // mask 1 left, 2 right, 4 middle
// Fed events no read has returned yet.
size_t MouseEventsPending();
// Buttons held as of the latest read, and the number of reads so far.
uint16_t MouseDriverButtons();
uint32_t MouseDriverReads();

// Editor side.
void MouseDriverReset(bool& present, uint16_t& buttonCount);
void MouseDriverShow();
void MouseDriverHide();
void MouseDriverRead(uint16_t& buttons, int16_t& x, int16_t& y);

// Last position returned by MouseDriverRead (for drawing the pointer).
extern int16_t MousePointerX, MousePointerY;
