// The level loop and the event loop: one level at a time, every pass polling the mouse
// and the keyboard, handing the pointer to the region it lies in and the key to its
// command. Owns the quit flag.
#include "shell/EditorLoop.h"

#include "display/Grid.h"
#include "display/Layout.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/CellEditing.h"
#include "editing/DrawingTools.h"
#include "editing/FloorCodeFill.h"
#include "editing/FloorFiles.h"
#include "editing/History.h"
#include "editing/MemoryBuffer.h"
#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/LevelWriter.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "reports/Help.h"
#include "reports/MapCheck.h"
#include "ui/Input.h"

bool QuitRequested = false;

// The bytes of the Ctrl letters that have commands of their own.
constexpr uint8_t CtrlS = 19;                                    // save and go on
constexpr uint8_t CtrlD = 4, CtrlF = 6, CtrlY = 25, CtrlZ = 26;  // tools, floor codes, history

static void FillBlack(const ScreenRect& r) {
  SetFill(SolidFill, 0);
  Bar(r.x1, r.y1, r.x2, r.y2);
}

// Writes both game files from the level table; true when they hold it. The message
// area says why a save failed, or, when asked, that it succeeded.
static bool SaveGameFiles(bool sayWhenSaved) {
  PackCurrentLevel();
  const SaveResult result = WriteLevels();
  if (result.error == 0 && !sayWhenSaved) return true;
  DrawButtonLines();
  FillBlack(MessageArea);
  if (result.error == 0) {
    SetColour(14);
    OutTextXY(MessageArea.x1, MessageArea.y1,
              result.noBackup ? "Saved. No backup made." : "Saved.");
  } else {
    SetColour(12);
    OutTextXY(MessageArea.x1, MessageArea.y1, "Not saved:");
    OutTextXY(MessageArea.x1, MessageArea.y1 + 10, SaveFailureText(result.error));
  }
  SetColour(15);
  return result.error == 0;
}

// F12 and Q then Y: the editor ends only once the files are written.
static void SaveAndQuit() {
  if (SaveGameFiles(false)) QuitRequested = true;
}

void AskQuitQuestion() {
  FillBlack(StatusLine);
  SetColour(14);
  OutTextXY(0, 460, "Quit & Save Map ? (Y/N/Esc) Esc returns to Editor");
  switch (WaitYesNoEsc()) {
    case 'Y':
    case 'y':
      SaveAndQuit();
      break;
    case 'N':
    case 'n':
      QuitRequested = true;
      break;
    default:
      DrawButtonLines();
      break;
  }
}

static void DispatchExtendedKey(uint8_t scan) {
  switch (scan) {
    case ScanF1:
      ShowHelpScreen();
      break;
    case ScanF2:
      WriteFloorFile();
      break;
    case ScanF3:
      ReadFloorFile();
      break;
    case ScanF4:
      ClearObjects();
      break;
    case ScanF5:
      ClearFloor();
      break;
    case ScanF6:
      MemorizeLevel();
      break;
    case ScanF7:
      ExchangeLevel();
      break;
    case ScanF8:
      TransferLevel();
      break;
    case ScanF11:
      QuitRequested = true;
      break;
    case ScanF12:
      SaveAndQuit();
      break;
    case ScanHome:
      LegendTop = 0;
      ScrollLegendUp(true);
      break;
    case ScanUp:
      ScrollLegendUp(true);
      break;
    case ScanPgUp:
      PackCurrentLevel();
      CurrentLevel++;
      break;
    case ScanLeft:
      ShiftLegendNames(-1);
      break;
    case ScanRight:
      ShiftLegendNames(+1);
      break;
    case ScanEnd:
      LegendTop = 1000;
      ScrollLegendDown(true);
      break;
    case ScanDown:
      ScrollLegendDown(true);
      break;
    case ScanPgDn:
      PackCurrentLevel();
      CurrentLevel--;
      break;
    case ScanIns:
      ScrollLegendUp(false);
      break;
    case ScanDel:
      ScrollLegendDown(false);
      break;
    default:
      break;  // F9, F10 and every other key do nothing
  }
}

static void DispatchPlainKey(uint8_t key) {
  switch (key) {
    case CtrlZ:
      UndoCommand();
      break;
    case CtrlY:
      RedoCommand();
      break;
    case CtrlD:
      if (EditMode != EditModeKind::LVL) NextDrawingTool();
      break;
    case CtrlF:
      AutomaticFloorCodes();
      break;
    case ' ':
      ToggleEditMode();
      break;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      SelectDisplayGroup(key - '0');
      RedrawGrid();
      break;
    case 'A':
    case 'a':
      ShowAllObjects();
      RedrawGrid();
      break;
    case 'C':
    case 'c':
      MapCheck();
      break;
    case 'F':
    case 'f':
      ToggleFloorCodes();
      RedrawGrid();
      break;
    case 'G':
    case 'g':
      FrameColour = 14;
      FullRedraw(14);
      SetEditMode(EditModeKind::LVL);
      break;
    case 'N':
    case 'n':
      RenameLevel();
      break;
    case 'O':
    case 'o':
      ToggleObjects();
      RedrawGrid();
      break;
    case 'Q':
    case 'q':
      AskQuitQuestion();
      break;
    case CtrlS:
      SaveGameFiles(true);  // and editing goes on
      break;
    case 'V':
    case 'v':
      ShowVersionLine();
      break;
    default:
      break;  // Esc, Enter, Backspace, L, W, R, M, E, T, I ... do nothing
  }
}

