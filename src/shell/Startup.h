// Start-up and shutdown: the start-up sequence, the graphics screen and the exit.
#pragma once
#include <string>

[[noreturn]] void RunEditor();
// Finds the game files and reports them: the fatal screen when there are none, the
// old-version warning for the 1.0 layout, then the version line.
void DetectGameFiles();
void InitGraphics();
[[noreturn]] void FailGraphics(const std::string& driverName);
void BlankDisplay();
void UnblankDisplay();
