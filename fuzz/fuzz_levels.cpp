// Fuzzes the level reader on arbitrary file pairs: the first input byte chooses the
// layout and the level count, the next two the size of the level directory file, the
// rest is split into the two files, read from memory.
#include <cstddef>
#include <cstdint>

#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  GameVersion = data[0] & 0x80 ? GameVersionKind::V11 : GameVersionKind::V10;
  LevelCount = static_cast<int16_t>(data[0] % 60 + 1);
  size_t directorySize = data[1] | data[2] << 8;
  data += 3;
  size -= 3;
  if (directorySize > size) directorySize = size;
  DosFile directory, levels;
  if (OpenMemoryFile(directory, data, directorySize) != 0) __builtin_trap();
  if (OpenMemoryFile(levels, data + directorySize, size - directorySize) != 0) __builtin_trap();
  int error = 0;
  const bool read = ReadLevelFiles(directory, levels, error);
  CloseFile(levels);
  CloseFile(directory);
  if (!read && error != 100 && error != 203) __builtin_trap();
  if (read) {
    // Every level read unpacks. The levels the directory names no offset for all hold
    // the same empty planes: the first of them is unpacked, the others compared with it.
    TilePlane plane;
    const LevelRecord* firstAbsent = nullptr;
    for (int n = 1; n <= LevelCount; ++n) {
      const LevelRecord& level = LevelTable[n];
      for (int p = 0; p < 3; ++p) {
        const PlaneBlock& block = level.Planes[p];
        if (block.Data.size() != block.Length) __builtin_trap();
      }
      const uint8_t* entry = data + 2 + 4 * (n - 1);
      const uint32_t offset = static_cast<uint32_t>(entry[0] | entry[1] << 8 | entry[2] << 16) |
                              static_cast<uint32_t>(entry[3]) << 24;
      if (offset == AbsentLevelOffset || offset == AbsentLevelOffsetAllBits) {
        if (firstAbsent != nullptr) {
          for (int p = 0; p < 3; ++p) {
            if (level.Planes[p].Data != firstAbsent->Planes[p].Data) __builtin_trap();
          }
          continue;
        }
        firstAbsent = &level;
      }
      UnpackPlane(level.Planes[0], plane);
      UnpackPlane(level.Planes[1], plane);
    }
  }
  return 0;
}
