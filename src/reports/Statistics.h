// The object statistics panel in the lower right corner. Owns StatisticsShown.
#pragma once
#include <cstdint>
#include "gamedata/Planes.h"

extern bool StatisticsShown;

struct LevelCounts {
  int16_t Lvl1 = 0, Lvl3 = 0, Lvl4 = 0, Boss = 0;
  int16_t Objects = 0, Doors = 0, Secrets = 0, Treasure = 0;
  int EnemiesTotal() const { return Lvl1 + Lvl3 + Lvl4 + Boss; }
};

LevelCounts CountLevel(const TilePlane& map, const TilePlane& objects);
void ShowStatistics();
