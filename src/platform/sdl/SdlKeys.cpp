// SDL key presses into DOS key bytes, with the scan codes of the enhanced BIOS services
// (modified function and cursor keys included).
#include "platform/sdl/SdlKeys.h"

#include "platform/KeyCodes.h"
#include "platform/Keyboard.h"

// The character that a letter or digit key carries on the US layout, by its position.
static char UsLayoutCharacter(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (code - SDL_SCANCODE_1));
  }
  return code == SDL_SCANCODE_0 ? '0' : '\0';
}

// Plain scan code of a cursor block key, or of a keypad key while Num Lock is off.
static uint8_t CursorKey(SDL_Scancode code, bool numLock) {
  switch (code) {
    case SDL_SCANCODE_HOME:
      return ScanHome;
    case SDL_SCANCODE_UP:
      return ScanUp;
    case SDL_SCANCODE_PAGEUP:
      return ScanPgUp;
    case SDL_SCANCODE_LEFT:
      return ScanLeft;
    case SDL_SCANCODE_RIGHT:
      return ScanRight;
    case SDL_SCANCODE_END:
      return ScanEnd;
    case SDL_SCANCODE_DOWN:
      return ScanDown;
    case SDL_SCANCODE_PAGEDOWN:
      return ScanPgDn;
    case SDL_SCANCODE_INSERT:
      return ScanIns;
    case SDL_SCANCODE_DELETE:
      return ScanDel;
    default:
      break;
  }
  if (numLock) return 0;  // keypad digits arrive as text
  switch (code) {
    case SDL_SCANCODE_KP_7:
      return ScanHome;
    case SDL_SCANCODE_KP_8:
      return ScanUp;
    case SDL_SCANCODE_KP_9:
      return ScanPgUp;
    case SDL_SCANCODE_KP_4:
      return ScanLeft;
    case SDL_SCANCODE_KP_6:
      return ScanRight;
    case SDL_SCANCODE_KP_1:
      return ScanEnd;
    case SDL_SCANCODE_KP_2:
      return ScanDown;
    case SDL_SCANCODE_KP_3:
      return ScanPgDn;
    case SDL_SCANCODE_KP_0:
      return ScanIns;
    case SDL_SCANCODE_KP_PERIOD:
      return ScanDel;
    default:
      return 0;
  }
}

DosKey TranslateKey(SDL_Scancode code, SDL_Keycode sym, uint16_t mod) {
  // AltGr (Mode, or Ctrl+Alt on some systems) types characters: no Alt or Ctrl combination.
  const bool mode = mod & KMOD_MODE;
  const KeyModifier kind =
      ActingModifier(mod & KMOD_SHIFT, (mod & KMOD_CTRL) && !mode, (mod & KMOD_ALT) && !mode);
  const bool ctrl = kind == KeyModifier::Ctrl, alt = kind == KeyModifier::Alt;

  bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  if (enter && (mod & KMOD_ALT)) return {KeyAction::ToggleFullScreen, 0};
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return {KeyAction::Extended, FunctionKeyScan(code - SDL_SCANCODE_F1 + 1, kind)};
  }
  if (uint8_t plain = CursorKey(code, mod & KMOD_NUM)) {
    return {KeyAction::Extended, CursorKeyScan(plain, kind)};
  }
  if (enter) return {KeyAction::Byte, static_cast<uint8_t>(ctrl ? 10 : 13)};
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
      return {KeyAction::Byte, 27};
    case SDL_SCANCODE_BACKSPACE:
      return {KeyAction::Byte, static_cast<uint8_t>(ctrl ? 127 : 8)};
    case SDL_SCANCODE_TAB:
      if (kind == KeyModifier::Shift) return {KeyAction::Extended, 0x0F};
      return {KeyAction::Byte, 9};
    default:
      break;
  }
  if ((ctrl || alt) && code == SDL_SCANCODE_SPACE) return {KeyAction::Byte, 32};
  if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
    return {KeyAction::Byte, CtrlLetterByte(static_cast<char>(sym))};
  }
  if (ctrl) return {KeyAction::Ignored, 0};
  if (alt) {
    if (uint8_t scan = AltKeyScan(UsLayoutCharacter(code))) return {KeyAction::Extended, scan};
    return {KeyAction::Ignored, 0};
  }
  return {KeyAction::Text, 0};
}
