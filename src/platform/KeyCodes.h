// The key bytes that the PC BIOS gives a key held with Shift, Ctrl or Alt: function and
// cursor keys get their own scan codes, Ctrl with a letter gives bytes 1 to 26, Alt with
// a letter or a digit gives an extended key. The window and the session player both
// turn keys into bytes through these, so that they deliver the same bytes.
#pragma once
#include <cstdint>

// The modifier that acts on a key. Ctrl and Alt together type characters (AltGr), so
// then neither acts and Shift, if held, is what is left.
enum class KeyModifier { None, Shift, Ctrl, Alt };
KeyModifier ActingModifier(bool shift, bool ctrl, bool alt);

// Function key number (1 to 12) under the modifier: its scan code.
uint8_t FunctionKeyScan(int number, KeyModifier modifier);
// A cursor key, given by its plain scan code (ScanHome .. ScanDel), under the modifier;
// Shift changes nothing.
uint8_t CursorKeyScan(uint8_t plain, KeyModifier modifier);
// Ctrl with a letter, either case: 1 for A to 26 for Z; 0 for any other character.
uint8_t CtrlLetterByte(char letter);
// The scan code of the key that carries a letter (either case) or a digit on the US
// layout, as Alt with that key gives it: Alt+A 0x1E, Alt+1 0x78, Alt+0 0x81; 0 for any
// other character.
uint8_t AltKeyScan(char character);
