// The editor's start-up state for tests.
#include "EditorState.h"

#include "InputQueues.h"
#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/MemoryBuffer.h"
#include "editing/StartState.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "platform/Graphics.h"
#include "platform/MouseDriver.h"
#include "reports/Statistics.h"
#include "ui/Input.h"

void ResetEditorState() {
  ClearInput();
  PointerLevel = 0;  // shown once
  PrevPointerX = PrevPointerY = 0;
  LastKey = 0;
  ExtendedKey = false;
  ClearScreen();

  SetStartState();  // what start-up sets before the first level

  // Nothing edited or shown yet.
  LegendRow = 0;
  LastShownCell = CellPosition{};
  MapPlane.fill(0);
  ObjectPlane.fill(0);
  MemoryBuffer.Map.fill(0);
  MemoryBuffer.Objects.fill(0);

  // No game read.
  for (auto& d : MapDefines) d = DefineEntry{"0000", ""};
  for (auto& d : ObjectDefines) d = DefineEntry{"0000", ""};
  MapLegendList.fill(0);
  ObjectLegendList.fill(0);
  MapLegendCount = ObjectLegendCount = -1;
  SpearFlag = SpearDemoFlag = false;
  LevelCount = 10;
  for (auto& level : LevelTable) level.Name.clear();
}
