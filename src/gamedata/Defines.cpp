// The define files and the item tables: reads the map and object define files into the
// drawing codes, item names and legend lists, and the hexadecimal text helpers.
#include "gamedata/Defines.h"

#include "gamedata/Detection.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

std::array<DefineEntry, MapValueCount> MapDefines;
std::array<DefineEntry, ObjectValueCount> ObjectDefines;
std::array<uint16_t, MapValueCount> MapLegendList{};
std::array<uint16_t, ObjectValueCount> ObjectLegendList{};
int16_t MapLegendCount = -1;
int16_t ObjectLegendCount = -1;

constexpr char CarriageReturn = 13;
constexpr char LineFeed = 10;
constexpr char EndOfText = 26;  // Ctrl-Z
constexpr size_t ValueColumn = 0;
constexpr size_t CodeColumn = 5;
constexpr size_t NameColumn = 10;

std::string HexWord(uint16_t value) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i) {
    text[i] = Digits[value & 0xF];
    value >>= 4;
  }
  return text;
}

uint16_t ParseHex(const std::string& text) {
  uint16_t value = 0;
  for (char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    value = static_cast<uint16_t>(value * 16 + digit);
  }
  return value;
}

uint16_t ParseHexUpper(const std::string& text) {
  uint16_t value = 0;
  for (char c : text) {
    const int code = static_cast<unsigned char>(c);
    int digit = code - 87;
    if (code >= '0' && code <= '9')
      digit = code - 48;
    else if (code >= 'A' && code <= 'Z')
      digit = code - 55;
    value = static_cast<uint16_t>(value * 16 + digit);
  }
  return value;
}

static std::string Field(const std::string& line, size_t column, size_t width) {
  return column < line.size() ? line.substr(column, width) : std::string();
}

// A line ends at a carriage return (with an optional line feed behind it), at Ctrl-Z
// or at the end of the bytes; Ctrl-Z ends the whole text. A line feed alone ends a line
// too, so that a define file saved by a Unix editor reads line by line, not as one.
void ParseDefineText(const std::string& bytes, std::span<DefineEntry> table,
                     std::span<uint16_t> legend, int16_t& legendCount) {
  size_t pos = 0;
  while (pos < bytes.size() && bytes[pos] != EndOfText) {
    const size_t start = pos;
    while (pos < bytes.size() && bytes[pos] != CarriageReturn && bytes[pos] != LineFeed &&
           bytes[pos] != EndOfText)
      ++pos;
    const std::string line = bytes.substr(start, pos - start);
    if (pos < bytes.size() && bytes[pos] == CarriageReturn) {
      ++pos;
      if (pos < bytes.size() && bytes[pos] == LineFeed) ++pos;
    } else if (pos < bytes.size() && bytes[pos] == LineFeed) {
      ++pos;
    }
    const uint16_t value = ParseHex(Field(line, ValueColumn, 4));
    if (value >= table.size() || legendCount + 1 >= static_cast<int>(legend.size())) continue;
    table[value].DisplayCode = Field(line, CodeColumn, DisplayCodeSize);
    table[value].ItemName = Field(line, NameColumn, ItemNameSize);
    legend[++legendCount] = value;
  }
}

static void FillDefaults(std::span<DefineEntry> table, std::span<uint16_t> legend) {
  for (size_t v = 0; v < table.size(); ++v) {
    table[v].ItemName = "unknown " + HexWord(static_cast<uint16_t>(v));
    table[v].DisplayCode = "f010";
    legend[v] = 0;
  }
}

static void LoadDefineFile(const std::string& name, std::span<DefineEntry> table,
                           std::span<uint16_t> legend, int16_t& legendCount) {
  std::string bytes;
  const int error = ReadWholeFile(name, bytes);
  if (error != 0) RuntimeError(error, "LoadDefineFiles");
  legendCount = -1;
  ParseDefineText(bytes, table, legend, legendCount);
}

bool LoadDefineFiles() {
  if (!FileExists(MapDefineName) || !FileExists(ObjectDefineName)) return false;
  FillDefaults(MapDefines, MapLegendList);
  FillDefaults(ObjectDefines, ObjectLegendList);
  ConsoleWriteLine("Initializing MapData....");
  LoadDefineFile(MapDefineName, MapDefines, MapLegendList, MapLegendCount);
  ConsoleWriteLine("Initializing ObjData....");
  LoadDefineFile(ObjectDefineName, ObjectDefines, ObjectLegendList, ObjectLegendCount);
  return true;
}

const std::string& MapCode(uint16_t value) {
  static const std::string none;
  return value < MapValueCount ? MapDefines[value].DisplayCode : none;
}

const std::string& ObjectCode(uint16_t value) {
  static const std::string none;
  return value < ObjectValueCount ? ObjectDefines[value].DisplayCode : none;
}

std::string MapItemName(uint16_t value) {
  return value < MapValueCount ? MapDefines[value].ItemName : "unknown " + HexWord(value);
}

std::string ObjectItemName(uint16_t value) {
  return value < ObjectValueCount ? ObjectDefines[value].ItemName : "unknown " + HexWord(value);
}