// The toggle boxes of status row 2, in the order F A O 1..9.
static void ToggleBoxOperation(int box) {
  if (box == 0)
    ToggleFloorCodes();
  else if (box == 1)
    ShowAllObjects();
  else if (box == 2)
    ToggleObjects();
  else
    SelectDisplayGroup(box - 2);
}

static void EndSingleItemScreen() {
  FillBlack(MessageArea);
  SetColour(12);
  OutTextXY(252, 460, "Press Esc to Exit Screen");
  WaitForEsc();
  SetColour(15);
  MapFilterValue = 0;
  ObjFilterValue = 0;
  ShowAllObjects();
  FrameColour = 15;
  FullRedraw(15);
  LastKey = 0;
}

void EventLoop() {
  for (;;) {
    if (FrameColour == 13) EndSingleItemScreen();

    ReadMouse();
    PointerX = MouseState.X;
    PointerY = MouseState.Y;
    if (PointerX == PrevPointerX && PointerY == PrevPointerY && !KeyWaiting() &&
        MouseState.Buttons == 0 && !CloseRequested)
      continue;
    PrevPointerX = PointerX;
    PrevPointerY = PointerY;

    if (PointerIn(MapArea, PointerX, PointerY)) {
      TrackMapArea();
      PointerX = MouseState.X;
      PointerY = MouseState.Y;
    } else {
      HidePointer();
      FillBlack(ItemLines);
      FillBlack(MousePositionLine);
      ShowPointer();
    }

    if (PointerIn(ModeBox, PointerX, PointerY) && LeftOrRightOnly()) {
      HidePointer();
      if (EditMode == EditModeKind::LVL) {
        LevelChangePending = true;
        PackCurrentLevel();
      }
      ToggleEditMode();
      ShowPointer();
    }
    if (PointerIn(UpBox, PointerX, PointerY) && LeftOrRightOnly())
      ScrollLegendUp(MouseState.Buttons == 1);
    if (PointerIn(DownBox, PointerX, PointerY) && LeftOrRightOnly())
      ScrollLegendDown(MouseState.Buttons == 1);
    if (LeftOrRightOnly()) {
      for (int box = 0; box < ToggleBoxCount; box++) {
        if (PointerIn(ToggleBox(box), PointerX, PointerY)) {
          // One press acts once, as the mode and scroll boxes do: act on the release.
          WaitButtonsReleased();
          ToggleBoxOperation(box);
        }
      }
    }
    if (MouseState.Buttons == 4) ToggleEditMode();
    if (PointerIn(LegendArea, PointerX, PointerY)) LegendPointing();

    // A level picked in the list (or the mode box in LVL mode) has packed the planes in
    // memory already, and after a pick CurrentLevel names the new level: a key acted on
    // now would pack or save the old planes as that level, or edit planes about to be
    // dropped. It stays waiting for the level taken up next.
    uint8_t key = 0;
    bool extended = false;
    if (!LevelChangePending && KeyWaiting()) {
      ExtendedKey = false;
      LastKey = ReadKeyByte();
      if (LastKey == 0) {
        ExtendedKey = true;
        LastKey = ReadKeyByte();
      }
      key = LastKey;
      extended = ExtendedKey;
      HidePointer();
      if (extended)
        DispatchExtendedKey(key);
      else
        DispatchPlainKey(key);
      ShowPointer();
    }
    // The level keys are judged by the key that was dispatched, not by what a prompt
    // run by that key left in LastKey.
    const bool visitEnds =
        QuitRequested || LevelChangePending || (extended && (key == ScanPgUp || key == ScanPgDn));
    // Closing the window never drops edits silently: it asks the quit question. When
    // the visit is ending for a level change, the planes in memory are already packed
    // and CurrentLevel names another level, so saving now would pack them into that
    // level: the question waits for the first pass on the level taken up next.
    if (CloseRequested && !visitEnds) {
      CloseRequested = false;
      HidePointer();
      AskQuitQuestion();
      ShowPointer();
    }
    if (visitEnds || QuitRequested) return;
  }
}

void LevelLoop() {
  for (;;) {
    PrevPointerX = 0;
    PrevPointerY = 0;
    LastShownCell = CellPosition{};
    LevelChangePending = false;
    LastKey = 0;
    FrameColour = 15;
    SetColour(15);
    HidePointer();
    UnpackPlane(LevelTable[CurrentLevel].Planes[0], MapPlane);
    UnpackPlane(LevelTable[CurrentLevel].Planes[1], ObjectPlane);
    SetEditMode(EditModeKind::MAP);
    FullRedraw(15);
    ShowPointer();
    EventLoop();
    if (CurrentLevel == 0) CurrentLevel = LevelCount;
    if (CurrentLevel == LevelCount + 1) CurrentLevel = 1;
    if (QuitRequested) return;
  }
}
