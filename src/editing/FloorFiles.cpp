// Floor files: one level's map plane and object plane, raw, 8192 bytes each, values
// little-endian and column-major. Writing replaces the file whole or not at all (in
// place only where the folder takes no new file); reading fills the memory buffer only
// from a file that held both planes.
#include "editing/FloorFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "display/Grid.h"
#include "display/Layout.h"
#include "display/Panels.h"
#include "editing/History.h"
#include "editing/MemoryBuffer.h"
#include "editing/TextEntry.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "reports/Statistics.h"
#include "ui/Input.h"

constexpr int PlaneBytes = FloorFileSize / 2;
using PlaneBytesBlock = std::array<uint8_t, PlaneBytes>;

static void PlaneToBytes(const TilePlane& plane, PlaneBytesBlock& bytes) {
  for (int i = 0; i < PlaneCells; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(plane[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(plane[i] >> 8);
  }
}

static void BytesToPlane(const PlaneBytesBlock& bytes, TilePlane& plane) {
  for (int i = 0; i < PlaneCells; ++i) {
    plane[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
}

static void ClearPromptArea() {
  SetFill(SolidFill, 0);
  Bar(PromptArea.x1, PromptArea.y1, PromptArea.x2, PromptArea.y2);
}

static void ShowPromptTitle(const char* title) {
  ClearPromptArea();
  SetColour(13);
  OutTextXY(PromptArea.x1, PromptArea.y1, title);
}

// The pause after a floor-file message: any key, an extended key read whole.
static void PressKeyToContinue() {
  OutTextXY(6, 76, "Press any key to continue . . .");
  if (ReadKeyByte() == 0) ReadKeyByte();
  DiscardMouseInput();
}

// Writes both planes as the new contents of name: through a temporary renamed over the
// file, or in place where the folder takes no new file; true when they are there.
static bool WritePlanes(const std::string& name) {
  static std::array<uint8_t, FloorFileSize> bytes;
  PlaneBytesBlock plane;
  PlaneToBytes(MapPlane, plane);
  std::copy(plane.begin(), plane.end(), bytes.begin());
  PlaneToBytes(ObjectPlane, plane);
  std::copy(plane.begin(), plane.end(), bytes.begin() + PlaneBytes);
  return ReplaceFileContents(name, bytes.data(), bytes.size()) == 0;
}

void WriteFloorFile() {
  ShowPromptTitle("Writing Floor File");
  std::string name;
  EnterTextLine(name, 12, TextEntryMode::FileNameEntry);
  if (name != "ABORT") {
    SetColour(15);
    OutTextXY(6, 56, WritePlanes(name) ? "Floor file written." : "Error writing floor file.");
    PressKeyToContinue();
  }
  RedrawGrid();
  ClearPromptArea();
}

// Reads both planes of name; true only when both were read whole. The planes are
// read into a scratch pair so that a short file leaves the buffer as it was.
static bool ReadPlanes(const std::string& name, LevelPlanes& planes) {
  DosFile file;
  if (OpenExistingFile(file, name, false) != 0) return false;
  PlaneBytesBlock bytes;
  bool whole = ReadFileBlock(file, bytes.data(), bytes.size()) == bytes.size();
  if (whole) {
    BytesToPlane(bytes, planes.Map);
    whole = ReadFileBlock(file, bytes.data(), bytes.size()) == bytes.size();
    if (whole) BytesToPlane(bytes, planes.Objects);
  }
  CloseFile(file);
  return whole;
}

void ReadFloorFile() {
  ShowPromptTitle("Reading Floor File");
  std::string name;
  EnterTextLine(name, 12, TextEntryMode::FileNameEntry);
  if (name != "ABORT") {
    SetColour(15);
    static LevelPlanes planes;
    if (ReadPlanes(name, planes)) {
      MemoryBuffer = planes;
      BufferFull = true;
      BufferIndicator = true;
      OutTextXY(6, 56, "Floor file read.  Use \"E\" or \"T\" command to insert.");
    } else {
      OutTextXY(6, 56, "Error reading floor file.");
    }
    PressKeyToContinue();
    DrawStatusBar(FrameColour);
  }
  RedrawGrid();
  ClearPromptArea();
  ShowStatistics();
}

void RenameLevel() {
  if (CurrentLevel < 1 || CurrentLevel > MaxLevels) return;
  // The entry starts with the name as the game shows it: the stored field up to its
  // first zero byte, so that typing at the end of the line appends to the visible name.
  std::string name = LevelTable[CurrentLevel].Name;
  name = name.substr(0, name.find('\0'));
  if (!EnterTextLine(name, LevelNameSize, TextEntryMode::MapNameEntry)) {
    BeginLevelChange();
    LevelTable[CurrentLevel].Name = name.substr(0, LevelNameSize);
    EndLevelChange(ChangeKind::Rename);
  }
  RedrawGrid();
  DrawLevelName();
}
