// The keyboard as the editor sees it: a queue of DOS key bytes (a character code, or
// 0 followed by a scan code) and the two BIOS shift-flag bytes. Backends fill both.
#pragma once
#include <cstddef>
#include <cstdint>

// Scan codes of the keys without a character.
constexpr uint8_t ScanF1 = 0x3B, ScanF2 = 0x3C, ScanF3 = 0x3D, ScanF4 = 0x3E, ScanF5 = 0x3F,
                  ScanF6 = 0x40, ScanF7 = 0x41, ScanF8 = 0x42, ScanF9 = 0x43, ScanF10 = 0x44,
                  ScanF11 = 0x85, ScanF12 = 0x86, ScanHome = 0x47, ScanUp = 0x48, ScanPgUp = 0x49,
                  ScanLeft = 0x4B, ScanRight = 0x4D, ScanEnd = 0x4F, ScanDown = 0x50,
                  ScanPgDn = 0x51, ScanIns = 0x52, ScanDel = 0x53;

// BIOS shift-flag bytes. First: 0x01 right shift, 0x02 left shift, 0x04 ctrl, 0x08 alt.
// Second: keys held down: 0x80 insert, 0x40 caps lock, 0x20 num lock, 0x10 scroll lock.
extern uint8_t KeyboardFlags1;
extern uint8_t KeyboardFlags2;

// Backend side: append one byte / one extended key (0, scan) to the queue.
void KeyboardPushByte(uint8_t byte);
void KeyboardPushExtended(uint8_t scan);
// Bytes waiting in the queue, and emptying it (backends and tests).
size_t KeyboardQueued();
void KeyboardFlush();

// Editor side. KeyboardHit never blocks; KeyboardRead waits until a byte is there.
bool KeyboardHit();
uint8_t KeyboardRead();
// Shift flags as of now (polls the backend first).
void KeyboardReadFlags(uint8_t& first, uint8_t& second);

// The window was asked to close; the editor acts on it where quitting is possible.
extern bool CloseRequested;
