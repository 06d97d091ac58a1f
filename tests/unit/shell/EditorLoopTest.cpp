// The event loop's dispatch of keys and mouse presses, and quitting through a window
// close, run on levels held in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EditorState.h"
#include "InputQueues.h"
#include "TestDirectory.h"
#include "display/Grid.h"
#include "display/Legend.h"
#include "display/Panels.h"
#include "editing/MemoryBuffer.h"
#include "gamedata/Codecs.h"
#include "gamedata/Defines.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"
#include "shell/EditorLoop.h"
#include "ui/Input.h"

namespace {

namespace fs = std::filesystem;

// Ten levels whose map planes are filled with their own number; level 3 on screen.
void SetUpEditor() {
  ResetEditorState();
  GameVersion = GameVersionKind::V11;
  LevelCount = 10;
  for (int level = 1; level <= LevelCount; ++level) {
    TilePlane map{}, objects{};
    map.fill(static_cast<uint16_t>(level));
    objects[level] = 23;
    LevelRecord& record = LevelTable[level];
    record.Planes = {};
    PackPlane(map, record.Planes[0]);
    PackPlane(objects, record.Planes[1]);
    PackPlane(TilePlane{}, record.Planes[2]);
    record.Width = record.Height = 64;
    record.Name = "Level " + std::to_string(level);
  }
  CurrentLevel = 3;
  UnpackPlane(LevelTable[3].Planes[0], MapPlane);
  UnpackPlane(LevelTable[3].Planes[1], ObjectPlane);
  MapLegendCount = 99;
  ObjectLegendCount = 99;
  LegendTop = MapLegendTop = 30;
  LegendNameOffset = 5;
  QuitRequested = false;
  PointerAt(600, 470);  // outside the map, the legend and every box
}

uint16_t MapValueOfLevel(int level) {
  TilePlane plane{};
  UnpackPlane(LevelTable[level].Planes[0], plane);
  return plane[100];
}

struct Outcome {
  EditModeKind mode = EditModeKind::MAP;
  int16_t legendTop = 30;
  int16_t nameOffset = 5;
  int frame = 15;
  bool floorCodes = false, objects = true, level4Guards = false, bufferFull = false;
  int16_t level = 3;
  bool quit = true;
};

void ExpectOutcome(const Outcome& e) {
  EXPECT_EQ(EditMode, e.mode);
  EXPECT_EQ(LegendTop, e.legendTop);
  EXPECT_EQ(LegendNameOffset, e.nameOffset);
  EXPECT_EQ(FrameColour, e.frame);
  EXPECT_EQ(FloorCodesVisible, e.floorCodes);
  EXPECT_EQ(ObjectsVisible, e.objects);
  EXPECT_EQ(ShowLevel4Guards, e.level4Guards);
  EXPECT_EQ(BufferFull, e.bufferFull);
  EXPECT_EQ(CurrentLevel, e.level);
  EXPECT_EQ(QuitRequested, e.quit);
}

Outcome With(void (*change)(Outcome&)) {
  Outcome o;
  change(o);
  return o;
}

// Each key, then F11 to end the visit (level keys end it by themselves).
TEST(EventLoop, KeyTables) {
  struct Case {
    const char* name;
    std::vector<uint8_t> keys;
    Outcome outcome;
  } cases[] = {
      {"Home", {0, ScanHome}, With([](Outcome& o) { o.legendTop = 0; })},
      {"Up", {0, ScanUp}, With([](Outcome& o) { o.legendTop = 8; })},
      {"Down", {0, ScanDown}, With([](Outcome& o) { o.legendTop = 52; })},
      {"End", {0, ScanEnd}, With([](Outcome& o) { o.legendTop = 78; })},
      {"Ins", {0, ScanIns}, With([](Outcome& o) { o.legendTop = 29; })},
      {"Del", {0, ScanDel}, With([](Outcome& o) { o.legendTop = 31; })},
      {"Left", {0, ScanLeft}, With([](Outcome& o) { o.nameOffset = 4; })},
      {"Right", {0, ScanRight}, With([](Outcome& o) { o.nameOffset = 6; })},
      {"F6", {0, ScanF6}, With([](Outcome& o) { o.bufferFull = true; })},
      {"PgUp", {0, ScanPgUp}, With([](Outcome& o) { o.level = 4, o.quit = false; })},
      {"PgDn", {0, ScanPgDn}, With([](Outcome& o) { o.level = 2, o.quit = false; })},
      {"Space", {' '}, With([](Outcome& o) { o.mode = EditModeKind::OBJ, o.legendTop = 0; })},
      {"g", {'g'}, With([](Outcome& o) {
         o.mode = EditModeKind::LVL, o.frame = 14, o.legendTop = 1;
       })},
      {"G", {'G'}, With([](Outcome& o) {
         o.mode = EditModeKind::LVL, o.frame = 14, o.legendTop = 1;
       })},
      {"4", {'4'}, With([](Outcome& o) { o.level4Guards = true; })},
      {"f", {'f'}, With([](Outcome& o) { o.floorCodes = true; })},
      {"F", {'F'}, With([](Outcome& o) { o.floorCodes = true; })},
      {"o", {'o'}, With([](Outcome& o) { o.objects = false; })},
      {"O", {'O'}, With([](Outcome& o) { o.objects = false; })},
      {"q then n", {'q', 'n'}, Outcome{}},
      {"Q then N", {'Q', 'N'}, Outcome{}},
      // Keys without a command, and a quit question left with Esc.
      {"nothing",
       {0,   ScanF9, 0, ScanF10,          27, 13,         8, 'L', 'W', 'R', 'M', 'E', 'T', 'I',
        'i', '0',    0, 0x10 /* Alt-Q */, 0,  0x3B + 0x19 /* Shift-F1 */},
       Outcome{}},
      {"q then Esc", {'q', 0, ScanF1, 13, 27}, Outcome{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpEditor();
    for (uint8_t byte : c.keys) KeyboardPushByte(byte);
    KeyboardPushExtended(ScanF11);
    EventLoop();
    ExpectOutcome(c.outcome);
  }
  KeyboardFlush();
}

// A press at (x, y) with the buttons, released after; then F11.
TEST(EventLoop, MouseRegions) {
  struct Case {
    const char* name;
    int x, y;
    uint16_t buttons;
    Outcome outcome;
  } cases[] = {
      {"mode box", 520, 320, 1,
       With([](Outcome& o) { o.mode = EditModeKind::OBJ, o.legendTop = 0; })},
      {"mode box, both buttons", 520, 320, 3, Outcome{}},
      {"up box, left", 560, 320, 1, With([](Outcome& o) { o.legendTop = 8; })},
      {"up box, right", 573, 331, 2, With([](Outcome& o) { o.legendTop = 29; })},
      {"between up and down", 574, 320, 1, Outcome{}},
      {"down box at its left edge", 575, 320, 1, With([](Outcome& o) { o.legendTop = 52; })},
      {"down box, both buttons", 600, 320, 3, Outcome{}},
      {"F box", 467, 333, 1, With([](Outcome& o) { o.floorCodes = true; })},
      {"F box, right", 476, 348, 2, With([](Outcome& o) { o.floorCodes = true; })},
      {"between F and A", 477, 340, 1, Outcome{}},
      {"O box", 495, 340, 1, With([](Outcome& o) { o.objects = false; })},
      {"4 box", 539, 340, 1, With([](Outcome& o) { o.level4Guards = true; })},
      {"below the boxes", 539, 349, 1, Outcome{}},
      {"middle button anywhere", 600, 470, 4,
       With([](Outcome& o) { o.mode = EditModeKind::OBJ, o.legendTop = 0; })},
      {"middle with left", 600, 470, 5, Outcome{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpEditor();
    MouseFeedMove(c.x, c.y);
    MouseFeedButton(c.buttons, true);
    MouseFeedButton(c.buttons, false);
    KeyboardPushExtended(ScanF11);
    EventLoop();
    ExpectOutcome(c.outcome);
  }
  ClearInput();
}

// A level picked in the level list packs level 3 and names the picked level while the
// planes still hold level 3. A key waiting in that pass is kept for the level taken up
// next: acted on at once, PgUp or F12 would pack level 3 into the picked level.
TEST(EventLoop, KeyBesideALevelPickWaitsForThePickedLevel) {
  for (uint8_t scan : {ScanPgUp, ScanF12}) {
    SCOPED_TRACE(int(scan));
    SetUpEditor();
    EditMode = EditModeKind::LVL;
    LegendTop = 1;
    MouseFeedMove(520, 6 + 14 * 5 + 2);  // legend row 5: level 6
    MouseFeedButton(1, true);
    KeyboardPushExtended(scan);
    EventLoop();
    EXPECT_TRUE(LevelChangePending);
    EXPECT_FALSE(QuitRequested);
    EXPECT_EQ(CurrentLevel, 6);
    EXPECT_EQ(KeyboardQueued(), 2u);
    EXPECT_EQ(MapValueOfLevel(6), 6);
    EXPECT_EQ(MapValueOfLevel(3), 3);
    ClearInput();
  }
}

// The window closed in the same pass as PgUp: level 3 is already packed and
// CurrentLevel is 4 while the planes still hold level 3. Saving right then would
// store level 3 as level 4; the question belongs to the level taken up next.
TEST(EventLoop, WindowCloseDuringALevelChangeAsksOnTheNextLevel) {
  const fs::path dir = MakeTestDirectory("shell-close");
  LevelDirectoryName = (dir / "maphead.WL1").string();
  LevelDataName = (dir / "gamemaps.WL1").string();
  SetUpEditor();
  CloseRequested = true;
  KeyboardPushExtended(ScanPgUp);
  KeyboardPushByte('x');  // typed before the question shows: no answer
  KeyboardPushByte('y');
  LevelLoop();
  EXPECT_TRUE(QuitRequested);
  EXPECT_FALSE(CloseRequested);
  EXPECT_EQ(CurrentLevel, 4);
  EXPECT_EQ(MapValueOfLevel(4), 4);
  EXPECT_EQ(MapValueOfLevel(3), 3);
  EXPECT_TRUE(fs::exists(dir / "maphead.WL1"));
  ClearInput();
}

}  // namespace
