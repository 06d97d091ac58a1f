// Game data speed: expanding and packing one plane in both layouts, and reading a
// 60-level set from disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/LevelWriter.h"
#include "gamedata/Levels.h"

namespace {

// A plane shaped like a level: walls around rooms, floor codes, a scatter of objects.
TilePlane LevelLikePlane(unsigned seed) {
  std::mt19937 random(seed);
  TilePlane plane;
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y) {
      uint16_t value = 0x6C + (x / 16 + y / 16) % 4;  // floor codes by room
      if (x % 16 == 0 || y % 16 == 0 || x == 63 || y == 63) value = 1 + (x + y) % 3;
      if (random() % 23 == 0) value = 20 + random() % 40;
      plane[CellIndex(x, y)] = value;
    }
  }
  return plane;
}

GameVersionKind VersionOf(const benchmark::State& state) {
  return state.range(0) ? GameVersionKind::V11 : GameVersionKind::V10;
}

void BM_UnpackPlane(benchmark::State& state) {
  GameVersion = VersionOf(state);
  PlaneBlock block;
  PackPlane(LevelLikePlane(1), block);
  TilePlane plane;
  for (auto _ : state) {
    UnpackPlane(block, plane);
    benchmark::DoNotOptimize(plane.data());
  }
  state.SetBytesProcessed(state.iterations() * ExpandedPlaneBytes);
}
BENCHMARK(BM_UnpackPlane)->ArgName("carmack")->Arg(0)->Arg(1);

void BM_PackPlane(benchmark::State& state) {
  GameVersion = VersionOf(state);
  const TilePlane plane = LevelLikePlane(2);
  for (auto _ : state) {
    PlaneBlock block;
    PackPlane(plane, block);
    benchmark::DoNotOptimize(block.Data.data());
  }
  state.SetBytesProcessed(state.iterations() * ExpandedPlaneBytes);
}
BENCHMARK(BM_PackPlane)->ArgName("carmack")->Arg(0)->Arg(1);

// Reads the 60 levels of a set written once into a temporary directory.
void BM_ReadLevels60(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tilerix-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  GameVersion = GameVersionKind::V11;
  LevelCount = 60;
  LevelDirectoryName = "maphead.wl6";
  LevelDataName = "gamemaps.wl6";
  for (int n = 1; n <= LevelCount; ++n) {
    for (int p = 0; p < 3; ++p) PackPlane(LevelLikePlane(n * 3 + p), LevelTable[n].Planes[p]);
    LevelTable[n].Width = LevelTable[n].Height = 64;
    LevelTable[n].Name = "Level " + std::to_string(n);
  }
  WriteLevels();
  for (auto _ : state) {
    DosFile directory, data;
    OpenExistingFile(directory, LevelDirectoryName, true);
    OpenExistingFile(data, LevelDataName, true);
    int error = 0;
    if (!ReadLevelFiles(directory, data, error)) state.SkipWithError("read failed");
    CloseFile(data);
    CloseFile(directory);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(LevelDataName)));
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadLevels60)->Unit(benchmark::kMicrosecond);

}  // namespace
