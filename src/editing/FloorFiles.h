// Floor files (one level's two planes, raw, 16384 bytes) and renaming a level.
#pragma once

constexpr int FloorFileSize = 16384;

void WriteFloorFile();
void ReadFloorFile();
void RenameLevel();
