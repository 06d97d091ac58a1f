// The map check report and TextAt, text on a grid of 7x10-pixel character cells.
#pragma once
#include <cstdint>
#include <string>
#include "gamedata/Planes.h"

struct MapCheckResults {
  bool StartFound = false;
  bool ExitFound = false;
  int EnemyCount = 0;
  bool TreasureFound = false;
  bool SecretFound = false;
  int SpriteCount = 0;
  int DoorCount = 0;
  bool FloorCodesGood = true;
  bool Passed() const;
};

// Row 0 and the top nine cells of column 0 may be empty; every other cell needs a map value.
bool FloorCodeExempt(int x, int y);
MapCheckResults CheckLevel(const TilePlane& map, const TilePlane& objects);
void MapCheck();
void TextAt(int16_t column, int16_t row, int16_t colour, const std::string& text);
