// Telling an idle poll from a poll in the middle of drawing, for both backends.
#include "platform/Idle.h"

#include "platform/Graphics.h"

static uint32_t drawCountAtLastPoll = 0;
static uint64_t checksumAtLastMousePoll = 0;
static bool mousePolledBefore = false;

void PollInputTaken() {
  mousePolledBefore = false;
}

bool PollIsIdle(PollKind kind) {
  bool nothingDrawn = DrawCount == drawCountAtLastPoll;
  drawCountAtLastPoll = DrawCount;
  if (kind != PollKind::Mouse) return nothingDrawn;
  bool sameScreen = mousePolledBefore && ScreenChecksum == checksumAtLastMousePoll;
  checksumAtLastMousePoll = ScreenChecksum;
  mousePolledBefore = true;
  return nothingDrawn || sameScreen;
}
