// The scan code tables of the enhanced BIOS keyboard services for modified keys.
#include "platform/KeyCodes.h"

#include "platform/Keyboard.h"

KeyModifier ActingModifier(bool shift, bool ctrl, bool alt) {
  if (alt && !ctrl) return KeyModifier::Alt;
  if (ctrl && !alt) return KeyModifier::Ctrl;
  return shift ? KeyModifier::Shift : KeyModifier::None;
}

uint8_t FunctionKeyScan(int number, KeyModifier modifier) {
  const int kind = static_cast<int>(modifier);
  if (number <= 10) {
    static const uint8_t Base[4] = {ScanF1, 0x54, 0x5E, 0x68};
    return static_cast<uint8_t>(Base[kind] + number - 1);
  }
  static const uint8_t F11[4] = {ScanF11, 0x87, 0x89, 0x8B};
  return static_cast<uint8_t>(F11[kind] + (number - 11));
}

uint8_t CursorKeyScan(uint8_t plain, KeyModifier modifier) {
  if (modifier == KeyModifier::Ctrl) {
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
  if (modifier == KeyModifier::Alt) return static_cast<uint8_t>(plain + 0x50);  // Alt+Home 0x97
  return plain;
}

uint8_t CtrlLetterByte(char letter) {
  if (letter >= 'a' && letter <= 'z') return static_cast<uint8_t>(letter - 'a' + 1);
  if (letter >= 'A' && letter <= 'Z') return static_cast<uint8_t>(letter - 'A' + 1);
  return 0;
}

uint8_t AltKeyScan(char character) {
  static const uint8_t Letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (character >= 'a' && character <= 'z') return Letters[character - 'a'];
  if (character >= 'A' && character <= 'Z') return Letters[character - 'A'];
  if (character >= '1' && character <= '9') return static_cast<uint8_t>(0x78 + character - '1');
  if (character == '0') return 0x81;
  return 0;
}
