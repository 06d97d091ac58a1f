// The legend panel and the edit modes: the item or level list, its scrolling and name
// shift, assigning items to the mouse buttons and picking levels.
// Owns EditMode, the legend positions and LegendRow.
#pragma once
#include <cstdint>

enum class EditModeKind { MAP, OBJ, LVL };

extern EditModeKind EditMode;
extern int16_t LegendTop;
extern int16_t MapLegendTop;
extern int16_t ObjectLegendTop;
extern int16_t LegendNameOffset;  // 1..20
extern int16_t LegendRow;
constexpr int LegendRows = 22;

void DrawLegend(EditModeKind mode, int16_t top);
void SetEditMode(EditModeKind mode);
void ToggleEditMode();
void ScrollLegendUp(bool page);
void ScrollLegendDown(bool page);
void ShiftLegendNames(int step);
void LegendPointing();
