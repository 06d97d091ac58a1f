// Fuzzes the level reader on arbitrary file pairs: the first input byte chooses the
// layout and the level count, the next two the size of the level directory file, the
// rest is split into the two files, written to a temporary directory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "platform/Files.h"

static std::string TempDirectory() {
  static std::string path;
  if (path.empty()) {
    char name[] = "/tmp/fuzz-levels-XXXXXX";
    path = mkdtemp(name);
  }
  return path;
}

static void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) __builtin_trap();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  GameVersion = data[0] & 0x80 ? GameVersionKind::V11 : GameVersionKind::V10;
  LevelCount = static_cast<int16_t>(data[0] % 60 + 1);
  size_t directorySize = data[1] | data[2] << 8;
  data += 3;
  size -= 3;
  if (directorySize > size) directorySize = size;
  const std::string dir = TempDirectory();
  WriteFile(dir + "/maphead", data, directorySize);
  WriteFile(dir + "/gamemaps", data + directorySize, size - directorySize);
  DosFile directory, levels;
  if (OpenExistingFile(directory, dir + "/maphead", false) != 0) __builtin_trap();
  if (OpenExistingFile(levels, dir + "/gamemaps", false) != 0) __builtin_trap();
  int error = 0;
  const bool read = ReadLevelFiles(directory, levels, error);
  CloseFile(levels);
  CloseFile(directory);
  if (!read && error != 100 && error != 203) __builtin_trap();
  if (read) {
    TilePlane plane;
    for (int n = 1; n <= LevelCount; ++n) {
      for (int p = 0; p < 3; ++p) {
        const PlaneBlock& block = LevelTable[n].Planes[p];
        if (block.Data.size() != block.Length) __builtin_trap();
      }
      UnpackPlane(LevelTable[n].Planes[0], plane);
      UnpackPlane(LevelTable[n].Planes[1], plane);
    }
  }
  return 0;
}
