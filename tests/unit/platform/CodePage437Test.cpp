// The code page 437 table: characters to code points and back, and typed text to key
// bytes as both the window and the session player take it.
#include "platform/CodePage437.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage437, EveryCharacterComesBackFromItsCodePoint) {
  for (int ch = 1; ch < 256; ++ch) {
    EXPECT_EQ(Cp437FromUnicode(UnicodeOfCp437(static_cast<uint8_t>(ch))), ch) << ch;
  }
  EXPECT_EQ(UnicodeOfCp437(0), 0x20u);  // shown as a blank
}

TEST(CodePage437, CodePointsGiveTheirCharacters) {
  struct Case {
    uint32_t codePoint;
    int ch;
  };
  const Case cases[] = {
      {'A', 'A'},     {'~', '~'},     {0x00E9, 0x82},  // e acute
      {0x00DF, 0xE1}, {0x03B2, 0xE1},                  // sharp s, and beta with its glyph
      {0x00B5, 0xE6}, {0x03BC, 0xE6},                  // micro sign, Greek mu
      {0x03A9, 0xEA}, {0x2126, 0xEA},                  // Omega, ohm sign
      {0x2591, 0xB0}, {0x00A0, 0xFF}, {0x263A, 0x01}, {0x2302, 0x7F},
      {0x20AC, -1},   {0x1F600, -1},  {0x0000, -1},   {0x000D, -1},  // euro, emoji, controls
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437FromUnicode(c.codePoint), c.ch) << c.codePoint;
}

TEST(CodePage437, TypedTextBecomesKeyBytes) {
  struct Case {
    const char* utf8;
    const char* bytes;
    bool whole;
  };
  const Case cases[] = {
      {"aZ 9~", "aZ 9~", true},
      {"\xC3\xA9\xC3\x9F\xC2\xA3\xE2\x96\x91", "\x82\xE1\x9C\xB0", true},  // é ß £ ░
      {"\xCE\xB2", "\xE1", true},                                          // β
      {"\xE2\x8C\x82", "\x7F", true},                                      // ⌂
      {"\xE2\x82\xAC"
       "a\xF0\x9F\x98\x80",
       "a", false},                             // € and an emoji have no character
      {"\xE2\x98\xBA\xE2\x99\xAA", "", false},  // ☺ ♪ are characters 1 and 13: not keys
      {"x\ty\r", "xy", false},                  // control characters
      {"\x80"
       "b\xC3"
       "c",
       "bc", false},              // a stray continuation byte, a lead byte cut short
      {"d\xE2\x96", "d", false},  // cut off at the end
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(TypedTextToCp437(c.utf8, out), c.whole) << c.utf8;
    EXPECT_EQ(out, c.bytes) << c.utf8;
  }
}

TEST(CodePage437, CharactersWrittenAsUtf8) {
  std::string out;
  for (uint8_t ch : {uint8_t{'A'}, uint8_t{0}, uint8_t{0x82}, uint8_t{0xB0}, uint8_t{0x01}}) {
    AppendCp437AsUtf8(out, ch);
  }
  EXPECT_EQ(out, "A \xC3\xA9\xE2\x96\x91\xE2\x98\xBA");
}

}  // namespace
