// The keyboard translation of the SDL backend: SDL key presses into DOS key bytes (as
// the PC BIOS gives them) and SDL text (UTF-8) into code page 437 characters.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// Text: the key has a character, which the text event that follows it brings.
// Byte / Extended: the key is one DOS byte / 0 then the scan code in code.
// ToggleFullScreen: Alt+Enter. Ignored: no DOS key (and no character either).
enum class KeyAction { Text, Byte, Extended, ToggleFullScreen, Ignored };
struct DosKey {
  KeyAction action;
  uint8_t code;
};

DosKey TranslateKey(SDL_Scancode code, SDL_Keycode sym, uint16_t mod);
// The code page 437 characters of UTF-8 text; characters without one, control
// characters and broken sequences are left out.
std::string TextToCp437(const char* utf8);
