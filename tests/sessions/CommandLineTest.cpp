// The command-line programs as a user runs them: tilerix-render's pictures against the
// editor's own screen dumps, tilerix-check's report, JSON and exit statuses, the old
// file layout, the released game sets, and a game directory left exactly as it was.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SessionHarness.h"
#include "platform/Graphics.h"

using namespace session;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs one of the programs with the arguments (already quoted) from the directory cwd.
ProgramRun Program(const char* program, const std::string& args, const fs::path& cwd) {
  const fs::path out = cwd / "program.out", err = cwd / "program.err";
  const std::string command = "cd '" + cwd.string() + "' && timeout 120 '" + program + "' " + args +
                              " > '" + out.string() + "' 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  fs::remove(out);
  fs::remove(err);
  return run;
}

ProgramRun Check(const std::string& args, const fs::path& cwd) {
  return Program(TILERIX_CHECK, args, cwd);
}
ProgramRun Render(const std::string& args, const fs::path& cwd) {
  return Program(TILERIX_RENDER, args, cwd);
}

std::string Q(const fs::path& p) {
  return std::string("'") + p.string() + "'";
}

// A PNG read back as colour numbers (-1 for a colour outside the VGA palette).
struct Image {
  int width = 0, height = 0;
  std::vector<int> pixels;
  int At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

Image ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image result;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    const uint32_t c = rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2];
    const auto* at = std::find(std::begin(VgaPalette), std::end(VgaPalette), c);
    result.pixels.push_back(at == std::end(VgaPalette) ? -1 : static_cast<int>(at - VgaPalette));
  }
  return result;
}

// How many pixels of the picture differ from the dump's rectangle at (left, top), each
// dump pixel scale times repeated.
int Differences(const Image& image, const Dump& dump, int left, int top, int scale = 1) {
  int differ = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y) != dump.At(left + x / scale, top + y / scale)) ++differ;
  return differ;
}

fs::path DemoGame() {
  const std::string generator = TILERIX_DEMOGEN;
  if (generator.empty()) return {};
  const fs::path dir = MakeTestDirectory("cli-demo") / "game";
  fs::create_directories(dir);
  if (std::system(("'" + generator + "' " + Q(dir) + " > /dev/null").c_str()) != 0) return {};
  return dir;
}

// Every entry of a directory tree with its bytes and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const auto time = fs::last_write_time(e.path()).time_since_epoch().count();
    entries[fs::relative(e.path(), dir).string()] =
        std::to_string(time) + (e.is_regular_file() ? ":" + Slurp(e.path()) : "/");
  }
  return entries;
}

