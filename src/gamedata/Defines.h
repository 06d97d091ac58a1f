// The define files and the item tables: a drawing code and a name for every tile value
// of each plane, and the legend lists in define-file order.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

constexpr int MapValueCount = 251;     // map values 0..250
constexpr int ObjectValueCount = 401;  // object values 0..400
constexpr int DisplayCodeSize = 4;
constexpr int ItemNameSize = 30;

struct DefineEntry {
  std::string DisplayCode;  // at most 4 characters
  std::string ItemName;     // at most 30 characters
};

extern std::array<DefineEntry, MapValueCount> MapDefines;
extern std::array<DefineEntry, ObjectValueCount> ObjectDefines;
extern std::array<uint16_t, MapValueCount> MapLegendList;
extern std::array<uint16_t, ObjectValueCount> ObjectLegendList;
extern int16_t MapLegendCount;  // index of the last entry, -1 when empty
extern int16_t ObjectLegendCount;

// False, with nothing read, when either define file is missing.
bool LoadDefineFiles();
std::string HexWord(uint16_t value);
uint16_t ParseHex(const std::string& text);
uint16_t ParseHexUpper(const std::string& text);

// Safe lookups: values beyond a table give an empty code (nothing drawn) and the
// "unknown" name a default entry would have.
const std::string& MapCode(uint16_t value);
const std::string& ObjectCode(uint16_t value);
std::string MapItemName(uint16_t value);
std::string ObjectItemName(uint16_t value);

// The line reader behind LoadDefineFiles: the lines of a define file's bytes fill table
// and legend in file order, counting from legendCount. Lines whose value lies beyond
// the table, and lines beyond the legend's capacity, are ignored.
void ParseDefineText(const std::string& bytes, std::span<DefineEntry> table,
                     std::span<uint16_t> legend, int16_t& legendCount);
