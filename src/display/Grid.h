// The map grid and the display filters: which cells and layers are drawn.
// Owns the DisplayFilter flags and the single-item filter values.
#pragma once
#include <cstdint>

extern bool ObjectsVisible;
extern bool FloorCodesVisible;
extern bool ShowLevel1Guards;
extern bool ShowLevel3Guards;
extern bool ShowLevel4Guards;
extern bool ShowBosses;
extern bool ShowTreasure;
extern bool ShowSupplies;
extern int16_t MapFilterValue;  // single-item filter on the map plane; 0 = none
extern int16_t ObjFilterValue;  // on the object plane

bool IsFloorCode(uint16_t mapValue);  // low 8 bits 106..143
bool AnyDisplayGroup();
// True when the object value is in the value set of at least one group that is on.
bool InSelectedGroups(uint16_t objectValue);
bool SingleItemDisplayActive();

void RedrawGrid();
void SelectDisplayGroup(int n);  // 1..9
void ShowAllObjects();
void ToggleObjects();
void ToggleFloorCodes();
void UpdateFilterPanels();
