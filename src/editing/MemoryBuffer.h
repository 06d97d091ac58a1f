// The memory buffer (one level's two planes) and the clearing commands.
// Owns the buffer, BufferFull and BufferIndicator.
#pragma once
#include <cstdint>
#include "gamedata/Planes.h"

struct LevelPlanes {
  TilePlane Map;
  TilePlane Objects;
};

extern LevelPlanes MemoryBuffer;
extern bool BufferFull;
extern bool BufferIndicator;

void MemorizeLevel();
void ExchangeLevel();
void TransferLevel();
void ClearObjects();
void ClearFloor();
void FillLevel(uint16_t value);
