// tilerix-render [DIR] [-o OUTDIR]: a PNG of every level of the game set in DIR, drawn
// as the editor draws it with the set's define files, or one sheet of all levels.
// Never writes into the game directory. Exit 0, or 2 for a usage, reading or writing error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/GameSet.h"
#include "cli/MapPicture.h"
#include "cli/ProgramArguments.h"
#include "gamedata/Levels.h"

namespace fs = std::filesystem;

static const char* const Program = "tilerix-render";

// The path with its links resolved, ending in one '/'.
static std::string DirectoryText(const fs::path& path) {
  std::error_code ec;
  std::string text = fs::weakly_canonical(path, ec).string();
  if (ec) text = path.lexically_normal().string();
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text + "/";
}

// True when path is dir itself or lies inside it.
static bool Inside(const fs::path& path, const fs::path& dir) {
  const std::string p = DirectoryText(path), d = DirectoryText(dir);
  return p.compare(0, d.size(), d) == 0;
}

int main(int argc, char** argv) {
  CLI::App app{
      "Writes a PNG picture of every level of a Wolfenstein 3D or Spear of Destiny game set,\n"
      "the map grid as the editor draws it with the set's define files (448x448 pixels,\n"
      "64x64 cells of 7), named after the level: 01-Wolf1_Map1.png.\n\n"
      "Exit status: 0 when every picture is written, 2 for a usage, reading or writing error.",
      Program};
  std::string dir = ".", outDir = ".";
  std::vector<int> given;
  int scale = 1;
  bool noObjects = false, floorCodes = false, screen = false, sheet = false;
  app.add_option("DIR", dir, "the game directory (default: the current directory)");
  app.add_option("-o,--output", outDir,
                 "where the pictures go (default: the current directory; never the game's)")
      ->type_name("OUTDIR");
  app.add_option("--level", given, "draw only these levels, e.g. --level 3,5")
      ->delimiter(',')
      ->type_name("N[,M...]");
  app.add_option("--scale", scale, "integer scale of every picture")->check(CLI::Range(1, 16));
  app.add_flag("--no-objects", noObjects, "leave out the object layer, as the O toggle does");
  app.add_flag("--floor-codes,!--no-floor-codes", floorCodes,
               "draw the floor codes, as the F toggle does (the editor starts without them)");
  app.add_flag("--screen", screen,
               "the whole 640x480 editor screen as on the first visit of the level");
  app.add_flag("--sheet", sheet,
               "one picture of all the levels side by side with their numbers and names "
               "(sheet.png) instead of one file a level");
  if (const int status = ParseProgramArguments(app, Program, argc, argv); status >= 0)
    return status;

  std::error_code ec;
  const fs::path out = fs::absolute(outDir, ec).lexically_normal();
  const fs::path game = fs::absolute(dir, ec).lexically_normal();
  if (Inside(out, game)) {
    return FailWith(Program, "the pictures would go into the game directory " +
                                 DirectoryText(game) + "; name another with -o OUTDIR");
  }
  bool definesLoaded = false;
  std::string error;
  if (!OpenGameSet(dir, true, definesLoaded, error)) return FailWith(Program, error);
  std::vector<int> levels;
  if (!SelectLevels(given, levels, error)) return FailWith(Program, error);
  fs::create_directories(out, ec);
  if (ec)
    return FailWith(Program, "cannot make the directory " + out.string() + ": " + ec.message());

  StartPictureScreen();
  std::vector<SheetEntry> entries;
  for (int n : levels) {
    DrawLevel(n, !noObjects, floorCodes, screen);
    const Picture picture = screen ? ScreenPicture() : GridPicture();
    const std::string& rawName = LevelTable[n].Name;
    const std::string name = rawName.substr(0, rawName.find('\0'));
    if (sheet) {
      char number[8];
      std::snprintf(number, sizeof number, "%02d ", n);
      entries.push_back({number + name, picture});
      continue;
    }
    if (!WritePng((out / LevelPictureName(n, name)).string(), Scaled(picture, scale), error))
      return FailWith(Program, error);
  }
  if (sheet && !WritePng((out / "sheet.png").string(), Scaled(LevelSheet(entries), scale), error))
    return FailWith(Program, error);
  return ExitPassed;
}
