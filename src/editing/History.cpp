// Undo and redo: for each level, the steps that changed it, kept for the whole session
// across level changes. A change is found by comparing the level with the state marked
// before it, so every command records its step the same way.
// Owns the level histories and the change being recorded.
#include "editing/History.h"

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "display/Grid.h"
#include "display/Layout.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "gamedata/Codecs.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "platform/Graphics.h"
#include "reports/Statistics.h"

// How a step holds its change:
// Cells: for every changed cell 6 bytes, little-endian words: the cell (the plane in bit
//   12, the plane index below it), the old value, the new value;
// Planes: the two packed planes of the state that is not in force (before the change
//   while it is done, after it while it is undone): length word and bytes, map first;
// Name: the level name that is not in force.
// Planes and Name steps trade their content with the level on every undo and redo.
enum class StepForm : uint8_t { Cells, Planes, Name };

struct HistoryStep {
  ChangeKind Kind = ChangeKind::Paint;
  StepForm Form = StepForm::Cells;
  std::vector<uint8_t> Data;
};

struct LevelHistory {
  std::deque<HistoryStep> Steps;
  size_t Done = 0;   // Steps[0 .. Done-1] are in force; the rest can be redone
  size_t Bytes = 0;  // what the steps take, their records and their data
};

static std::array<LevelHistory, MaxLevels + 1> Histories;

// The state marked by BeginLevelChange.
static bool changeOpen = false;
static int16_t changeLevel = 0;
static TilePlane mapBefore{}, objectsBefore{};
static std::string nameBefore;

const char* ChangeName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::Paint:
      return "paint";
    case ChangeKind::Stroke:
      return "freehand stroke";
    case ChangeKind::Rectangle:
      return "rectangle";
    case ChangeKind::Frame:
      return "frame";
    case ChangeKind::Fill:
      return "fill";
    case ChangeKind::ClearObjects:
      return "clear objects";
    case ChangeKind::ClearFloor:
      return "clear floor";
    case ChangeKind::Exchange:
      return "exchange";
    case ChangeKind::Transfer:
      return "transfer";
    case ChangeKind::FloorCodes:
      return "floor codes";
    case ChangeKind::Rename:
      return "rename";
  }
  return "change";
}

static bool LevelInRange(int level) {
  return level >= 1 && level <= MaxLevels;
}

static size_t StepBytes(const HistoryStep& step) {
  return sizeof(HistoryStep) + step.Data.capacity();
}

void ResetHistory() {
  for (LevelHistory& history : Histories) history = LevelHistory{};
  changeOpen = false;
}

void BeginLevelChange() {
  if (!LevelInRange(CurrentLevel)) return;
  changeOpen = true;
  changeLevel = CurrentLevel;
  mapBefore = MapPlane;
  objectsBefore = ObjectPlane;
  nameBefore = LevelTable[CurrentLevel].Name;
}

static void PutWord(std::vector<uint8_t>& data, uint16_t word) {
  data.push_back(static_cast<uint8_t>(word & 0xFF));
  data.push_back(static_cast<uint8_t>(word >> 8));
}

