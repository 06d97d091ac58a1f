// The regions of the fixed 640x480 screen by name: the frame boxes, the map area, the
// legend rows, the status-row boxes the pointer can click, the name row, the lower
// right panel and the strips of the bottom line. Rectangles have inclusive corners.
#pragma once
#include <cstdint>

#include "display/Glyphs.h"
#include "ui/Input.h"

struct ScreenRect {
  int16_t x1, y1, x2, y2;
};

inline bool PointerIn(const ScreenRect& r, int16_t x, int16_t y) {
  return PointInRect(r.x1, r.y1, r.x2, r.y2, x, y);
}

constexpr ScreenRect WholeScreen{0, 0, 639, 479};

// The boxes drawn in the frame colour, and their black insides.
constexpr ScreenRect MapBox{0, 0, 458, 458}, MapBoxInside{2, 2, 456, 456};
constexpr ScreenRect LegendBox{463, 0, 639, 312}, LegendBoxInside{465, 2, 637, 310};
constexpr ScreenRect StatusRow1Box{463, 312, 639, 331}, StatusRow1Inside{465, 314, 637, 329};
constexpr ScreenRect StatusRow2Box{463, 331, 639, 350}, StatusRow2Inside{465, 333, 637, 348};
constexpr ScreenRect NameRowBox{463, 350, 639, 369}, NameRowInside{465, 352, 637, 367};
constexpr ScreenRect LowerRightPanel{465, 371, 637, 479};
// What the statistics clear: the lower right panel with the gap beside and above it.
constexpr ScreenRect StatisticsArea{459, 370, 639, 479};
// The help screen and the map check report fill the map box from the cell origin on.
constexpr ScreenRect MapReportArea{GridLeft, GridTop, 456, 456};

// The 64x64 cells, from the cell origin (GridLeft, GridTop) in steps of CellSize.
constexpr ScreenRect MapArea{GridLeft, GridTop, GridLeft + 64 * CellSize - 1,
                             GridTop + 64 * CellSize - 1};

// Where the pointer acts: the legend rows and the boxes of the two status rows.
constexpr ScreenRect LegendArea{467, 4, 634, 307};
constexpr ScreenRect ModeBox{514, 312, 548, 331};
constexpr ScreenRect UpBox{549, 312, 573, 331};
constexpr ScreenRect DownBox{575, 312, 637, 331};
constexpr int ToggleBoxCount = 12;  // F A O 1-9, left to right
constexpr ScreenRect ToggleBox(int k) {
  return {static_cast<int16_t>(467 + 12 * k), 333, static_cast<int16_t>(476 + 12 * k), 348};
}

// The bottom line: the two mouse-button lines at the left, then the message area.
constexpr ScreenRect StatusLine{0, 460, 462, 479};
constexpr ScreenRect MessageArea{252, 460, 461, 479};
// The item names under the pointer stop short of the message area's right edge.
constexpr ScreenRect ItemLines{252, 460, 458, 479};
// Where a prompt asks its question: from x 180 to the end of the message area.
constexpr ScreenRect PromptArea{180, 460, 461, 479};
constexpr ScreenRect MousePositionLine{468, 470, 639, 479};
