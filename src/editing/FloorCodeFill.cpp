// Automatic floor codes (Ctrl+F): every open cell without a code gets the code of its
// area. The game reads map values below 107 as solid (walls, and doors 90-101), 106 as
// an ambush spot on the floor and 107-143 as the floor of one of 37 areas, whose doors
// connect them; a cell of value 0 has no area at all, which the game cannot handle.
#include "editing/FloorCodeFill.h"

#include <array>
#include <string>
#include <vector>

#include "display/Grid.h"
#include "display/Legend.h"
#include "editing/History.h"
#include "reports/MapCheck.h"
#include "reports/Statistics.h"

bool SolidMapValue(uint16_t value) {
  return value >= 1 && value < AmbushTile;
}

static bool IsAreaCode(uint16_t value) {
  return value >= FirstAreaCode && value <= LastAreaCode;
}

// A cell that belongs to an area: not solid, and not one of the exempt cells, which the
// map check allows to stay empty and which therefore take no part.
static bool OpenCell(const TilePlane& map, int x, int y) {
  return !FloorCodeExempt(x, y) && !SolidMapValue(map[CellIndex(x, y)]);
}

struct Area {
  std::vector<int> cells;  // plane indexes
  std::array<int, AreaCodeCount> codeCounts{};
  int emptyCells = 0;
};

static Area GatherArea(const TilePlane& map, int startX, int startY, std::vector<bool>& seen) {
  Area area;
  std::vector<int> pending{CellIndex(startX, startY)};
  seen[pending.back()] = true;
  while (!pending.empty()) {
    const int index = pending.back();
    pending.pop_back();
    area.cells.push_back(index);
    const uint16_t value = map[index];
    if (value == 0) ++area.emptyCells;
    if (IsAreaCode(value)) ++area.codeCounts[value - FirstAreaCode];
    const int x = index / PlaneSide, y = index % PlaneSide;
    const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[0] >= PlaneSide || n[1] < 0 || n[1] >= PlaneSide) continue;
      const int nextIndex = CellIndex(n[0], n[1]);
      if (seen[nextIndex] || !OpenCell(map, n[0], n[1])) continue;
      seen[nextIndex] = true;
      pending.push_back(nextIndex);
    }
  }
  return area;
}

FloorCodeReport FillFloorCodes(TilePlane& map) {
  std::array<bool, AreaCodeCount> used{};
  for (uint16_t value : map) {
    if (IsAreaCode(value)) used[value - FirstAreaCode] = true;
  }
  std::vector<Area> areas;
  std::vector<bool> seen(PlaneCells, false);
  for (int x = 0; x < PlaneSide; ++x) {
    for (int y = 0; y < PlaneSide; ++y) {
      if (seen[CellIndex(x, y)] || !OpenCell(map, x, y)) continue;
      areas.push_back(GatherArea(map, x, y, seen));
    }
  }

  FloorCodeReport report;
  for (const Area& area : areas) {
    if (area.emptyCells == 0) continue;
    int best = -1;
    for (int k = 0; k < AreaCodeCount; ++k) {
      if (area.codeCounts[k] > 0 && (best < 0 || area.codeCounts[k] > area.codeCounts[best]))
        best = k;
    }
    if (best < 0) {
      for (int k = 0; k < AreaCodeCount && best < 0; ++k) {
        if (!used[k]) best = k;
      }
      if (best < 0) {
        ++report.AreasLeft;
        continue;
      }
      used[best] = true;
      ++report.NewCodes;
    }
    for (int index : area.cells) {
      if (map[index] != 0) continue;
      map[index] = static_cast<uint16_t>(FirstAreaCode + best);
      ++report.CellsCoded;
    }
  }
  return report;
}

void AutomaticFloorCodes() {
  if (EditMode == EditModeKind::LVL) return;
  BeginLevelChange();
  const FloorCodeReport report = FillFloorCodes(MapPlane);
  EndLevelChange(ChangeKind::FloorCodes);
  if (report.CellsCoded > 0) {
    RedrawGrid();
    ShowStatistics();
  }
  if (report.AreasLeft > 0) {
    ShowChangeMessage("No codes left: " + std::to_string(report.AreasLeft) + " areas");
  } else if (report.CellsCoded > 0) {
    ShowChangeMessage("Floor codes: " + std::to_string(report.CellsCoded) + " cells");
  } else {
    ShowChangeMessage("No cells lack floor codes");
  }
}