TEST(CommandLine, RenderDrawsTheGridAndScreenExactlyAsTheEditor) {
  const fs::path game = DemoGame();
  if (game.empty()) GTEST_SKIP() << "the demo generator is not built";
  const fs::path work = game.parent_path();
  // The pointer waits in the corner, where it names no cell; each level on its first visit.
  const fs::path copy = work / "editor";
  fs::copy(game, copy);
  RunResult editor = RunPlayer(copy,
                               "move 639 479\nkey Enter\ndump l1.dump\nkey PgUp\ndump l2.dump\n"
                               "key PgUp\ndump l3.dump\nkey o\ndump l3o.dump\nkey f\n"
                               "dump l3of.dump\nkey F11\n");
  ASSERT_EQ(editor.exitCode, 0) << editor.out << editor.err;

  const ProgramRun grid = Render(Q(game) + " --level 1,2,3 -o grid", work);
  ASSERT_EQ(grid.exitCode, 0) << grid.err;
  const ProgramRun screen = Render(Q(game) + " --level 3,1 --screen -o screen", work);
  ASSERT_EQ(screen.exitCode, 0) << screen.err;
  const ProgramRun scaled = Render(Q(game) + " --level 2 --scale 3 -o scaled", work);
  ASSERT_EQ(scaled.exitCode, 0) << scaled.err;
  const ProgramRun toggled = Render(Q(game) + " --level 3 --no-objects -o o", work);
  const ProgramRun both = Render(Q(game) + " --level 3 --no-objects --floor-codes -o of", work);
  ASSERT_EQ(toggled.exitCode + both.exitCode, 0) << toggled.err << both.err;

  const char* names[] = {"01-Demo_Cellblock.png", "02-Demo_Blue_Halls.png",
                         "03-Demo_Wood_Lodge.png"};
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    const Dump dump = ReadDump(copy / ("l" + std::to_string(level) + ".dump"));
    const Image image = ReadPng(work / "grid" / names[level - 1]);
    ASSERT_EQ(image.width, 448);
    ASSERT_EQ(image.height, 448);
    EXPECT_EQ(Differences(image, dump, 6, 6), 0);
    if (level != 2) {
      const Image whole = ReadPng(work / "screen" / names[level - 1]);
      ASSERT_EQ(whole.width, 640);
      ASSERT_EQ(whole.height, 480);
      EXPECT_EQ(Differences(whole, dump, 0, 0), 0);
    }
  }
  const Image big = ReadPng(work / "scaled" / names[1]);
  ASSERT_EQ(big.width, 3 * 448);
  EXPECT_EQ(Differences(big, ReadDump(copy / "l2.dump"), 6, 6, 3), 0);
  EXPECT_EQ(Differences(ReadPng(work / "o" / names[2]), ReadDump(copy / "l3o.dump"), 6, 6), 0);
  EXPECT_EQ(Differences(ReadPng(work / "of" / names[2]), ReadDump(copy / "l3of.dump"), 6, 6), 0);
  // The toggles change the picture: it is not the same grid written three times.
  EXPECT_GT(Differences(ReadPng(work / "o" / names[2]), ReadDump(copy / "l3.dump"), 6, 6), 100);

  const ProgramRun sheet = Render(Q(game) + " --sheet -o sheet", work);
  ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
  const Image all = ReadPng(work / "sheet" / "sheet.png");
  EXPECT_EQ(all.width, 8 + 4 * 456);  // ten levels: four columns, three rows
  EXPECT_EQ(all.height, 8 + 3 * 470);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(work / "sheet")) files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"sheet.png"});
}

TEST(CommandLine, NothingIsWrittenIntoTheGameDirectory) {
  const fs::path game = DemoGame();
  if (game.empty()) GTEST_SKIP() << "the demo generator is not built";
  const auto before = Snapshot(game);
  EXPECT_EQ(Check("", game).exitCode, 1);
  EXPECT_EQ(Check("--json .", game).exitCode, 1);
  // Pictures for the game directory itself, or a folder in it, are refused.
  for (const std::string args : {"", "-o .", "-o pictures", ". -o ./sub/../x"}) {
    SCOPED_TRACE(args);
    const ProgramRun run = Render(args, game);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("tilerix-render: the pictures would go into the game directory"),
              std::string::npos)
        << run.err;
  }
  EXPECT_EQ(Render(". -o ../elsewhere --sheet", game).exitCode, 0);
  EXPECT_EQ(Snapshot(game), before);
  EXPECT_TRUE(fs::exists(game.parent_path() / "elsewhere" / "sheet.png"));
}

