// Editing cells with the mouse: painting, picking with Shift, the single-item filter
// with Ctrl, the object placement rule and the item line.
// Owns the ButtonValues and LastShownCell.
#pragma once
#include <cstdint>

extern uint16_t LeftMapValue;
extern uint16_t RightMapValue;
extern uint16_t LeftObjValue;
extern uint16_t RightObjValue;

struct CellPosition {
  int16_t X = 0;
  int16_t Y = 0;
};
extern CellPosition LastShownCell;

void TrackMapArea();
void EditCell();
// May the object plane at (x, y) take an object painted with LeftObjValue?
bool ObjectPlacementRule(int x, int y);
