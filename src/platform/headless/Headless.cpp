// The headless backend: the screen stays in memory and input comes from the session
// script, advanced on idle polls. Without a script every poll is a no-op.
#include <cstdio>
#include <cstdlib>

#include "platform/Backend.h"
#include "platform/Idle.h"
#include "platform/headless/Script.h"

void BackendStart() {}

int BackendOpenGraphics() { return 0; }

void BackendShowTextMode() {}

void BackendSetBlanked(bool) {}

void BackendPoll(PollKind kind) {
  bool idle = PollIsIdle(kind);
  SessionScriptPoll(kind, idle);
}

void BackendExit(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}
