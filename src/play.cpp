// tilerix-play SCRIPT: the whole editor on the headless backend, input from SCRIPT.
#include <cstdio>
#include "platform/Backend.h"
#include "platform/headless/Script.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tilerix-play SCRIPT\n");
    return 2;
  }
  if (!LoadSessionScript(argv[1])) return 2;
  BackendStart();
  RunEditor();
}
