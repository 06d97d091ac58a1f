// Code page 437: the table of its characters' Unicode code points, shared by the console
// mirror on standard output, the session player's typed text and the window's text input.
#include "platform/CodePage437.h"

// Unicode code points of characters 1-31 (0 stands for the blank of character 0).
static const uint16_t LowGraphics[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
// Unicode code points of characters 128-255.
static const uint16_t HighCharacters[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Code points that the table gives another character's glyph.
struct SharedGlyph {
  uint32_t codePoint;
  uint8_t ch;
};
static const SharedGlyph SharedGlyphs[] = {{0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}};

uint32_t UnicodeOfCp437(uint8_t ch) {
  if (ch >= 128) return HighCharacters[ch - 128];
  if (ch < 32) return LowGraphics[ch];
  if (ch == 127) return 0x2302;
  return ch;
}

void AppendCp437AsUtf8(std::string& out, uint8_t ch) {
  uint32_t cp = UnicodeOfCp437(ch);
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int Cp437FromUnicode(uint32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<int>(codePoint);
  for (int ch = 1; ch < 256; ++ch) {
    if (ch >= 32 && ch < 127) continue;
    if (UnicodeOfCp437(static_cast<uint8_t>(ch)) == codePoint) return ch;
  }
  for (const SharedGlyph& shared : SharedGlyphs) {
    if (shared.codePoint == codePoint) return shared.ch;
  }
  return -1;
}

int Cp437KeyFromUnicode(uint32_t codePoint) {
  int ch = Cp437FromUnicode(codePoint);
  return ch < 32 ? -1 : ch;
}

bool TypedTextToCp437(const std::string& utf8, std::string& out) {
  bool whole = true;
  size_t i = 0;
  while (i < utf8.size()) {
    const uint8_t lead = static_cast<uint8_t>(utf8[i++]);
    uint32_t cp = lead;
    int extra = 0;
    if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0)) {
      whole = false;  // not a lead byte
      continue;
    } else if (lead >= 0xF0) {
      cp = lead & 0x07, extra = 3;
    } else if (lead >= 0xE0) {
      cp = lead & 0x0F, extra = 2;
    } else if (lead >= 0xC0) {
      cp = lead & 0x1F, extra = 1;
    }
    bool complete = true;
    for (int k = 0; k < extra; ++k) {
      // A byte that does not continue the sequence starts the next character.
      if (i >= utf8.size() || (static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[i++]) & 0x3F);
    }
    const int ch = complete ? Cp437KeyFromUnicode(cp) : -1;
    if (ch < 0) {
      whole = false;
      continue;
    }
    out += static_cast<char>(ch);
  }
  return whole;
}