TEST(CommandLine, ExitStatusesAndMessages) {
  const fs::path game = DemoGame();
  if (game.empty()) GTEST_SKIP() << "the demo generator is not built";
  const fs::path work = game.parent_path();
  fs::create_directories(work / "empty");
  struct Case {
    bool render;
    std::string args;
    int status;
    std::string inOut, inErr;
  };
  const Case cases[] = {
      {false, "game --level 1,2", 0, "2 levels checked: 0 levels make the game quit", ""},
      {false, "game", 1, "game/GAMEMAPS.WL1:8: error: too many doors", ""},
      {false, "game --level 8 -q", 1, "1 level checked: 1 level makes the game quit", ""},
      {false, "missing", 2, "", "tilerix-check: cannot open the directory missing"},
      {false, "empty", 2, "", "tilerix-check: ERROR:  Could Not Find Wolfenstein/SoD Files!"},
      {false, "game --level 0", 2, "", "tilerix-check: level 0 is not in this game set (1 to 10)"},
      {false, "game --level 11", 2, "", "level 11 is not in this game set"},
      {false, "game --level x", 2, "", "tilerix-check: "},
      {false, "--frobnicate", 2, "", "Run tilerix-check --help"},
      {false, "--help", 0, "Exit status: 0 when every level loads in the game", ""},
      {false, "--version", 0, "tilerix-check (tilerix) ", ""},
      {true, "--version", 0, "tilerix-render (tilerix) ", ""},
      {true, "--help", 0, "--no-objects", ""},
      {true, "game -o out --scale 0", 2, "", "tilerix-render: "},
      {true, "empty -o out", 2, "", "Could Not Find Wolfenstein/SoD Files!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun run = c.render ? Render(c.args, work) : Check(c.args, work);
    EXPECT_EQ(run.exitCode, c.status) << run.out << run.err;
    EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    if (c.status == 2) {
      EXPECT_EQ(run.out, "");
    }
  }
  // A save stopped part way is left for the editor to finish; neither program reads on.
  fs::copy(game, work / "saving");
  std::ofstream(work / "saving" / ".tilerix-save") << "tilerix save 1\n";
  const auto before = Snapshot(work / "saving");
  for (bool render : {false, true}) {
    const ProgramRun run = render ? Render("saving -o out2", work) : Check("saving", work);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("a save was stopped part way in saving (.tilerix-save)"),
              std::string::npos)
        << run.err;
  }
  EXPECT_EQ(Snapshot(work / "saving"), before);
  // Define files are needed for pictures, not for the check.
  fs::remove(game / "mapdata.wl1");
  EXPECT_EQ(Check("game --level 1", work).exitCode, 0);
  const ProgramRun render = Render("game -o out", work);
  EXPECT_EQ(render.exitCode, 2);
  EXPECT_NE(render.err.find("ERROR:  Could Not Find Tilerix Define Files!"), std::string::npos);
}

TEST(CommandLine, JsonCarriesTheSameFindingsAsTheLines) {
  const fs::path game = DemoGame();
  if (game.empty()) GTEST_SKIP() << "the demo generator is not built";
  const ProgramRun text = Check("", game);
  const ProgramRun json = Check("--json", game);
  ASSERT_EQ(json.exitCode, text.exitCode);
  const auto report = nlohmann::json::parse(json.out);
  ASSERT_EQ(report["levels"].size(), 10u);
  int findings = 0;
  for (const auto& level : report["levels"]) {
    for (const auto& f : level["findings"]) {
      ++findings;
      std::string line = "GAMEMAPS.WL1:" + std::to_string(level["level"].get<int>()) + ": " +
                         f["severity"].get<std::string>() + ": " + f["what"].get<std::string>();
      if (!f["cells"].empty()) {
        line += " (" + std::to_string(f["count"].get<int>()) + "; cells";
        for (const auto& c : f["cells"]) {
          line += ' ';
          line += std::to_string(c[0].get<int>()) + "," + std::to_string(c[1].get<int>());
        }
        line += ")";
      }
      EXPECT_NE(text.out.find(line + "\n"), std::string::npos) << line;
    }
    EXPECT_EQ(level["quits"], level["level"] == 8);
  }
  EXPECT_EQ(findings, 3);  // no start (6), no exit (7), 77 doors (8)
  EXPECT_EQ(report["summary"]["quitting"], 1);
  EXPECT_EQ(report["levels"][7]["counts"]["doors"], 77);
  EXPECT_EQ(report["levels"][0]["name"], "Demo Cellblock");
}