static uint16_t GetWord(const std::vector<uint8_t>& data, size_t at) {
  return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

static std::vector<uint8_t> PackedPair(const TilePlane& map, const TilePlane& objects) {
  std::vector<uint8_t> data;
  for (const TilePlane* plane : {&map, &objects}) {
    PlaneBlock block;
    PackPlane(*plane, block);
    PutWord(data, block.Length);
    data.insert(data.end(), block.Data.begin(), block.Data.end());
  }
  return data;
}

static void UnpackPair(const std::vector<uint8_t>& data, TilePlane& map, TilePlane& objects) {
  size_t at = 0;
  for (TilePlane* plane : {&map, &objects}) {
    PlaneBlock block;
    block.Length = GetWord(data, at);
    block.Data.assign(data.begin() + static_cast<long>(at) + 2,
                      data.begin() + static_cast<long>(at) + 2 + block.Length);
    at += 2 + block.Length;
    UnpackPlane(block, *plane);
  }
}

static std::vector<uint8_t> ChangedCells(const TilePlane& map, const TilePlane& objects) {
  std::vector<uint8_t> data;
  const TilePlane* before[2] = {&mapBefore, &objectsBefore};
  const TilePlane* after[2] = {&map, &objects};
  for (int plane = 0; plane < 2; ++plane) {
    for (int i = 0; i < PlaneCells; ++i) {
      const uint16_t oldValue = (*before[plane])[i], newValue = (*after[plane])[i];
      if (oldValue == newValue) continue;
      PutWord(data, static_cast<uint16_t>(plane << 12 | i));
      PutWord(data, oldValue);
      PutWord(data, newValue);
    }
  }
  return data;
}

// Adds a step to the level's history after dropping what could have been redone, then
// drops the oldest steps while the history holds more than it keeps.
static void AddStep(LevelHistory& history, HistoryStep step) {
  while (history.Steps.size() > history.Done) {
    history.Bytes -= StepBytes(history.Steps.back());
    history.Steps.pop_back();
  }
  step.Data.shrink_to_fit();
  history.Bytes += StepBytes(step);
  history.Steps.push_back(std::move(step));
  history.Done = history.Steps.size();
  while (history.Steps.size() > HistoryStepsKept && history.Bytes > HistoryBytesKept) {
    history.Bytes -= StepBytes(history.Steps.front());
    history.Steps.pop_front();
    --history.Done;
  }
}

// Above this many bytes of changed cells, the packed planes may be the smaller record.
constexpr size_t CellsWorthPacking = 2048;

void EndLevelChange(ChangeKind kind) {
  if (!changeOpen) return;
  changeOpen = false;
  if (changeLevel != CurrentLevel || !LevelInRange(CurrentLevel)) return;
  LevelHistory& history = Histories[CurrentLevel];

  HistoryStep step;
  step.Kind = kind;
  step.Data = ChangedCells(MapPlane, ObjectPlane);
  if (!step.Data.empty()) {
    if (step.Data.size() > CellsWorthPacking) {
      std::vector<uint8_t> packed = PackedPair(mapBefore, objectsBefore);
      if (packed.size() < step.Data.size()) {
        step.Form = StepForm::Planes;
        step.Data = std::move(packed);
      }
    }
    AddStep(history, std::move(step));
  }
  const std::string& name = LevelTable[CurrentLevel].Name;
  if (name != nameBefore) {
    HistoryStep renamed;
    renamed.Kind = kind;
    renamed.Form = StepForm::Name;
    renamed.Data.assign(nameBefore.begin(), nameBefore.end());
    AddStep(history, std::move(renamed));
  }
}

// Puts the step's other state in force: the old values of its cells (undo) or the new
// ones (redo); for Planes and Name steps, trades the stored state with the level's.
static void ApplyStep(LevelHistory& history, HistoryStep& step, bool undo) {
  history.Bytes -= StepBytes(step);
  switch (step.Form) {
    case StepForm::Cells:
      for (size_t at = 0; at + 6 <= step.Data.size(); at += 6) {
        const uint16_t cell = GetWord(step.Data, at);
        TilePlane& plane = (cell >> 12) == 0 ? MapPlane : ObjectPlane;
        plane[cell & 0x0FFF] = GetWord(step.Data, at + (undo ? 2 : 4));
      }
      break;
    case StepForm::Planes: {
      std::vector<uint8_t> current = PackedPair(MapPlane, ObjectPlane);
      UnpackPair(step.Data, MapPlane, ObjectPlane);
      step.Data = std::move(current);
      step.Data.shrink_to_fit();
      break;
    }
    case StepForm::Name: {
      std::string& name = LevelTable[CurrentLevel].Name;
      std::vector<uint8_t> current(name.begin(), name.end());
      name.assign(step.Data.begin(), step.Data.end());
      step.Data = std::move(current);
      break;
    }
  }
  history.Bytes += StepBytes(step);
}

bool UndoLevelChange(ChangeKind& kind) {
  if (!LevelInRange(CurrentLevel)) return false;
  LevelHistory& history = Histories[CurrentLevel];
  if (history.Done == 0) return false;
  HistoryStep& step = history.Steps[history.Done - 1];
  ApplyStep(history, step, true);
  --history.Done;
  kind = step.Kind;
  return true;
}

bool RedoLevelChange(ChangeKind& kind) {
  if (!LevelInRange(CurrentLevel)) return false;
  LevelHistory& history = Histories[CurrentLevel];
  if (history.Done == history.Steps.size()) return false;
  HistoryStep& step = history.Steps[history.Done];
  ApplyStep(history, step, false);
  ++history.Done;
  kind = step.Kind;
  return true;
}

void ShowChangeMessage(const std::string& text) {
  SetFill(SolidFill, 0);
  Bar(MessageArea.x1, MessageArea.y1, MessageArea.x2, MessageArea.y2);
  SetColour(11);
  OutTextXY(MessageArea.x1, 465, text);
  SetColour(15);
}

static void RedrawChangedPart(ChangeKind kind) {
  if (kind == ChangeKind::Rename) {
    DrawLevelName();
    if (EditMode == EditModeKind::LVL) DrawLegend(EditMode, LegendTop);  // the level list
    return;
  }
  RedrawGrid();
  ShowStatistics();
}

void UndoCommand() {
  ChangeKind kind;
  if (!UndoLevelChange(kind)) {
    ShowChangeMessage("Nothing to undo.");
    return;
  }
  RedrawChangedPart(kind);
  ShowChangeMessage(std::string("Undone: ") + ChangeName(kind));
}

void RedoCommand() {
  ChangeKind kind;
  if (!RedoLevelChange(kind)) {
    ShowChangeMessage("Nothing to redo.");
    return;
  }
  RedrawChangedPart(kind);
  ShowChangeMessage(std::string("Redone: ") + ChangeName(kind));
}

size_t HistoryStepCount(int level) {
  return LevelInRange(level) ? Histories[level].Steps.size() : 0;
}

size_t HistoryDoneCount(int level) {
  return LevelInRange(level) ? Histories[level].Done : 0;
}

size_t HistoryBytes(int level) {
  return LevelInRange(level) ? Histories[level].Bytes : 0;
}
