// The drawing tools the mouse paints with over the grid, chosen with Ctrl+D, and the
// cells each tool touches. Painting itself (the placement rule, the cell redraw) is
// cell editing's; this module only says which cells.
// Owns CurrentTool.
#include "editing/DrawingTools.h"

#include <algorithm>
#include <cstdlib>

#include "display/Glyphs.h"
#include "platform/Graphics.h"

DrawingTool CurrentTool = DrawingTool::Cell;

const char* DrawingToolName(DrawingTool tool) {
  switch (tool) {
    case DrawingTool::Cell:
      return "Cell";
    case DrawingTool::Freehand:
      return "Freehand";
    case DrawingTool::Rectangle:
      return "Rectangle";
    case DrawingTool::Frame:
      return "Frame";
    case DrawingTool::Fill:
      return "Fill";
  }
  return "";
}

void NextDrawingTool() {
  switch (CurrentTool) {
    case DrawingTool::Cell:
      CurrentTool = DrawingTool::Freehand;
      break;
    case DrawingTool::Freehand:
      CurrentTool = DrawingTool::Rectangle;
      break;
    case DrawingTool::Rectangle:
      CurrentTool = DrawingTool::Frame;
      break;
    case DrawingTool::Frame:
      CurrentTool = DrawingTool::Fill;
      break;
    case DrawingTool::Fill:
      CurrentTool = DrawingTool::Cell;
      break;
  }
  DrawToolName();
}

// Right of "F1 = Help" (x 468-539) on the statistics panel's last line, two blanks on.
constexpr int ToolNameX = 556, ToolNameY = 458, ToolNameRight = 637;

void DrawToolName() {
  SetFill(SolidFill, 0);
  Bar(ToolNameX, ToolNameY, ToolNameRight, ToolNameY + 7);
  if (CurrentTool == DrawingTool::Cell) return;
  SetColour(14);
  OutTextXY(ToolNameX, ToolNameY, DrawingToolName(CurrentTool));
  SetColour(15);
}

// Division rounding down, so that pixels left of or above the grid give -1.
static int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

GridCell CellAtPixel(int x, int y) {
  return {FloorDiv(x - GridLeft, CellSize), FloorDiv(y - GridTop, CellSize)};
}

GridCell ClampedCellAtPixel(int x, int y) {
  GridCell cell = CellAtPixel(x, y);
  cell.X = std::clamp(cell.X, 0, PlaneSide - 1);
  cell.Y = std::clamp(cell.Y, 0, PlaneSide - 1);
  return cell;
}

bool CellOnMap(GridCell cell) {
  return cell.X >= 0 && cell.X < PlaneSide && cell.Y >= 0 && cell.Y < PlaneSide;
}

std::vector<GridCell> LineCells(GridCell from, GridCell to) {
  std::vector<GridCell> cells;
  const int dx = std::abs(to.X - from.X), dy = -std::abs(to.Y - from.Y);
  const int sx = from.X < to.X ? 1 : -1, sy = from.Y < to.Y ? 1 : -1;
  int error = dx + dy;
  GridCell cell = from;
  for (;;) {
    cells.push_back(cell);
    if (cell == to) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      cell.X += sx;
    }
    if (twice <= dx) {
      error += dx;
      cell.Y += sy;
    }
  }
  return cells;
}

std::vector<GridCell> BoxCells(GridCell a, GridCell b, bool borderOnly) {
  const int x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
  const int y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
  std::vector<GridCell> cells;
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) {
      if (borderOnly && x != x1 && x != x2 && y != y1 && y != y2) continue;
      cells.push_back({x, y});
    }
  }
  return cells;
}

std::vector<GridCell> AreaCells(const TilePlane& plane, GridCell start) {
  std::vector<GridCell> cells;
  if (!CellOnMap(start)) return cells;
  const uint16_t value = plane[CellIndex(start.X, start.Y)];
  std::vector<bool> seen(PlaneCells, false);
  std::vector<GridCell> pending{start};
  seen[CellIndex(start.X, start.Y)] = true;
  while (!pending.empty()) {
    const GridCell cell = pending.back();
    pending.pop_back();
    cells.push_back(cell);
    const GridCell next[4] = {
        {cell.X - 1, cell.Y}, {cell.X + 1, cell.Y}, {cell.X, cell.Y - 1}, {cell.X, cell.Y + 1}};
    for (const GridCell& n : next) {
      if (!CellOnMap(n)) continue;
      const int index = CellIndex(n.X, n.Y);
      if (seen[index] || plane[index] != value) continue;
      seen[index] = true;
      pending.push_back(n);
    }
  }
  return cells;
}
