// Cost of the screen redraws: the whole screen, the grid of a busy level and one bar
// over the whole screen, each beside a memset of the screen buffer (its limit: ratio
// within 50, 20 and 3).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Limits.h"

#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "gamedata/Defines.h"
#include "gamedata/Planes.h"
#include "platform/Graphics.h"

namespace {

// Every cell holds a wall or floor of its own shape and most hold an object, with floor
// codes and all display groups shown: the most a redraw can paint.
void MakeBusyLevel() {
  static const char Shapes[] = "0123456789abcdef";
  for (int v = 0; v < MapValueCount; ++v) {
    std::string code = "c9";
    code += Shapes[v % 16];
    code += 'W';
    MapDefines[v] = DefineEntry{code, "Map item " + std::to_string(v)};
    MapLegendList[v] = static_cast<uint16_t>(v);
  }
  for (int v = 0; v < ObjectValueCount; ++v) {
    std::string code = "e";
    code += static_cast<char>('0' + v % 8);
    code += Shapes[(v * 7) % 16];
    code += 'o';
    ObjectDefines[v] = DefineEntry{code, "Object item " + std::to_string(v)};
    ObjectLegendList[v] = static_cast<uint16_t>(v);
  }
  MapLegendCount = MapValueCount - 1;
  ObjectLegendCount = ObjectValueCount - 1;
  for (int i = 0; i < PlaneCells; ++i) {
    MapPlane[i] = static_cast<uint16_t>((i * 37) % MapValueCount);
    ObjectPlane[i] = i % 5 == 0 ? 0 : static_cast<uint16_t>((i * 53) % ObjectValueCount);
  }
  ObjectsVisible = true;
  FloorCodesVisible = true;
}

// The floor of any redraw: every byte of the screen written once.
void MemsetScreen() {
  static int colour = 0;
  std::memset(Screen, ++colour & 15, sizeof Screen);
  benchmark::ClobberMemory();
}

void BM_FullRedraw(benchmark::State& state) {
  MakeBusyLevel();
  for (auto _ : state) {
    FullRedraw(15);
    benchmark::DoNotOptimize(Screen[300][300]);
  }
  bench::CompareWithBaseline(
      state, [] { FullRedraw(15); }, MemsetScreen, 50);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_RedrawGrid(benchmark::State& state) {
  MakeBusyLevel();
  for (auto _ : state) {
    RedrawGrid();
    benchmark::DoNotOptimize(Screen[300][300]);
  }
  bench::CompareWithBaseline(state, RedrawGrid, MemsetScreen, 20);
}
BENCHMARK(BM_RedrawGrid)->Unit(benchmark::kMicrosecond);

void WholeScreenBar() {
  static int colour = 0;
  SetFill(SolidFill, ++colour & 15);  // a new colour every time, so every pixel changes
  Bar(0, 0, 639, 479);
  benchmark::ClobberMemory();
}

void BM_WholeScreenBar(benchmark::State& state) {
  for (auto _ : state) {
    WholeScreenBar();
    benchmark::DoNotOptimize(Screen[300][300]);
  }
  bench::CompareWithBaseline(state, WholeScreenBar, MemsetScreen, 3);
}
BENCHMARK(BM_WholeScreenBar)->Unit(benchmark::kMicrosecond);

}  // namespace
