// What the two command-line programs share around their argument parser: the version
// line, the level list (--level N[,M...]) against the set's level count, and the
// ending of a run with a message on standard error.
#pragma once
#include <string>
#include <vector>

namespace CLI {
class App;
}

constexpr int ExitPassed = 0;
constexpr int ExitGameQuits = 1;
constexpr int ExitUsage = 2;

std::string ProgramVersionLine(const std::string& program);
// The levels to visit: the given ones in the given order without repeats, or all.
// false with a message when one lies outside 1..LevelCount.
bool SelectLevels(const std::vector<int>& given, std::vector<int>& levels, std::string& error);
// Parses the arguments into app's options (--version added). Returns -1 to go on, else the
// exit status: 0 after --help or --version, ExitUsage after a usage error, told in words.
int ParseProgramArguments(CLI::App& app, const std::string& program, int argc, char** argv);
// "program: message" on standard error; returns ExitUsage.
int FailWith(const std::string& program, const std::string& message);
