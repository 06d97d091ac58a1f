// The two expanded planes of the level being edited.
// A TilePlane is 64x64 values stored column-major: cell (x, y) is element x*64 + y.
#pragma once
#include <array>
#include <cstdint>

constexpr int PlaneSide = 64;
constexpr int PlaneCells = PlaneSide * PlaneSide;
using TilePlane = std::array<uint16_t, PlaneCells>;

constexpr int CellIndex(int x, int y) {
  return x * PlaneSide + y;
}

extern TilePlane MapPlane;     // plane 0: walls, doors, floor codes
extern TilePlane ObjectPlane;  // plane 1: objects and actors
