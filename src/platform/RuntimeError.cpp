// Ending the program: the fatal runtime error report and the process exit.
#include "platform/RuntimeError.h"

#include <cstdio>

#include "platform/Backend.h"

void RuntimeError(int code, const char* where) {
  std::fflush(stdout);
  std::printf("Runtime error %d at %s.\n", code, where);
  std::fflush(stdout);
  std::fprintf(stderr, "Runtime error %d at %s.\n", code, where);
  EndProgram(code);
}

void EndProgram(int code) {
  std::fflush(stdout);
  BackendExit(code);
}
