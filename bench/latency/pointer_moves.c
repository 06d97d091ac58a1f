/* Moves the pointer back and forth over a rectangle of the 640x480 picture of the window
 * named NAME, one XTest move every 8 ms (a 125 Hz mouse), for SECONDS seconds; each move
 * goes 3 picture pixels on, so that it crosses a map cell every two or three moves.
 * Usage: pointer_moves NAME X1 Y1 X2 Y2 SECONDS
 * Build: cc -O2 pointer_moves.c -o pointer_moves -lX11 -lXtst */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "XProbe.h"

int main(int argc, char** argv) {
  if (argc != 7) return fprintf(stderr, "usage: pointer_moves NAME X1 Y1 X2 Y2 SECONDS\n"), 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "no display\n"), 2;
  Window w = FindWindow(d, DefaultRootWindow(d), argv[1]);
  if (!w) return fprintf(stderr, "no window %s\n", argv[1]), 2;
  int x1 = atoi(argv[2]), y1 = atoi(argv[3]), x2 = atoi(argv[4]), y2 = atoi(argv[5]);
  double seconds = atof(argv[6]);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  int scale = a.width / 640 < a.height / 480 ? a.width / 640 : a.height / 480;
  if (scale < 1) scale = 1;
  int ox = (a.width - 640 * scale) / 2, oy = (a.height - 480 * scale) / 2;
  int x = x1, y = y1, dx = 3;
  long moves = (long)(seconds * 125);
  for (long i = 0; i < moves; i++) {
    x += dx;
    if (x > x2 || x < x1) {
      dx = -dx;
      x += 2 * dx;
      y += 5;
      if (y > y2) y = y1;
    }
    int rx, ry;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), ox + x * scale, oy + y * scale, &rx, &ry,
                          &child);
    XTestFakeMotionEvent(d, -1, rx, ry, 0);
    XFlush(d);
    usleep(8000);
  }
  XSync(d, False);
  return 0;
}
