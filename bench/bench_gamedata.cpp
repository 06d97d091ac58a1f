// Game data speed: expanding and packing one plane in both layouts, reading a 60-level
// set from disk; and, on the released sets of the game data folder, UnpackPlane beside a
// plain decoder that works the way the game's own does, and reading the set beside
// reading its two files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Limits.h"
#include "platform/Files.h"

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

// The game's way of expanding a stored plane: the Carmack codes into a buffer of words,
// then the RLEW runs from it (past its size word) in file order, row by row, each in a
// plain loop that trusts the data.
void GameCarmackExpand(const uint8_t* source, uint16_t* dest, unsigned length) {
  const uint16_t* start = dest;
  unsigned words = length / 2;
  while (words > 0) {
    const uint16_t code = static_cast<uint16_t>(source[0] | source[1] << 8);
    source += 2;
    const unsigned count = code & 0xFF;
    const unsigned tag = code >> 8;
    if (tag == 0xA7 || tag == 0xA8) {
      if (count == 0) {
        *dest++ = static_cast<uint16_t>(code | *source++);
        --words;
        continue;
      }
      const uint16_t* from;
      if (tag == 0xA7) {
        from = dest - *source++;
      } else {
        from = start + (source[0] | source[1] << 8);
        source += 2;
      }
      words -= count;
      for (unsigned i = 0; i < count; ++i) *dest++ = *from++;
    } else {
      *dest++ = code;
      --words;
    }
  }
}

void GameRlewExpand(const uint16_t* source, uint16_t* dest, unsigned length) {
  const uint16_t* end = dest + length / 2;
  do {
    uint16_t value = *source++;
    if (value != 0xABCD) {
      *dest++ = value;
    } else {
      const unsigned count = *source++;
      value = *source++;
      for (unsigned i = 0; i < count; ++i) *dest++ = value;
    }
  } while (dest < end);
}

// A stored plane of the 1.1 layout into 4096 values in file order, as the game does it.
void GameUnpack(const PlaneBlock& block, uint16_t* rowMajor) {
  static uint16_t buffer[0x8000 + 64];
  const unsigned expanded = block.Data[0] | block.Data[1] << 8;
  GameCarmackExpand(block.Data.data() + 2, buffer, expanded);
  GameRlewExpand(buffer + 1, rowMajor, 8192);
}

