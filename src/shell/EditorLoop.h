// The level loop and the event loop: polling, hit regions, key dispatch, level
// switching and quitting. Owns CurrentLevel and the loop's flags and pointer memory.
#pragma once
#include <cstdint>

extern bool QuitRequested;

void LevelLoop();
void EventLoop();
// The quit question on the status line (Q, and closing the window).
void AskQuitQuestion();
