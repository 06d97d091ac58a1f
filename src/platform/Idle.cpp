// Telling an idle poll from a poll in the middle of drawing, for both backends.
#include "platform/Idle.h"

#include "platform/Graphics.h"

static uint32_t drawCountAtLastPoll = 0;
static uint64_t checksumAtLastMousePoll = 0;
static bool mousePolledBefore = false;
static bool inputTaken = false;  // since the previous poll
static uint32_t inputCount = 0;

uint32_t InputsTaken() {
  return inputCount;
}

void PollInputTaken() {
  ++inputCount;
  inputTaken = true;
  mousePolledBefore = false;
}

bool PollIsIdle(PollKind kind) {
  bool fresh = inputTaken;
  inputTaken = false;
  bool nothingDrawn = DrawCount == drawCountAtLastPoll && !fresh;
  drawCountAtLastPoll = DrawCount;
  if (kind != PollKind::Mouse) return nothingDrawn;
  bool sameScreen = !fresh && mousePolledBefore && ScreenChecksum == checksumAtLastMousePoll;
  checksumAtLastMousePoll = ScreenChecksum;
  mousePolledBefore = true;
  return nothingDrawn || sameScreen;
}
