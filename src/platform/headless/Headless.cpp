// The headless backend: the screen stays in memory and input comes from the session
// script, replayed on idle polls: a command is applied once the editor has taken in
// the one before, so the same script gives the same run on every machine.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/CodePage437.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Idle.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"
#include "platform/PalettePng.h"
#include "platform/headless/Script.h"

// A command waits this many idle polls in a row to be taken in before the run is
// given up as stuck (a key sent while the editor waits on the mouse alone).
constexpr long StuckIdlePolls = 1000000;

static size_t nextCommand = 0;
static bool pendingTakenIn = true;  // the latest applied command was taken in
static ScriptAction pendingAction = ScriptAction::Keys;
static int pendingLine = 0;
static uint32_t readsAtApply = 0;  // mouse reads before the latest command was fed
static int idleKeyboardPolls = 0;  // in a row, since the latest mouse poll
// Idle polls of each kind in a row since the latest input, and how many make the
// editor at rest: between reading an input and drawing its answer the editor may poll
// twice (the event loop, then the step it hands the input to) with nothing drawn.
static int idleInARow[2] = {0, 0};
constexpr int SettledPolls = 3;
static uint32_t inputsSeen = 0;
static long idlePollsWaiting = 0;
static uint16_t scriptButtons = 0;  // buttons the script holds down

void BackendStart() {}

int BackendOpenGraphics() {
  return 0;
}

void BackendShowTextMode() {}

void BackendSetBlanked(bool) {}

void BackendExit(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

[[noreturn]] static void FailOutput(const std::string& file) {
  std::fprintf(stderr, "tilerix-play: cannot write %s\n", file.c_str());
  BackendExit(2);
}

// What the window shows: the graphics screen, or the text screen in light grey on black.
static int ShownWidth() {
  return ScreenWidth;
}
static int ShownHeight() {
  return GraphicsOn ? ScreenHeight : TextRows * 16;
}
static uint8_t ShownPixel(int x, int y) {
  if (GraphicsOn) return Screen[y][x];
  uint8_t ch = TextScreen[y / 16][x / 8];
  return (Font8x16[ch][y % 16] & (0x80 >> (x % 8))) ? 7 : 0;
}

static void WriteScreenshot(const std::string& file) {
  const int width = ShownWidth(), height = ShownHeight();
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = ShownPixel(x, y);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) FailOutput(file);
  const bool written = WritePalettePng(out, width, height, pixels.data(), PngSpeed::Default);
  if (std::fclose(out) != 0 || !written) FailOutput(file);
}

static void WriteBytes(const std::string& file, const void* data, size_t size) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) FailOutput(file);
  bool ok = std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !ok) FailOutput(file);
}

static void WriteTextScreen(const std::string& file) {
  std::string text;
  for (int row = 0; row < TextRows; ++row) {
    int length = TextColumns;
    while (length > 0 && (TextScreen[row][length - 1] == ' ' || TextScreen[row][length - 1] == 0))
      --length;
    for (int col = 0; col < length; ++col) AppendCp437AsUtf8(text, TextScreen[row][col]);
    text += '\n';
  }
  WriteBytes(file, text.data(), text.size());
}

// Applies one command; true when it acts at once (taken in immediately).
static bool ApplyCommand(const ScriptCommand& command) {
  switch (command.action) {
    case ScriptAction::Keys:
      for (uint8_t byte : command.keys) KeyboardPushByte(byte);
      return false;
    case ScriptAction::Move:
      MouseFeedMove(command.x, command.y);
      return false;
    case ScriptAction::Press:
      MouseFeedButton(command.buttons, true);
      scriptButtons |= command.buttons;
      return false;
    case ScriptAction::Release: {
      uint16_t mask = command.buttons != 0 ? command.buttons : scriptButtons;
      if (mask == 0) return true;
      MouseFeedButton(mask, false);
      scriptButtons &= static_cast<uint16_t>(~mask);
      return false;
    }
    case ScriptAction::Hold:
      KeyboardFlags1 |= command.modifiers;
      return true;
    case ScriptAction::Free:
      KeyboardFlags1 &= static_cast<uint8_t>(~command.modifiers);
      return true;
    case ScriptAction::Screenshot:
      WriteScreenshot(command.file);
      return true;
    case ScriptAction::Dump:
      WriteBytes(command.file, Screen, sizeof Screen);
      return true;
    case ScriptAction::Text:
      WriteTextScreen(command.file);
      return true;
    case ScriptAction::Fault:
      InjectFileFault(command.fault, command.faultStep, command.faultError);
      return true;
  }
  return true;
}

// Whether the editor has taken in the latest key or mouse command: a key once it has
// been read, a move once a read has returned it, a button change once the mouse driver
// has returned it as often as it returns every press (ReadsBeforeRelease).
static bool PendingTakenIn() {
  if (pendingAction == ScriptAction::Keys) return KeyboardQueued() == 0;
  if (idleKeyboardPolls >= 2) return true;
  if (MouseDriverReads() == readsAtApply) return false;
  return pendingAction == ScriptAction::Move ? MouseEventsPending() == 0 : MouseInputSettled();
}

// The poll that finds the script settled: applies the next commands once the previous
// command has been taken in. Kept out of SessionScriptPoll, which every poll of a drawing
// burst calls, so that those polls set up no more than their counters need.
[[gnu::noinline]] static void SettledScriptPoll() {
  if (!pendingTakenIn) {
    if (!PendingTakenIn()) {
      if (++idlePollsWaiting >= StuckIdlePolls) {
        std::fprintf(stderr, "tilerix-play: the editor does not take in line %d of %s\n",
                     pendingLine, SessionScriptName.c_str());
        BackendExit(124);
      }
      return;
    }
    pendingTakenIn = true;
    idlePollsWaiting = 0;
  }
  if (nextCommand >= SessionScript.size()) {
    std::fprintf(stderr, "tilerix-play: script ended while the editor waits for input\n");
    BackendExit(124);
  }
  while (nextCommand < SessionScript.size()) {
    const ScriptCommand& command = SessionScript[nextCommand++];
    if (ApplyCommand(command)) continue;
    pendingTakenIn = false;
    pendingAction = command.action;
    pendingLine = command.line;
    readsAtApply = MouseDriverReads();
    idleKeyboardPolls = 0;
    break;
  }
}

// Called by every poll: applies the next commands when the poll is idle and the
// previous command has been taken in. No-op without a script.
static void SessionScriptPoll(PollKind kind, bool idle) {
  if (!SessionScriptLoaded) return;
  if (kind == PollKind::Mouse) {
    idleKeyboardPolls = 0;
  } else {
    idleKeyboardPolls = idle ? idleKeyboardPolls + 1 : 0;
  }
  if (InputsTaken() != inputsSeen) {
    inputsSeen = InputsTaken();
    idleInARow[0] = idleInARow[1] = 0;
  }
  int& inARow = idleInARow[kind == PollKind::Mouse ? 1 : 0];
  inARow = idle ? inARow + 1 : 0;
  bool settled = inARow >= SettledPolls;
  if (!idle) idlePollsWaiting = 0;
  if (settled) SettledScriptPoll();
}

void BackendPoll(PollKind kind) {
  bool idle = PollIsIdle(kind);
  SessionScriptPoll(kind, idle);
}
