// Temporary working directories for the game data tests.
#include "TestDirectory.h"

#include <unistd.h>

#include <climits>

#include "GameFiles.h"

TestDirectory::TestDirectory() {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) != nullptr) previous = cwd;
  path = MakeTempDirectory("tilerix-gamedata");
  if (chdir(path.c_str()) != 0) path.clear();
}

TestDirectory::~TestDirectory() {
  if (!previous.empty() && chdir(previous.c_str()) != 0) return;
  RemoveDirectoryTree(path);
}
