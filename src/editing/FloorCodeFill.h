// Automatic floor codes (Ctrl+F): every open cell without a code gets the code of its
// area, the areas being the 4-connected regions of the floor between walls and doors.
#pragma once
#include <cstdint>

#include "gamedata/Planes.h"

// The game's area codes: 37 of them, the map values 107 to 143. 106 marks an ambush
// spot, a floor cell that takes its area from a neighbour.
constexpr uint16_t FirstAreaCode = 107;
constexpr uint16_t LastAreaCode = 143;
constexpr int AreaCodeCount = LastAreaCode - FirstAreaCode + 1;
constexpr uint16_t AmbushTile = 106;

struct FloorCodeReport {
  int CellsCoded = 0;  // cells that were 0 and now hold a code
  int NewCodes = 0;    // areas without a code that were given one
  int AreasLeft = 0;   // areas without a code left so, for want of unused codes
};

// Map values 1 to 105 (below the game's first floor value 107, the ambush mark aside)
// are solid: walls and doors. They bound the areas and are never changed.
bool SolidMapValue(uint16_t value);

// Gives every 0 cell outside the map check's exempt cells the code of its area: the area's
// most frequent code (the lowest of equals), or for an area without one the lowest code no
// cell of the plane holds, while such codes last. Areas are taken in the order of their
// first cell in the plane. Ambush marks, codes and every other value stay as they are.
FloorCodeReport FillFloorCodes(TilePlane& map);

// Ctrl+F on the current level, as one undo step; nothing in LVL mode.
void AutomaticFloorCodes();
