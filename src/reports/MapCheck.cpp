// The map check report: the level against the engine's limits and the things a
// finished level needs, shown over the map area until Esc. Also TextAt, text placed
// on a grid of 7x10-pixel character cells.
#include "reports/MapCheck.h"

#include "display/Grid.h"
#include "display/Layout.h"
#include "platform/Graphics.h"
#include "ui/Input.h"
#include "ui/TextScreens.h"

void TextAt(int16_t column, int16_t row, int16_t colour, const std::string& text) {
  SetColour(colour);
  OutTextXY(7 * column + 6, 10 * row + 6, std::string_view(text).substr(0, 255));
}

void MapCheck() {
  SetFill(SolidFill, 0);
  Bar(MapReportArea.x1, MapReportArea.y1, MapReportArea.x2, MapReportArea.y2);
  TextAt(9, 1, 14, std::string("****** VKT Tilerix Ver: ") + VersionText + " ******");
  const MapCheckResults r = CheckLevel(MapPlane, ObjectPlane);
  TextAt(22, 3, 10, "Map Check Report");

  for (const MapCheckRow& row : MapCheckRows(r)) {
    TextAt(3, row.Row, 11, row.Label);
    TextAt(25, row.Row, row.Pass ? 10 : 12, row.Text);
  }

  TextAt(3, 15, 7, "This is just a basic check of your map.  Your map");
  if (r.Passed()) {
    TextAt(3, 16, 10, "PASSED");
    TextAt(10, 16, 7, ".  That just means that your map has a start");
    TextAt(3, 17, 7, "point, end point, and has not broken the engine");
    TextAt(3, 18, 7, "limits.");
  } else {
    TextAt(3, 16, 12, "FAILED");
    TextAt(10, 16, 7, ". You have more work to do.  Check those items");
    TextAt(3, 17, 7, "failed in the list above.");
  }
  TextAt(22, 25, 14, "(Hit ESC to exit)");
  WaitForEsc();
  RedrawGrid();
}
