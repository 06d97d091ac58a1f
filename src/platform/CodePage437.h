// Code page 437, the character set of the screen, the fonts and the keyboard: each
// character's Unicode code point and back, and typed UTF-8 text into key bytes.
#pragma once
#include <cstdint>
#include <string>

// The Unicode code point that shows character ch (0 shows as a blank, 1-31 and 127 as
// their graphic symbols).
uint32_t UnicodeOfCp437(uint8_t ch);
// Appends one code page 437 character as UTF-8 (0 as a blank).
void AppendCp437AsUtf8(std::string& out, uint8_t ch);
// The code page 437 character of a Unicode code point, or -1 when it has none. A few
// code points that share a character's glyph give that character too (Greek beta the
// sharp s 225, Greek mu the micro sign 230, the ohm sign the Omega 234).
int Cp437FromUnicode(uint32_t codePoint);
// The key byte a typed character gives: its code page 437 character, or -1 when it has
// none or when that character is a control byte (1-31: Enter, Esc, Ctrl+letters).
int Cp437KeyFromUnicode(uint32_t codePoint);
// Typed UTF-8 text into key bytes, appended to out. A character without a key byte and a
// broken UTF-8 sequence are left out, and then the result is false.
bool TypedTextToCp437(const std::string& utf8, std::string& out);
