// The memory buffer, one level's two planes kept for the whole run, and the commands
// that memorize, exchange, transfer and clear levels.
// Owns MemoryBuffer, BufferFull and BufferIndicator.
#include "editing/MemoryBuffer.h"

#include <utility>

#include "display/Grid.h"
#include "display/Layout.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/History.h"
#include "platform/Graphics.h"
#include "reports/Statistics.h"
#include "ui/Input.h"

LevelPlanes MemoryBuffer;
bool BufferFull = false;
bool BufferIndicator = false;

void MemorizeLevel() {
  BufferFull = true;
  MemoryBuffer.Map = MapPlane;
  MemoryBuffer.Objects = ObjectPlane;
  BufferIndicator = true;
  DrawStatusBar(FrameColour);
  ShowStatistics();
}

void ExchangeLevel() {
  if (BufferFull) {
    BeginLevelChange();
    std::swap(ObjectPlane, MemoryBuffer.Objects);
    std::swap(MapPlane, MemoryBuffer.Map);
    EndLevelChange(ChangeKind::Exchange);
    BufferIndicator = true;
    RedrawGrid();
  }
  DrawStatusBar(FrameColour);
  ShowStatistics();
}

void TransferLevel() {
  if (BufferFull) {
    BeginLevelChange();
    ObjectPlane = MemoryBuffer.Objects;
    MapPlane = MemoryBuffer.Map;
    EndLevelChange(ChangeKind::Transfer);
    BufferIndicator = false;
    RedrawGrid();
  }
  DrawStatusBar(FrameColour);
  ShowStatistics();
}

static void ClearPromptArea() {
  SetFill(SolidFill, 0);
  Bar(PromptArea.x1, PromptArea.y1, PromptArea.x2, PromptArea.y2);
}

// Shows question on the status line; true when it was answered with Y or y.
static bool AskClearQuestion(const char* question) {
  ClearPromptArea();
  SetColour(13);
  OutTextXY(PromptArea.x1, PromptArea.y1, question);
  const uint8_t answer = WaitYesNoEsc();
  return answer == 'Y' || answer == 'y';
}

void ClearObjects() {
  if (AskClearQuestion("Clear Map Objects [Y/N/ESC]:")) {
    HidePointer();
    BeginLevelChange();
    ObjectPlane.fill(0);
    EndLevelChange(ChangeKind::ClearObjects);
    RedrawGrid();
    ShowStatistics();
    ShowPointer();
  }
  ClearPromptArea();
  ShowStatistics();
}

// A Y in OBJ or LVL mode changes nothing: the wipe fills the map plane, which is
// only edited in MAP mode.
void ClearFloor() {
  if (AskClearQuestion("Clear Floor [Y/N/ESC]:") && EditMode == EditModeKind::MAP) {
    BeginLevelChange();
    FillLevel(LeftMapValue);
    EndLevelChange(ChangeKind::ClearFloor);
  }
  ClearPromptArea();
  ShowStatistics();
}

void FillLevel(uint16_t value) {
  HidePointer();
  MapPlane.fill(value);
  ObjectPlane.fill(0);
  for (int i = 0; i < PlaneSide; ++i) {
    MapPlane[CellIndex(i, 0)] = 1;
    MapPlane[CellIndex(i, PlaneSide - 1)] = 1;
    MapPlane[CellIndex(0, i)] = 1;
    MapPlane[CellIndex(PlaneSide - 1, i)] = 1;
  }
  RedrawGrid();
  ShowStatistics();
  ShowPointer();
}