// Planes 0 and 1 of every level of the released sets (copied to a temporary directory
// and read there); empty when the folder is absent.
std::vector<PlaneBlock> RealPlanes() {
  std::vector<PlaneBlock> planes;
  const std::filesystem::path root = TILERIX_GAMEDATA_DIR;
  if (!std::filesystem::is_directory(root)) return planes;
  const std::filesystem::path previous = std::filesystem::current_path();
  for (const auto& set : std::filesystem::directory_iterator(root)) {
    if (!set.is_directory()) continue;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tilerix-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& file : std::filesystem::directory_iterator(set.path())) {
      std::filesystem::copy_file(file.path(), dir / file.path().filename());
      std::filesystem::permissions(
          dir / file.path().filename(),
          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    std::filesystem::current_path(dir);
    if (FindGameFiles() && GameVersion == GameVersionKind::V11) {
      DosFile directory, data;
      int error = 0;
      if (OpenExistingFile(directory, LevelDirectoryName, true) == 0 &&
          OpenExistingFile(data, LevelDataName, true) == 0 &&
          ReadLevelFiles(directory, data, error)) {
        for (int n = 1; n <= LevelCount; ++n) {
          planes.push_back(LevelTable[n].Planes[0]);
          planes.push_back(LevelTable[n].Planes[1]);
        }
      }
      CloseFile(data);
      CloseFile(directory);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  return planes;
}

// UnpackPlane on every real plane, beside the game's two plain passes (which leave the
// values row by row, without the turn into the editor's column-major plane). The ratio
// is baseline over UnpackPlane's time: it must reach 1.5.
void BM_UnpackRealPlanes(benchmark::State& state) {
  const std::vector<PlaneBlock> planes = RealPlanes();
  if (planes.empty()) {
    state.SkipWithError("no released sets in " TILERIX_GAMEDATA_DIR);
    return;
  }
  GameVersion = GameVersionKind::V11;
  TilePlane plane;
  static uint16_t rowMajor[PlaneCells];
  for (const PlaneBlock& block : planes) {  // the two give the same planes
    UnpackPlane(block, plane);
    GameUnpack(block, rowMajor);
    for (int k = 0; k < PlaneCells; ++k) {
      if (plane[CellIndex(k % PlaneSide, k / PlaneSide)] != rowMajor[k]) {
        state.SkipWithError("UnpackPlane and the game's decoder disagree");
        return;
      }
    }
  }
  auto ours = [&] {
    for (const PlaneBlock& block : planes) UnpackPlane(block, plane);
    benchmark::DoNotOptimize(plane.data());
  };
  auto game = [&] {
    for (const PlaneBlock& block : planes) GameUnpack(block, rowMajor);
    benchmark::DoNotOptimize(rowMajor);
  };
  for (auto _ : state) ours();
  const double oursSeconds = bench::SecondsPerCall(ours);
  const double gameSeconds = bench::SecondsPerCall(game);
  state.counters["planes"] = static_cast<double>(planes.size());
  state.counters["us"] = oursSeconds * 1e6;
  state.counters["baseline_us"] = gameSeconds * 1e6;
  state.counters["speedup"] = gameSeconds / oursSeconds;
  state.counters["limit"] = 1.5;
}
BENCHMARK(BM_UnpackRealPlanes)->Unit(benchmark::kMicrosecond);

// ReadLevelFiles on each released set, beside reading its two files whole.
void BM_ReadRealSets(benchmark::State& state) {
  const std::filesystem::path root = TILERIX_GAMEDATA_DIR;
  if (!std::filesystem::is_directory(root)) {
    state.SkipWithError("no released sets in " TILERIX_GAMEDATA_DIR);
    return;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tilerix-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::vector<std::filesystem::path> sets;
  for (const auto& set : std::filesystem::directory_iterator(root)) {
    if (!set.is_directory()) continue;
    const std::filesystem::path copy = dir / set.path().filename();
    std::filesystem::create_directories(copy);
    for (const auto& file : std::filesystem::directory_iterator(set.path())) {
      std::filesystem::copy_file(file.path(), copy / file.path().filename());
      std::filesystem::permissions(
          copy / file.path().filename(),
          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    sets.push_back(copy);
  }
  // The game files of each set as detection names them.
  std::vector<std::pair<std::string, std::string>> names;
  std::vector<GameVersionKind> versions;
  std::vector<int> counts;
  for (const auto& set : sets) {
    std::filesystem::current_path(set);
    FindGameFiles();
    names.emplace_back((set / LevelDirectoryName).string(), (set / LevelDataName).string());
    versions.push_back(GameVersion);
    counts.push_back(LevelCount);
  }
  std::filesystem::current_path(previous);
  auto ours = [&] {
    for (size_t i = 0; i < names.size(); ++i) {
      GameVersion = versions[i];
      LevelCount = counts[i];
      DosFile directory, data;
      int error = 0;
      OpenExistingFile(directory, names[i].first, true);
      OpenExistingFile(data, names[i].second, true);
      ReadLevelFiles(directory, data, error);
      CloseFile(data);
      CloseFile(directory);
    }
  };
  auto raw = [&] {
    for (const auto& [directory, data] : names) {
      std::string bytes;
      ReadWholeFile(directory, bytes);
      ReadWholeFile(data, bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  };
  for (auto _ : state) ours();
  bench::CompareWithBaseline(state, ours, raw, 1.2);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadRealSets)->Unit(benchmark::kMicrosecond);

}  // namespace
