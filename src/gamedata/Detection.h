// Game detection: which game and file layout the current directory holds, and the
// names of the four files the editor reads and writes. Set once at start-up.
#pragma once
#include <cstdint>
#include <string>

// Shown as 1.0 (maptemp, RLEW) and 1.1 (gamemaps, Carmack).
enum class GameVersionKind { V10, V11 };

extern GameVersionKind GameVersion;
extern int16_t LevelCount;         // 10 until detection says otherwise
extern bool SpearFlag;             // .SOD
extern bool SpearDemoFlag;         // .SDM
extern std::string GameExtension;  // with its dot, as found; may be empty
extern std::string LevelDirectoryName;
extern std::string LevelDataName;
// The entries on disk that detection matched the two game file names to: a pair in one
// letter case where the directory holds the names in more than one.
extern std::string LevelDirectoryEntry;
extern std::string LevelDataEntry;
extern std::string MapDefineName;
extern std::string ObjectDefineName;

// Finds the level data file of either layout and sets the names, version, flags and
// level count; false when neither layout is there (nothing is set then).
bool FindGameFiles();
void WriteGameVersionLine();                     // " " and "Found Game Version: ..." on the console
std::string UpperCase(const std::string& text);  // only a-z change
