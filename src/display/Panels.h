// The fixed screen layout: frame boxes, status rows, name row, button lines,
// message area, mouse position line, and the order of a full redraw.
// Owns FrameColour.
#pragma once
#include <cstdint>

extern int FrameColour;  // 15 normally, 14 after the level list, 13 in the single-item display

void DrawFrame(int frameColour);
void DrawStatusBar(int frameColour);
void DrawLevelName();
void DrawButtonLines();
void ShowLegendItemNumber(int index);
void ShowVersionLine();
void ShowMouseMapXY(int x, int y);
void FullRedraw(int frameColour);
