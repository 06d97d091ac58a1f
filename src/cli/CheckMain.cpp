// tilerix-check [DIR]: checks every level of the game set in DIR against the map check
// and the game's own limits; exit 0 when every level loads in the game, 1 when one
// would make it quit, 2 for a usage or reading error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "cli/CheckReport.h"
#include "cli/GameLimits.h"
#include "cli/GameSet.h"
#include "cli/ProgramArguments.h"
#include "gamedata/Codecs.h"
#include "gamedata/Detection.h"
#include "gamedata/Levels.h"

static const char* const Program = "tilerix-check";

int main(int argc, char** argv) {
  CLI::App app{
      "Checks the levels of a Wolfenstein 3D or Spear of Destiny game set: the editor's map\n"
      "check, then the game's own limits (400 statics, 150 actors with the player, 64 doors,\n"
      "64x64 maps) and the faults it plays wrong, each with its count and cells.\n\n"
      "Exit status: 0 when every level loads in the game, 1 when a level would make the\n"
      "game quit, 2 for a usage or reading error.",
      Program};
  std::string dir = ".";
  std::vector<int> given;
  bool json = false, quiet = false;
  app.add_option("DIR", dir, "the game directory (default: the current directory)");
  app.add_option("--level", given, "check only these levels, e.g. --level 3,5")
      ->delimiter(',')
      ->type_name("N[,M...]");
  app.add_flag("--json", json, "write the report as JSON");
  app.add_flag("-q,--quiet", quiet, "leave out the notes: only errors, warnings and the summary");
  if (const int status = ParseProgramArguments(app, Program, argc, argv); status >= 0)
    return status;

  bool definesLoaded = false;
  std::string error;
  if (!OpenGameSet(dir, false, definesLoaded, error)) return FailWith(Program, error);
  std::vector<int> levels;
  if (!SelectLevels(given, levels, error)) return FailWith(Program, error);

  const std::string file =
      (std::filesystem::path(dir) / LevelDataFileName()).lexically_normal().string();
  const bool spear = SpearFlag || SpearDemoFlag;
  std::vector<CheckedLevel> checked;
  for (int n : levels) {
    TilePlane map, objects;
    UnpackPlane(LevelTable[n].Planes[0], map);
    UnpackPlane(LevelTable[n].Planes[1], objects);
    CheckedLevel level;
    level.level = n;
    level.name = LevelNameText(n);
    level.width = LevelTable[n].Width;
    level.height = LevelTable[n].Height;
    level.check = CheckGameLimits(map, objects, level.width, level.height, spear, definesLoaded);
    const uint32_t entry = StoredLevelOffset(n);
    if (entry == AbsentLevelOffset || entry == AbsentLevelOffsetAllBits)
      level.check.findings = {AbsentLevelFinding(entry)};
    checked.push_back(std::move(level));
  }

  std::string out;
  if (json) {
    out = ReportJson(file, GameSetDescription(), checked);
  } else {
    for (const CheckedLevel& level : checked) out += LevelLines(file, level, quiet);
    out += SummaryLine(TotalsOf(checked));
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) return FailWith(Program, "cannot write the report");
  return TotalsOf(checked).quitting > 0 ? ExitGameQuits : ExitPassed;
}
