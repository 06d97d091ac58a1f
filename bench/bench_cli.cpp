// The command-line programs' speed against the editor's reading of the same set: a
// 60-level .WL6 set of level-like maps (rooms with floor codes, doors, statics, guards,
// a start and an elevator), read as the editor reads it, checked as tilerix-check does
// and pictured as tilerix-render does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "Carmack.h"
#include "GameFiles.h"
#include "Limits.h"
#include "cli/CheckReport.h"
#include "cli/GameLimits.h"
#include "cli/GameSet.h"
#include "cli/MapPicture.h"
#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"

namespace fs = std::filesystem;

namespace {

// One level in file order (row by row): 4x4 rooms of 13x13 floor cells, each with its
// own floor code, walls between them with a door in each, and a scatter of objects.
FixtureLevel BenchLevel(int n) {
  std::mt19937 random(static_cast<unsigned>(n));
  std::vector<uint16_t> map(64 * 64, 1), objects(64 * 64, 0);
  auto at = [](int x, int y) { return y * 64 + x; };
  for (int ry = 0; ry < 4; ++ry)
    for (int rx = 0; rx < 4; ++rx) {
      const uint16_t area = static_cast<uint16_t>(108 + (ry * 4 + rx + n) % 36);
      for (int y = 1 + ry * 15; y < 14 + ry * 15; ++y)
        for (int x = 1 + rx * 15; x < 14 + rx * 15; ++x) map[at(x, y)] = area;
      if (rx < 3) map[at(14 + rx * 15, 7 + ry * 15)] = 90;  // east door, walls above and below
      if (ry < 3) map[at(7 + rx * 15, 14 + ry * 15)] = 91;  // south door
    }
  for (int i = 0; i < 300; ++i) {
    const int x = 1 + static_cast<int>(random() % 62), y = 1 + static_cast<int>(random() % 62);
    if (map[at(x, y)] < 108) continue;
    objects[at(x, y)] = static_cast<uint16_t>(i % 3 == 0 ? 108 + random() % 8 : 23 + random() % 48);
  }
  objects[at(3, 3)] = 19;
  map[at(0, 60)] = 21;  // the elevator switch west of the last room's floor
  map[at(1, 60)] = 108 + (12 + n) % 36;
  FixtureLevel level;
  level.planes = {StorePlane(map, true), StorePlane(objects, true), StorePlane({}, true)};
  level.name = "Bench " + std::to_string(n);
  return level;
}

// The set's directory, removed when the benchmarks end.
struct BenchDirectory {
  fs::path path;
  ~BenchDirectory() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(path, ec);
  }
};

// The set, written once, with the shipped .WL6 define files; the current directory
// becomes the set's and the editor's names are set.
const fs::path& BenchSet() {
  static const BenchDirectory dir{[] {
    const fs::path d =
        fs::temp_directory_path() / ("tilerix-bench-cli-" + std::to_string(getpid()));
    fs::create_directories(d);
    std::vector<FixtureLevel> levels;
    for (int n = 1; n <= 60; ++n) levels.push_back(BenchLevel(n));
    const FixtureFiles files = BuildGameFiles(levels, true, 100);
    WriteBytes((d / "MAPHEAD.WL6").string(), files.directory);
    WriteBytes((d / "GAMEMAPS.WL6").string(), files.data);
    for (const char* name : {"mapdata.wl6", "objdata.wl6"})
      fs::copy_file(fs::path(TILERIX_SOURCE_DIR) / "defines" / "wl6" / name, d / name,
                    fs::copy_options::overwrite_existing);
    bool defines = false;
    std::string error;
    if (!OpenGameSet(d.string(), true, defines, error)) std::abort();
    return d;
  }()};
  return dir.path;
}

bool ReadSet(bool write) {
  DosFile directory, data;
  OpenExistingFile(directory, LevelDirectoryName, write);
  OpenExistingFile(data, LevelDataName, write);
  int error = 0;
  const bool read = ReadLevelFiles(directory, data, error);
  CloseFile(data);
  CloseFile(directory);
  return read;
}

// The editor's reading of the set (ReadLevels' core, files opened for writing too).
void BM_EditorReadsSet60(benchmark::State& state) {
  BenchSet();
  for (auto _ : state)
    if (!ReadSet(true)) state.SkipWithError("read failed");
}
BENCHMARK(BM_EditorReadsSet60)->Unit(benchmark::kMicrosecond);

// The editor's reading and then taking up every level once (both planes expanded).
bool ReadAndExpandSet() {
  const bool read = ReadSet(true);
  for (int n = 1; n <= LevelCount; ++n) {
    UnpackPlane(LevelTable[n].Planes[0], MapPlane);
    UnpackPlane(LevelTable[n].Planes[1], ObjectPlane);
  }
  benchmark::DoNotOptimize(MapPlane.data());
  return read;
}

void BM_EditorReadsAndExpandsSet60(benchmark::State& state) {
  BenchSet();
  for (auto _ : state)
    if (!ReadAndExpandSet()) state.SkipWithError("read failed");
}
BENCHMARK(BM_EditorReadsAndExpandsSet60)->Unit(benchmark::kMicrosecond);

// tilerix-check's work: read the set, expand and check every level, word the report.
bool CheckSet() {
  const bool read = ReadSet(false);
  std::string text;
  for (int n = 1; n <= LevelCount; ++n) {
    TilePlane map, objects;
    UnpackPlane(LevelTable[n].Planes[0], map);
    UnpackPlane(LevelTable[n].Planes[1], objects);
    CheckedLevel level{n, LevelNameText(n), 64, 64,
                       CheckGameLimits(map, objects, 64, 64, false, true)};
    text += LevelLines("GAMEMAPS.WL6", level, false);
  }
  benchmark::DoNotOptimize(text.data());
  return read;
}

// Against the editor's reading and taking up of the same set in the same run: the
// checking on top may take at most as long again.
void BM_CheckSet60(benchmark::State& state) {
  BenchSet();
  for (auto _ : state)
    if (!CheckSet()) state.SkipWithError("read failed");
  bench::CompareWithBaseline(state, CheckSet, ReadAndExpandSet, 2);
}
BENCHMARK(BM_CheckSet60)->Unit(benchmark::kMicrosecond);

// tilerix-render's work: read the set, draw every level's grid and write its PNG file.
void BM_RenderSet60(benchmark::State& state) {
  BenchSet();
  const fs::path out =
      BenchSet().parent_path() / ("tilerix-bench-pictures-" + std::to_string(getpid()));
  fs::create_directories(out);
  StartPictureScreen();
  for (auto _ : state) {
    if (!ReadSet(false)) state.SkipWithError("read failed");
    for (int n = 1; n <= LevelCount; ++n) {
      DrawLevel(n, true, false, false);
      std::string error;
      if (!WritePng((out / LevelPictureName(n, "Bench")).string(), GridPicture(), error))
        state.SkipWithError(error.c_str());
    }
  }
  fs::remove_all(out);
}
BENCHMARK(BM_RenderSet60)->Unit(benchmark::kMillisecond);

}  // namespace
