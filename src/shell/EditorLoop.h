// The level loop and the event loop: polling, hit regions, key dispatch, level
// switching and quitting. Owns CurrentLevel and the loop's flags and pointer memory.
#pragma once
#include <cstdint>

extern int16_t CurrentLevel;  // 1..LevelCount while a level is on screen
extern bool QuitRequested;
extern bool LevelChangePending;
extern int16_t PointerX, PointerY;
extern int16_t PrevPointerX, PrevPointerY;

void LevelLoop();
void EventLoop();
// The quit question on the status line (Q, and closing the window).
void AskQuitQuestion();
