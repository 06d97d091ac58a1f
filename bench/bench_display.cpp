// Cost of the screen redraws: the whole screen and the grid of a busy level, beside one
// bar over the whole screen buffer.
#include <benchmark/benchmark.h>

#include <string>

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

void BM_FullRedraw(benchmark::State& state) {
  MakeBusyLevel();
  for (auto _ : state) {
    FullRedraw(15);
    benchmark::DoNotOptimize(Screen[300][300]);
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_RedrawGrid(benchmark::State& state) {
  MakeBusyLevel();
  for (auto _ : state) {
    RedrawGrid();
    benchmark::DoNotOptimize(Screen[300][300]);
  }
}
BENCHMARK(BM_RedrawGrid)->Unit(benchmark::kMicrosecond);

void BM_WholeScreenBar(benchmark::State& state) {
  int colour = 0;
  for (auto _ : state) {
    SetFill(SolidFill, colour);
    colour = (colour + 1) & 15;  // a new colour every time, so every pixel changes
    Bar(0, 0, 639, 479);
    benchmark::DoNotOptimize(Screen[300][300]);
  }
}
BENCHMARK(BM_WholeScreenBar)->Unit(benchmark::kMicrosecond);

}  // namespace