// A set in the old layout (maptemp) is read without waiting on the editor's warning,
// and a crafted level at and past the static limit gives the game's verdicts.
TEST(CommandLine, OldLayoutAndCraftedLimits) {
  const fs::path dir = MakeTestDirectory("cli-old");
  // The old layout always holds ten levels.
  std::vector<FixtureLevel> levels(10);
  for (FixtureLevel& l : levels) {
    l.map.fill(1);
    for (int x = 1; x <= 62; ++x)
      for (int y = 1; y <= 62; ++y) l.map[CellIndex(x, y)] = 108;
    l.objects[CellIndex(2, 2)] = 19;
    l.objects[CellIndex(60, 60)] = 99;
  }
  levels[0].name = "At the limit";
  levels[1].name = "Past it";
  for (int i = 0; i < 400; ++i) {
    if (i < 399) levels[0].objects[CellIndex(3 + i % 50, 10 + i / 50)] = 24;
    levels[1].objects[CellIndex(3 + i % 50, 10 + i / 50)] = 24;
  }
  WriteGame(dir, Layout::V10, ".WL1", levels);
  const ProgramRun run = Check("-q", dir);
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_EQ(run.out.find("maptemp.WL1:1:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("maptemp.WL1:2: error: too many static objects: the game holds 399 "
                         "and quits at the 400th with \"Too many static objects!\" (400; cells "
                         "3,10 4,10 "),
            std::string::npos)
      << run.out;
  const ProgramRun json = Check("--json --level 1", dir);
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out)["levels"][0]["counts"]["statics"], 399);
}

// A slot of the level directory that names no level: the check says so, for that level
// alone, and counts it as one the game quits on.
TEST(CommandLine, AbsentLevelsAreErrors) {
  const fs::path dir = MakeTestDirectory("cli-absent");
  std::vector<FixtureLevel> levels(10);
  for (FixtureLevel& l : levels) {
    l.map.fill(1);
    for (int x = 1; x <= 62; ++x)
      for (int y = 1; y <= 62; ++y) l.map[CellIndex(x, y)] = 108;
    l.objects[CellIndex(2, 2)] = 19;
    l.objects[CellIndex(60, 60)] = 99;
  }
  WriteGame(dir, Layout::V11, ".WL1", levels);
  std::vector<uint8_t> directory = ReadBytes(dir / "maphead.WL1");
  ASSERT_GE(directory.size(), 2u + 4 * 10);
  for (int i = 0; i < 4; ++i) directory[2 + 4 * 2 + i] = 0xFF;  // level 3
  std::ofstream(dir / "maphead.WL1", std::ios::binary)
      .write(reinterpret_cast<const char*>(directory.data()),
             static_cast<std::streamsize>(directory.size()));
  const ProgramRun run = Check("-q", dir);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out,
            "gamemaps.WL1:3: error: no level stored in this slot: the game quits with "
            "\"CA_CacheMap: Tried to load a non existent map!\" when it comes to this level\n"
            "10 levels checked: 1 level makes the game quit; 1 error, 0 warnings\n");
}

// The released levels load in the game: no level passes its limits, and nothing else
// is found on them.
TEST(CommandLine, ReleasedSetsPassTheGamesLimits) {
  const fs::path shared = TILERIX_GAMEDATA_DIR;
  if (!fs::exists(shared)) GTEST_SKIP() << "no real game data";
  const fs::path here = MakeTestDirectory("cli-released");
  for (const char* set : {"wl1-v14", "sdm-v10"}) {
    SCOPED_TRACE(set);
    const ProgramRun run = Check("-q " + Q(shared / set), here);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("0 levels make the game quit; 0 errors, 0 warnings"), std::string::npos)
        << run.out;
    const auto report = nlohmann::json::parse(Check("--json " + Q(shared / set), here).out);
    for (const auto& level : report["levels"]) {
      EXPECT_EQ(level["mapCheck"]["verdict"], "PASSED") << level["level"];
      EXPECT_LT(level["counts"]["statics"], 400);
      EXPECT_LE(level["counts"]["actors"], 150);
    }
  }
  // Pictures of the shareware set with the define files we ship for it.
  const fs::path dir = MakeTestDirectory("cli-wl1");
  fs::copy(shared / "wl1-v14", dir / "game");
  fs::copy(fs::path(TILERIX_SOURCE_DIR) / "defines" / "wl1", dir / "game");
  const ProgramRun render = Render("game -o pictures", dir);
  EXPECT_EQ(render.exitCode, 0) << render.err;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "pictures"), fs::directory_iterator{}), 10);
  EXPECT_EQ(ReadPng(dir / "pictures" / "01-Wolf1_Map1.png").width, 448);
}

}  // namespace
