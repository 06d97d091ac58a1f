/* Checks that pointer moves which change nothing on the screen present no frame: moves
 * the pointer through the given picture points with XTest, the last of which must change
 * the watched region, and looks at the region at the first frame the window presents
 * after them (XDamage). Exit 0 when that frame already shows the last move's change;
 * 1 when it still shows the old picture, i.e. a frame was presented for the moves before.
 * Usage: quiet_moves NAME X Y W H POINT... LAST  (picture pixels; points as "x,y")
 * Build: cc -O2 -I../../tools/x11 quiet_moves.c -o quiet_moves -lX11 -lXtst -lXdamage */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "XProbe.h"

static int scale, ox, oy;

/* The region's pixels as the window shows them, one sample per picture pixel. */
static unsigned long* ReadRegion(Display* d, Window w, int x, int y, int width, int height) {
  XImage* image = XGetImage(d, w, ox + x * scale, oy + y * scale, width * scale, height * scale,
                            AllPlanes, ZPixmap);
  if (!image) return NULL;
  unsigned long* pixels = malloc(sizeof *pixels * width * height);
  for (int row = 0; row < height; row++)
    for (int col = 0; col < width; col++)
      pixels[row * width + col] = XGetPixel(image, col * scale, row * scale) & 0xFFFFFF;
  XDestroyImage(image);
  return pixels;
}

int main(int argc, char** argv) {
  if (argc < 8) return fprintf(stderr, "usage: quiet_moves NAME X Y W H POINT... LAST\n"), 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "no display\n"), 2;
  Window w = FindWindow(d, DefaultRootWindow(d), argv[1]);
  if (!w) return fprintf(stderr, "no window %s\n", argv[1]), 2;
  int eventBase, errorBase;
  if (!XDamageQueryExtension(d, &eventBase, &errorBase)) return fprintf(stderr, "no XDamage\n"), 2;
  int x = atoi(argv[2]), y = atoi(argv[3]), width = atoi(argv[4]), height = atoi(argv[5]);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  scale = a.width / 640 < a.height / 480 ? a.width / 640 : a.height / 480;
  if (scale < 1) scale = 1;
  ox = (a.width - 640 * scale) / 2;
  oy = (a.height - 480 * scale) / 2;
  unsigned long* before = ReadRegion(d, w, x, y, width, height);
  if (!before) return fprintf(stderr, "cannot read the window\n"), 2;
  XDamageCreate(d, w, XDamageReportRawRectangles);
  XSync(d, False);
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
  }
  for (int i = 6; i < argc; i++) {
    int px, py, rx, ry;
    Window child;
    if (sscanf(argv[i], "%d,%d", &px, &py) != 2)
      return fprintf(stderr, "bad point %s\n", argv[i]), 2;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), ox + px * scale + scale / 2,
                          oy + py * scale + scale / 2, &rx, &ry, &child);
    XTestFakeMotionEvent(d, -1, rx, ry, 0);
  }
  XFlush(d);
  double start = Now();
  while (Now() - start < 5000) {
    if (!XPending(d)) {
      struct pollfd fd = {ConnectionNumber(d), POLLIN, 0};
      poll(&fd, 1, 10);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != eventBase + XDamageNotify) continue;
    unsigned long* after = ReadRegion(d, w, x, y, width, height);
    int same = after && memcmp(after, before, sizeof *before * width * height) == 0;
    free(after);
    if (same) {
      printf("a frame was presented for pointer moves that drew nothing\n");
      return 1;
    }
    return 0;
  }
  printf("no frame within 5 s of the last move\n");
  return 1;
}
