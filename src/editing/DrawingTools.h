// The drawing tools the mouse paints with over the grid, chosen with Ctrl+D, and the
// cells each tool touches: a line between two pointer readings, a rectangle or its
// border, and a 4-connected area of one value. Owns CurrentTool.
#pragma once
#include <cstdint>
#include <vector>

#include "gamedata/Planes.h"

enum class DrawingTool : uint8_t { Cell, Freehand, Rectangle, Frame, Fill };

extern DrawingTool CurrentTool;  // Cell at start-up

const char* DrawingToolName(DrawingTool tool);
// Ctrl+D: Cell, Freehand, Rectangle, Frame, Fill, then Cell again; shows the name.
void NextDrawingTool();
// The tool's name right of "F1 = Help" in the statistics panel; with Cell the strip
// stays black, as the panel always had it.
void DrawToolName();

struct GridCell {
  int X = 0;
  int Y = 0;
  bool operator==(const GridCell&) const = default;
};

// The cell under a screen pixel; outside the map the column or row lies outside 0..63.
GridCell CellAtPixel(int x, int y);
// The same, moved onto the nearest cell of the map.
GridCell ClampedCellAtPixel(int x, int y);
bool CellOnMap(GridCell cell);

// The cells of a line from one cell to another, both included, each a king's step from
// the one before, so that the line has no gap; cells off the map are included too.
std::vector<GridCell> LineCells(GridCell from, GridCell to);
// The cells of the rectangle with corners a and b (any two opposite corners), or only
// those of its border.
std::vector<GridCell> BoxCells(GridCell a, GridCell b, bool borderOnly);
// The cells 4-connected to start that hold start's value in plane, start included.
std::vector<GridCell> AreaCells(const TilePlane& plane, GridCell start);
