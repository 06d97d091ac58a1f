// The keyboard translation of the SDL backend: SDL key presses into DOS key bytes, as
// the PC BIOS gives them. Text events go through TypedTextToCp437 (platform/CodePage437.h).
#pragma once
#include <SDL.h>

#include <cstdint>

// Text: the key has a character, which the text event that follows it brings.
// Byte / Extended: the key is one DOS byte / 0 then the scan code in code.
// ToggleFullScreen: Alt+Enter. Ignored: no DOS key (and no character either).
enum class KeyAction { Text, Byte, Extended, ToggleFullScreen, Ignored };
struct DosKey {
  KeyAction action;
  uint8_t code;
};

DosKey TranslateKey(SDL_Scancode code, SDL_Keycode sym, uint16_t mod);
