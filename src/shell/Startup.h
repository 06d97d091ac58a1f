// Start-up and shutdown: the text-mode screens, the start-up sequence and the exit.
#pragma once
#include <string>

extern const char* const VersionText;  // "9.0.1-QX"

[[noreturn]] void RunEditor();
void ShowTitleBanner();
void ShowOldVersionWarning();
void ShowClosingBanner();
[[noreturn]] void FatalGameFilesMissing();
[[noreturn]] void FatalDefineFilesMissing();
void InitGraphics();
[[noreturn]] void FailGraphics(const std::string& driverName);
void BlankDisplay();
void UnblankDisplay();
