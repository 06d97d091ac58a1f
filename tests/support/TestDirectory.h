// A fresh temporary directory made the current one for the length of a test.
#pragma once
#include <string>

struct TestDirectory {
  TestDirectory();
  ~TestDirectory();
  std::string path;
  std::string previous;
};
