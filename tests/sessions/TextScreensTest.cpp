// The text screens line by line: where the fixed lines, the credit lines and the empty
// lines of the title banner, the old-version warning and the closing banner fall.
#include <gtest/gtest.h>

#include <sstream>

#include "SessionHarness.h"

using namespace session;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::string PressLine = "                  +-+-+-+ Press any key to continue +-+-+-+";

// Compares lines from `first` with the pattern: "" an empty line, "*" a credit line
// (any text that is not empty), anything else that exact line.
void ExpectLines(const std::vector<std::string>& lines, size_t first,
                 const std::vector<std::string>& pattern) {
  ASSERT_LE(first + pattern.size(), lines.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    if (pattern[i] == "*")
      EXPECT_FALSE(lines[first + i].empty());
    else
      EXPECT_EQ(lines[first + i], pattern[i]);
  }
}

const std::vector<std::string> TitleBanner = {"",
                                              "",
                                              "                         Orvanel Editor",
                                              "                               Version: 9.0.1-QX",
                                              "",
                                              "*",
                                              "*",
                                              "*",
                                              "*",
                                              "",
                                              "",
                                              "",
                                              "*",
                                              "*",
                                              "*",
                                              "",
                                              "",
                                              PressLine};

const std::vector<std::string> ClosingBanner = {
    "",
    "                Thanks for using Orvanel Tilerix",
    "                        Version: 9.0.1-QX Modification",
    "*",
    "*",
    "",
    "",
    "",
    "*",
    "*",
    "*",
    "",
    "",
    ""};

}  // namespace

TEST(TextScreens, OfARunWithoutGameFiles) {
  fs::path dir = MakeTestDirectory("shellscreens");
  RunResult run = RunPlayer(dir, "key F1\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines = Lines(run.out);
  std::vector<std::string> expected = TitleBanner;
  expected.insert(expected.end(), ClosingBanner.begin(), ClosingBanner.end());
  for (const char* line : {"ERROR:  Could Not Find Wolfenstein/SoD Files!", "",
                           "Be sure to install VKTEdit in the directory where your game files "
                           "are located!!"})
    expected.push_back(line);
  EXPECT_EQ(lines.size(), expected.size()) << run.out;
  ExpectLines(lines, 0, expected);
}

TEST(TextScreens, OldVersionWarningFollowsTheTitleBanner) {
  fs::path dir = MakeTestDirectory("shellwarning");
  std::vector<FixtureLevel> levels(10);
  WriteGame(dir, Layout::V10, ".WL1", levels);
  RunResult run = RunPlayer(dir, "key Enter\n");  // the warning's wait is left standing
  EXPECT_EQ(run.exitCode, 124);
  std::vector<std::string> lines = Lines(run.out);
  ExpectLines(lines, 0, TitleBanner);
  ExpectLines(lines, TitleBanner.size(),
              {"", "                               ***  WARNING  ***", "",
               "                You are running a rather old version of Wolf-3D.", "",
               "    This version supports only a limited number of map and object elements.", "",
               "              You can upgrade to the latest shareware version at",
               "               a nominal fee by calling Apogee or ID Software.",
               "                    (You pay only shipping and handling.)", "", PressLine});
  EXPECT_EQ(lines.size(), TitleBanner.size() + 12) << run.out;
}
