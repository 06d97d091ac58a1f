// What the two command-line programs share around their argument parser: the version
// line, the level list (--level N[,M...]) against the set's level count, and the
// ending of a run with a message on standard error.
#pragma once
#include <string>
#include <vector>

constexpr int ExitPassed = 0;
constexpr int ExitGameQuits = 1;
constexpr int ExitUsage = 2;

std::string ProgramVersionLine(const std::string& program);
// The levels to visit: the given ones in the given order without repeats, or all.
// false with a message when one lies outside 1..LevelCount.
bool SelectLevels(const std::vector<int>& given, std::vector<int>& levels, std::string& error);
// "program: message" on standard error; returns ExitUsage.
int FailWith(const std::string& program, const std::string& message);
