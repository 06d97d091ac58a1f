// The help screen: a fixed reference of the commands drawn over the map area until
// Esc, after which the grid is drawn again.
#include "reports/Help.h"

#include <string>

#include "display/Grid.h"
#include "display/Layout.h"
#include "editing/MemoryBuffer.h"
#include "platform/Graphics.h"
#include "reports/MapCheck.h"
#include "ui/Input.h"
#include "ui/TextScreens.h"

namespace {

struct HelpText {
  int16_t column;
  int16_t row;
  int16_t colour;
  const char* text;
};

constexpr int16_t Heading = 14, Title = 10, Key = 15, Text = 11, Mark = 12;
// The description of F6 turns yellow once the buffer holds a level.
constexpr int16_t BufferColour = -1;

// In drawing order. The heading comes first and is drawn separately.
constexpr HelpText HelpTexts[] = {
    {3, 3, Title, "Commands"},
    {3, 4, 13, "[F1]"},
    {8, 4, Text, "Help (this screen)"},
    {3, 5, Key, "[F2]"},
    {8, 5, Text, "Save Map (W)"},
    {3, 6, Key, "[F3]"},
    {8, 6, Text, "Load Floor (R)"},
    {3, 7, Key, "[F4]"},
    {8, 7, Text, "Clear Map Objects"},
    {3, 8, Key, "[F5]"},
    {8, 8, Text, "Clear Map - Erase"},
    {3, 9, Key, "[F6]"},
    {8, 9, BufferColour, "Memorize Map (M)"},
    {34, 4, Key, "[F7]"},
    {39, 4, Text, "Exchange Map (E)"},
    {34, 5, Key, "[F8]"},
    {39, 5, Text, "Transfer Map (T)"},
    {34, 6, Key, "[F9]"},
    {33, 7, Key, "[F10]"},
    {33, 8, Key, "[F11]"},
    {39, 8, Text, "Quit - No Save"},
    {33, 9, Key, "[F12]"},
    {39, 9, Text, "Quit & Save (Q)"},
    {3, 11, Key, " [C]"},
    {8, 11, Text, "Check Your Map - Basic"},
    {35, 11, Key, "[L]"},
    {39, 11, Text, "Load New Map Defines"},
    {3, 12, Key, " [G]"},
    {8, 12, Text, "Goto Level from Legend"},
    {35, 12, Key, "[N]"},
    {39, 12, Text, "Name of Map"},
    {35, 14, Title, "Other Toggles"},
    {35, 15, Key, "[F]"},
    {39, 15, Text, "Floorcodes On/Off"},
    {35, 16, Key, "[A]"},
    {39, 16, Text, "All Objects"},
    {35, 17, Key, "[O]"},
    {39, 17, Text, "Objects On/Off"},
    {35, 18, Key, "[V]"},
    {39, 18, Text, "TILERIX Version"},
    {35, 20, Mark, " \xDB "},
    {39, 20, Text, "Buffer is Full"},
    {3, 14, Title, "Display ONLY Toggles"},
    {3, 15, Key, "[1]"},
    {8, 15, Text, "Level 1 Guards"},
    {3, 16, Key, "[2]"},
    {8, 16, Text, "Level 1 & 3 Guards"},
    {3, 17, Key, "[3]"},
    {8, 17, Text, "Level 3 Guards"},
    {3, 18, Key, "[4]"},
    {8, 18, Text, "Level 4 Guards"},
    {3, 19, Key, "[5]"},
    {8, 19, Text, "Level 1, 3 & 4 Guards"},
    {3, 20, Key, "[6]"},
    {8, 20, Text, "Bosses"},
    {3, 21, Key, "[7]"},
    {8, 21, Text, "All Guards"},
    {3, 22, Key, "[8]"},
    {8, 22, Text, "Treasure & One-ups"},
    {3, 23, Key, "[9]"},
    {8, 23, Text, "Food, First Aid, Ammo, Guns, One-ups"},
    {3, 25, Title, "Legend Options"},
    {3, 26, Key, "[Page Up]"},
    {14, 26, Text, "Next Level"},
    {30, 26, Key, "[Page Down]"},
    {43, 26, Text, "Previous Level"},
    {3, 27, Key, "[Arrow \x1E]"},
    {14, 27, Text, "Legend Up"},
    {30, 27, Key, "[Arrow \x1F]"},
    {43, 27, Text, "Legend Down"},
    {3, 28, Key, "[Arrow \x10]"},
    {14, 28, Text, "Legend Right"},
    {30, 28, Key, "[Arrow \x11]"},
    {43, 28, Text, "Legend Left"},
    {3, 29, Key, "[Home]"},
    {14, 29, Text, "Legend Home"},
    {30, 29, Key, "[End]"},
    {43, 29, Text, "Legend End"},
    {3, 30, Key, "[Insert]"},
    {14, 30, Text, "Legend Up 1"},
    {30, 30, Key, "[Delete]"},
    {43, 30, Text, "Legend Down 1"},
    {3, 31, Key, "[Space]"},
    {12, 31, Text, "Switch between Map and Object Modes"},
    {3, 33, Title, "Mouse Button Options"},
    {3, 34, Key, "[Shift]"},
    {12, 34, Text, "& Either Mouse Button Assigns the Mouse"},
    {12, 35, Text, "Button the Value of Map Item, Being"},
    {12, 36, Text, "Pointed At on the MAP"},
    {3, 37, Key, "[Ctrl]"},
    {12, 37, Text, "& Either Mouse Button - Display Item"},
    {12, 38, Text, "Clicked on Map Display Only"},
    {22, 43, Heading, "(Hit ESC to exit)"},
};

}  // namespace

void ShowHelpScreen() {
  SetFill(SolidFill, 0);
  Bar(MapReportArea.x1, MapReportArea.y1, MapReportArea.x2, MapReportArea.y2);
  TextAt(9, 1, Heading, std::string("****** VKT Tilerix Ver: ") + VersionText + " ******");
  for (const HelpText& t : HelpTexts) {
    const int16_t colour = t.colour == BufferColour ? (BufferFull ? 14 : 11) : t.colour;
    TextAt(t.column, t.row, colour, t.text);
  }
  WaitForEsc();
  RedrawGrid();
}
