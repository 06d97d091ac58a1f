// Undo and redo: for each level, the steps that changed it, kept for the whole session
// across level changes. A step holds what changed (cells with their old and new values,
// or for a whole-level change the packed planes), never a copy of both planes.
// Owns the level histories and the change being recorded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

enum class ChangeKind : uint8_t {
  Paint,
  Stroke,
  Rectangle,
  Frame,
  Fill,
  ClearObjects,
  ClearFloor,
  Exchange,
  Transfer,
  FloorCodes,
  Rename,
};

// What the status line calls a step: "paint", "clear objects" ...
const char* ChangeName(ChangeKind kind);

// Every level keeps at least this many steps, and more while its history is smaller
// than HistoryBytesKept; beyond both, its oldest steps are dropped.
constexpr size_t HistoryStepsKept = 1000;
constexpr size_t HistoryBytesKept = 1 << 20;

// Forgets every step of every level (start-up).
void ResetHistory();

// Marks the state of the current level (both planes and its name) before a change.
void BeginLevelChange();
// Records the change made since BeginLevelChange as one step of CurrentLevel, and drops
// the steps that could have been redone. A change that changed nothing records nothing.
void EndLevelChange(ChangeKind kind);

// Takes back (puts back) the latest (next) step of CurrentLevel in MapPlane, ObjectPlane
// and the level's name; false, with nothing changed, at the end of the history.
bool UndoLevelChange(ChangeKind& kind);
bool RedoLevelChange(ChangeKind& kind);

// Ctrl+Z and Ctrl+Y: undo or redo, redraw what the step changed, and say so on the
// status line.
void UndoCommand();
void RedoCommand();

// A short report on the status line (the message area), in light cyan.
void ShowChangeMessage(const std::string& text);

// Steps a level holds (done and undone), how many are done, and the bytes they take.
size_t HistoryStepCount(int level);
size_t HistoryDoneCount(int level);
size_t HistoryBytes(int level);
