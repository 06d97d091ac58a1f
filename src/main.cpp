// tilerix: the level editor in a desktop window.
#include "platform/Backend.h"
#include "shell/Startup.h"

int main() {
  BackendStart();
  RunEditor();
}
