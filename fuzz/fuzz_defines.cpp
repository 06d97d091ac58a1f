// Fuzzes the define-file line reader on arbitrary bytes, with the real table sizes and
// a legend that the input may overfill.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/Defines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  int16_t count = -1;
  ParseDefineText(bytes, MapDefines, MapLegendList, count);
  if (count < -1 || count >= MapValueCount) __builtin_trap();
  count = -1;
  ParseDefineText(bytes, ObjectDefines, ObjectLegendList, count);
  if (count < -1 || count >= ObjectValueCount) __builtin_trap();
  for (const DefineEntry& e : MapDefines) {
    if (e.DisplayCode.size() > DisplayCodeSize || e.ItemName.size() > ItemNameSize) {
      __builtin_trap();
    }
  }
  return 0;
}
