// The editor's state before its first level, in one place for every caller.
#include "editing/StartState.h"

#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/DrawingTools.h"
#include "editing/History.h"
#include "editing/MemoryBuffer.h"
#include "gamedata/Levels.h"
#include "reports/Statistics.h"

void SetStartState() {
  ObjectsVisible = true;
  FloorCodesVisible = false;
  ShowLevel1Guards = ShowLevel3Guards = ShowLevel4Guards = false;
  ShowBosses = ShowTreasure = ShowSupplies = false;
  MapFilterValue = 0;
  ObjFilterValue = 0;
  BufferFull = false;
  BufferIndicator = false;
  LevelChangePending = false;
  LegendTop = 0;
  LegendNameOffset = 1;
  MapLegendTop = 0;
  ObjectLegendTop = 0;
  EditMode = EditModeKind::MAP;
  LeftMapValue = RightMapValue = LeftObjValue = RightObjValue = 0;
  FrameColour = 15;
  CurrentLevel = 1;
  StatisticsShown = true;
  CurrentTool = DrawingTool::Cell;
  ResetHistory();
}
