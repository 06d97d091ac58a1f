// The check's report: one line per finding in the form compilers use
// (FILE:LEVEL: severity: what (count; cells x,y ...)), a summary line, and the same
// report as JSON.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/GameLimits.h"

struct CheckedLevel {
  int level = 0;
  std::string name;  // UTF-8
  uint16_t width = 64, height = 64;
  LevelCheck check;
};

struct CheckTotals {
  int levels = 0;
  int quitting = 0;  // levels that would make the game quit
  int errors = 0;
  int warnings = 0;
};

CheckTotals TotalsOf(const std::vector<CheckedLevel>& levels);
// The lines of one level; notes (the map check's rows, the counts) unless quiet.
std::string LevelLines(const std::string& file, const CheckedLevel& level, bool quiet);
std::string FindingLine(const std::string& file, int level, const Finding& finding);
std::string SummaryLine(const CheckTotals& totals);
std::string ReportJson(const std::string& file, const std::string& game,
                       const std::vector<CheckedLevel>& levels);
// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& text);
