// The text-mode screens: the title and closing banners, the old-version warning and the
// two start-up failures that end the program, with the version text they all show.
#pragma once

extern const char* const VersionText;  // "9.0.1-QX"

void ShowTitleBanner();
void ShowOldVersionWarning();
void ShowClosingBanner();
[[noreturn]] void FatalGameFilesMissing();
[[noreturn]] void FatalDefineFilesMissing();
