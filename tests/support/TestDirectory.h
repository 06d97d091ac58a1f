// Temporary directories of the tests. Each is a fresh empty directory under the system's
// temporary directory, named tilerix-<tag>-<process>-<number>. They are all removed when
// the test program ends with every test passed, and kept for a look when one failed.
#pragma once
#include <filesystem>
#include <string>

std::filesystem::path MakeTestDirectory(const std::string& tag);

// While it lives, dir is the current directory; the one before is current again after.
struct WorkingDirectory {
  explicit WorkingDirectory(const std::filesystem::path& dir);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;
  std::filesystem::path previous;
};

// A fresh test directory, the current directory while this lives.
struct TestDirectory {
  explicit TestDirectory(const std::string& tag = "test");
  std::filesystem::path path;
  WorkingDirectory here;
};
