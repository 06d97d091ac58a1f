// The mouse driver: pointer visibility level, buttons and position in pixels of the
// 640x480 screen. The backend feeds button changes and moves as they come; the driver
// makes sure that a press, however quick its release, is seen by several reads.
#pragma once
#include <cstddef>
#include <cstdint>

// A press is returned by at least this many reads before its release is: the loops that
// look at a press one after another (the event loop, then the panel it hands the pointer
// to, then that panel's own loop) all see it, so a quick click, a tap, or a press that
// arrives together with a move still acts. Later events wait behind a held release.
constexpr uint32_t ReadsBeforeRelease = 3;

// 0 = visible; each hide lowers it, each show raises it but never above 0.
extern int PointerLevel;

// Backend side.
void MouseFeedMove(int x, int y);                // clamped to the screen
void MouseFeedButton(uint16_t mask, bool down);  // mask 1 left, 2 right, 4 middle
// Fed events no read has returned yet (a held release among them).
size_t MouseEventsPending();
// True when a read has taken in every fed event and the buttons now held have been
// returned by ReadsBeforeRelease reads: the editor has seen the latest change.
bool MouseInputSettled();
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
