// Temporary directories of the tests, and the current directory moved into one.
#include "TestDirectory.h"

#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

static std::vector<fs::path>& MadeDirectories() {
  static std::vector<fs::path> dirs;
  return dirs;
}

namespace {
struct RemoveTestDirectories : ::testing::Environment {
  void TearDown() override {
    if (!::testing::UnitTest::GetInstance()->Passed()) return;
    std::error_code error;
    for (const fs::path& dir : MadeDirectories()) fs::remove_all(dir, error);
  }
};
[[maybe_unused]] ::testing::Environment* const removal =
    ::testing::AddGlobalTestEnvironment(new RemoveTestDirectories);
}  // namespace

fs::path MakeTestDirectory(const std::string& tag) {
  static int counter = 0;
  const std::string stem = "tilerix-" + tag + "-" + std::to_string(getpid()) + "-";
  for (;;) {
    fs::path dir = fs::temp_directory_path() / (stem + std::to_string(counter++));
    if (fs::create_directory(dir)) {
      MadeDirectories().push_back(dir);
      return dir;
    }
  }
}

WorkingDirectory::WorkingDirectory(const fs::path& dir) : previous(fs::current_path()) {
  fs::current_path(dir);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code error;
  fs::current_path(previous, error);
}

TestDirectory::TestDirectory(const std::string& tag) : path(MakeTestDirectory(tag)), here(path) {}
