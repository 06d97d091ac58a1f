// The map check report and TextAt, text on a grid of 7x10-pixel character cells.
#pragma once
#include <cstdint>
#include <string>
#include "reports/MapVerdict.h"

void MapCheck();
void TextAt(int16_t column, int16_t row, int16_t colour, const std::string& text);
