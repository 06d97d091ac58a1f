// Shared pieces of the command-line programs' argument handling.
#include "cli/ProgramArguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

#include "gamedata/Detection.h"
#include "ui/TextScreens.h"

std::string ProgramVersionLine(const std::string& program) {
  return program + " (tilerix) " + VersionText;
}

bool SelectLevels(const std::vector<int>& given, std::vector<int>& levels, std::string& error) {
  levels.clear();
  if (given.empty()) {
    for (int n = 1; n <= LevelCount; ++n) levels.push_back(n);
    return true;
  }
  for (int n : given) {
    if (n < 1 || n > LevelCount) {
      error = "level " + std::to_string(n) + " is not in this game set (1 to " +
              std::to_string(LevelCount) + ")";
      return false;
    }
    if (std::find(levels.begin(), levels.end(), n) == levels.end()) levels.push_back(n);
  }
  return true;
}

int FailWith(const std::string& program, const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
  return ExitUsage;
}

int ParseProgramArguments(CLI::App& app, const std::string& program, int argc, char** argv) {
  app.set_version_flag("--version", ProgramVersionLine(program));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);
    FailWith(program, e.what());
    std::fprintf(stderr, "Run %s --help for the options.\n", program.c_str());
    return ExitUsage;
  }
  return -1;
}
