/* Click-to-present latency of the real editor window: clicks a map cell with XTest and
 * waits for the X server to report damage that turns the cell's pixel into the painted
 * colour. Prints one line per click and a summary, in milliseconds.
 * Usage: click_latency NAME CELLS  (NAME is the window's title; the editor must be showing
 * a level, the left button's item assigned, and each listed cell "X,Y" must not already
 * show it). The summary gives the median.
 * Build: cc -O2 click_latency.c -o click_latency -lX11 -lXtst -lXdamage */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "XProbe.h"

static unsigned long PixelAt(Display* d, Window w, int x, int y) {
  XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
  unsigned long p = image ? XGetPixel(image, 0, 0) : 0;
  if (image) XDestroyImage(image);
  return p;
}

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "no display\n"), 2;
  if (argc < 2) return fprintf(stderr, "usage: click_latency NAME CELLS...\n"), 2;
  Window w = FindWindow(d, DefaultRootWindow(d), argv[1]);
  if (!w) return fprintf(stderr, "no %s window\n", argv[1]), 2;
  int eventBase, errorBase;
  if (!XDamageQueryExtension(d, &eventBase, &errorBase)) return fprintf(stderr, "no XDamage\n"), 2;
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  int scale = a.width / 640 < a.height / 480 ? a.width / 640 : a.height / 480;
  if (scale < 1) scale = 1;
  int ox = (a.width - 640 * scale) / 2, oy = (a.height - 480 * scale) / 2;
  Damage damage = XDamageCreate(d, w, XDamageReportRawRectangles);
  double total = 0, worst = 0;
  int count = 0;
  double times[1000];
  for (int i = 2; i < argc; i++) {
    int cx, cy;
    if (sscanf(argv[i], "%d,%d", &cx, &cy) != 2) continue;
    /* Pointer on the cell's bottom-right pixel; the arrow extends down and right, so the
     * cell's centre stays clear of it. */
    int px = ox + (12 + 7 * cx) * scale, py = oy + (12 + 7 * cy) * scale;
    int sx = ox + (9 + 7 * cx) * scale, sy = oy + (9 + 7 * cy) * scale;
    int rx, ry;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), px, py, &rx, &ry, &child);
    XTestFakeMotionEvent(d, -1, rx, ry, 0);
    XSync(d, False);
    usleep(200000);
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
    }
    unsigned long before = PixelAt(d, w, sx, sy);
    double t0 = Now();
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
    double t1 = 0;
    while (Now() - t0 < 2000 && !t1) {
      if (!XPending(d)) {
        struct pollfd fd = {ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, 10);
        continue;
      }
      XEvent e;
      XNextEvent(d, &e);
      if (e.type != eventBase + XDamageNotify) continue;
      XDamageNotifyEvent* n = (XDamageNotifyEvent*)&e;
      if (sx < n->area.x || sx >= n->area.x + n->area.width || sy < n->area.y ||
          sy >= n->area.y + n->area.height)
        continue;
      if (PixelAt(d, w, sx, sy) != before) t1 = Now();
    }
    if (!t1) {
      printf("cell %d,%d: no change within 2 s\n", cx, cy);
      continue;
    }
    printf("cell %d,%d: %.1f ms\n", cx, cy, t1 - t0);
    if (count < 1000) times[count] = t1 - t0;
    total += t1 - t0;
    if (t1 - t0 > worst) worst = t1 - t0;
    count++;
  }
  XDamageDestroy(d, damage);
  for (int i = 1; i < count && i < 1000; i++) /* insertion sort for the median */
    for (int j = i; j > 0 && times[j - 1] > times[j]; j--) {
      double t = times[j];
      times[j] = times[j - 1];
      times[j - 1] = t;
    }
  if (count)
    printf("clicks %d, median %.1f ms, mean %.1f ms, worst %.1f ms\n", count,
           times[(count < 1000 ? count : 1000) / 2], total / count, worst);
  return count ? 0 : 1;
}
