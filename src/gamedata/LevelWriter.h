// Writing the level directory and level data files back from the level table, and
// finishing at start-up a save that was stopped part way.
#pragma once
#include <string>

// A save's error beside the system's numbers and ErrorOutOfMemory: a game file read at
// start-up is no longer there under its name, so nothing was written.
constexpr int SaveErrorFileGone = -1;

struct SaveResult {
  int error = 0;          // 0 when both files hold the level table
  bool noBackup = false;  // the first save could not keep the files as found
};

// Rebuilds both files from the level table. A failed save leaves both old files whole
// (unless the directory takes no new file and they had to be rewritten in place).
SaveResult WriteLevels();
// Why a save failed, in a few words ("disk full.").
std::string SaveFailureText(int error);

// The folder of the game directory that keeps the game files as found before the
// first save of a session replaces them; the ten newest copies are kept.
constexpr const char* BackupFolder = "tilerix-backup";
constexpr int BackupsKept = 10;

// The record a save keeps in the game directory while it replaces the two files; there
// after a run only when that save was stopped part way.
constexpr const char* SaveIntentFile = ".tilerix-save";

// Carries out a save stopped after it recorded its intent, or undoes the rest of one
// stopped before, and removes the temporaries left behind. Returns the console line
// saying what was done, "" when there was nothing to do.
std::string FinishInterruptedSave();
