// SDL key presses into DOS key bytes, with the scan codes of the enhanced BIOS services
// (modified function and cursor keys included), and SDL text into code page 437.
#include "platform/sdl/SdlKeys.h"

#include "platform/Console.h"
#include "platform/Keyboard.h"

std::string TextToCp437(const char* utf8) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    uint32_t code = *p;
    int extra = 0;
    if (code >= 0xF8) {
      ++p;  // not a UTF-8 lead byte
      continue;
    } else if (code >= 0xF0) {
      code &= 0x07;
      extra = 3;
    } else if (code >= 0xE0) {
      code &= 0x0F;
      extra = 2;
    } else if (code >= 0xC0) {
      code &= 0x1F;
      extra = 1;
    } else if (code >= 0x80) {
      ++p;  // a stray continuation byte
      continue;
    }
    ++p;
    bool whole = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      code = (code << 6) | (*p & 0x3F);
      ++p;
    }
    if (!whole) continue;
    int byte = Cp437FromUnicode(code);
    if (code == 0x3B2) byte = 0xE1;  // beta shares its glyph with sharp s
    if (byte >= 32) out += static_cast<char>(byte);
  }
  return out;
}

enum ModifierKind { Plain, Shifted, Control, Alternate };

// The scan code that Alt gives a letter or digit key (by its position); 0 for others.
static uint8_t AltScanCode(SDL_Scancode code) {
  static const uint8_t Letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Letters[code - SDL_SCANCODE_A];
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return static_cast<uint8_t>(0x78 + (code - SDL_SCANCODE_1));  // Alt+1 .. Alt+0
  }
  return 0;
}

static uint8_t FunctionKeyScan(int number, ModifierKind kind) {
  if (number <= 10) {
    static const uint8_t Base[4] = {ScanF1, 0x54, 0x5E, 0x68};
    return static_cast<uint8_t>(Base[kind] + number - 1);
  }
  static const uint8_t F11[4] = {ScanF11, 0x87, 0x89, 0x8B};
  return static_cast<uint8_t>(F11[kind] + (number - 11));
}

// A cursor key (given by its plain scan code) under a modifier; Shift changes nothing.
static uint8_t CursorKeyScan(uint8_t plain, ModifierKind kind) {
  if (kind == Control) {
    switch (plain) {
      case ScanHome:
        return 0x77;
      case ScanUp:
        return 0x8D;
      case ScanPgUp:
        return 0x84;
      case ScanLeft:
        return 0x73;
      case ScanRight:
        return 0x74;
      case ScanEnd:
        return 0x75;
      case ScanDown:
        return 0x91;
      case ScanPgDn:
        return 0x76;
      case ScanIns:
        return 0x92;
      case ScanDel:
        return 0x93;
    }
  }
  if (kind == Alternate) return static_cast<uint8_t>(plain + 0x50);  // Alt+Home 0x97 ..
  return plain;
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
  bool alt = (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_MODE));
  bool ctrl = (mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_MODE));
  bool shift = mod & KMOD_SHIFT;
  ModifierKind kind = alt ? Alternate : ctrl ? Control : shift ? Shifted : Plain;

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
      if (kind == Shifted) return {KeyAction::Extended, 0x0F};
      return {KeyAction::Byte, 9};
    default:
      break;
  }
  if ((ctrl || alt) && code == SDL_SCANCODE_SPACE) return {KeyAction::Byte, 32};
  if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
    return {KeyAction::Byte, static_cast<uint8_t>(sym & 0x1F)};
  }
  if (ctrl) return {KeyAction::Ignored, 0};
  if (alt) {
    if (uint8_t scan = AltScanCode(code)) return {KeyAction::Extended, scan};
    return {KeyAction::Ignored, 0};
  }
  return {KeyAction::Text, 0};
}
