// The rename wrapper behind RenameFailure.h.
#include "RenameFailure.h"

#include <cerrno>

int RenamesBeforeFailure = -1;
int RenameFailureError = EIO;
int RenameFailuresInARow = 1;
static int failuresLeft = 0;

extern "C" int __real_rename(const char* from, const char* to);

extern "C" int __wrap_rename(const char* from, const char* to) {
  if (RenamesBeforeFailure == 0) {
    RenamesBeforeFailure = -1;
    failuresLeft = RenameFailuresInARow;
  }
  if (failuresLeft > 0) {
    --failuresLeft;
    errno = RenameFailureError;
    return -1;
  }
  if (RenamesBeforeFailure > 0) --RenamesBeforeFailure;
  return __real_rename(from, to);
}
