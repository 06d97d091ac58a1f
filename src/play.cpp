// tilerix-play SCRIPT: the whole editor on the headless backend, input from SCRIPT.
#include <cstdio>
#include <cstring>

#include "platform/Backend.h"
#include "platform/headless/Script.h"
#include "shell/Startup.h"
#include "ui/TextScreens.h"

static const char* const Usage =
    "usage: tilerix-play SCRIPT\n"
    "Runs the editor in the current directory without a window, its input from SCRIPT,\n"
    "and exits with the editor's exit code: 124 when the script ends while the editor\n"
    "still waits for input, 2 when the script cannot be read or has a bad line.\n"
    "\n"
    "One command a line; # starts a comment:\n"
    "  key K [K ...]     key presses at once: a character, or Esc Enter Backspace Space Tab\n"
    "                    F1..F12 Home End PgUp PgDn Up Down Left Right Ins Del\n"
    "  type TEXT         each character of TEXT (to the line's end) as a key press\n"
    "  move X Y          the pointer to screen pixel (X, Y)\n"
    "  press B[+B]       buttons down: left, right, middle\n"
    "  release           all buttons up\n"
    "  click X Y [B]     move, press B (default left), release\n"
    "  hold M / free M   hold or let go of shift, ctrl, alt; while held, keys give what the\n"
    "                    keyboard gives (ctrl+z 26, alt+y 0 then scan code 0x15, shift+F1\n"
    "                    0 then 0x54); characters arrive as written under shift\n"
    "  screenshot FILE   the screen as PNG\n"
    "  dump FILE         the screen raw, one colour number a pixel\n"
    "  text FILE         the 80x25 text screen as UTF-8 text\n"
    "  fault N [ERROR]   from the next file call on, the N-th fails with ERROR (ENOSPC, EIO,\n"
    "                    EACCES ...), or without ERROR stops the run dead there\n"
    "  fault create|list|write ERROR   every call of that kind fails with ERROR\n"
    "  fault none        file calls work again\n";

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("tilerix-play %s\n", VersionText);
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: tilerix-play SCRIPT (--help for the commands)\n");
    return 2;
  }
  if (!LoadSessionScript(argv[1])) return 2;
  BackendStart();
  RunEditor();
}
