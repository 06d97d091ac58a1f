/* Time to a window's first complete frame: the moment screen pixel (X, Y) of the 640x480
 * picture turns non-black, seen through XDamage. Two ways to start the clock:
 *   first_frame key NAME X Y          presses Return (XTest) in the window named NAME
 *   first_frame exec NAME X Y CMD...  starts CMD, which opens the window named NAME
 * Prints the milliseconds.
 * Build: cc -O2 -I../../tools/x11 first_frame.c -o first_frame -lX11 -lXtst -lXdamage */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "XProbe.h"

static int errors = 0;
static int IgnoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  errors++;
  return 0;
}

/* Pixel (x, y) of the picture as the window shows it now, 0 when black or unreadable. */
static unsigned long PictureAt(Display* d, Window w, int x, int y) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
  int scale = a.width / 640 < a.height / 480 ? a.width / 640 : a.height / 480;
  if (scale < 1) scale = 1;
  int ox = (a.width - 640 * scale) / 2, oy = (a.height - 480 * scale) / 2;
  XImage* image = XGetImage(d, w, ox + x * scale, oy + y * scale, 1, 1, AllPlanes, ZPixmap);
  unsigned long p = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
  if (image) XDestroyImage(image);
  return p;
}

int main(int argc, char** argv) {
  if (argc < 5) return fprintf(stderr, "usage: first_frame key|exec NAME X Y [CMD...]\n"), 2;
  const char* name = argv[2];
  int x = atoi(argv[3]), y = atoi(argv[4]);
  Display* d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "no display\n"), 2;
  XSetErrorHandler(IgnoreErrors);
  int eventBase, errorBase;
  if (!XDamageQueryExtension(d, &eventBase, &errorBase)) return fprintf(stderr, "no XDamage\n"), 2;
  double t0 = 0;
  Window w = 0;
  if (strcmp(argv[1], "key") == 0) {
    w = FindWindow(d, DefaultRootWindow(d), name);
    if (!w) return fprintf(stderr, "no window %s\n", name), 2;
    XDamageCreate(d, w, XDamageReportRawRectangles);
    XSync(d, False);
    KeyCode code = XKeysymToKeycode(d, XK_Return);
    t0 = Now();
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    XFlush(d);
  } else {
    t0 = Now();
    if (fork() == 0) {
      /* Its output is not ours: whoever reads ours waits for it to end. */
      freopen("/dev/null", "w", stdout);
      execvp(argv[5], argv + 5);
      _exit(127);
    }
    while (!w && Now() - t0 < 10000) {
      w = FindWindow(d, DefaultRootWindow(d), name);
      if (!w) usleep(500);
    }
    if (!w) return fprintf(stderr, "no window %s appeared\n", name), 1;
    XDamageCreate(d, w, XDamageReportRawRectangles);
    XSync(d, False);
  }
  double t1 = 0;
  while (Now() - t0 < 10000) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) {
      /* A window may be made anew before it is shown (SDL does so for another visual). */
      Window again = FindWindow(d, DefaultRootWindow(d), name);
      if (again && again != w) {
        w = again;
        XDamageCreate(d, w, XDamageReportRawRectangles);
        XSync(d, False);
      }
    }
    if (PictureAt(d, w, x, y) != 0) {
      t1 = Now();
      break;
    }
    /* Sleep until the window is drawn on again, or 5 ms for a window still to come. */
    if (!XPending(d)) {
      struct pollfd fd = {ConnectionNumber(d), POLLIN, 0};
      poll(&fd, 1, 5);
    }
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
    }
  }
  if (!t1) {
    XWindowAttributes a;
    int ok = XGetWindowAttributes(d, w, &a);
    return fprintf(stderr, "pixel %d,%d stayed black (window 0x%lx %s, %dx%d)\n", x, y,
                   (unsigned long)w, ok && a.map_state == IsViewable ? "shown" : "not shown",
                   ok ? a.width : 0, ok ? a.height : 0),
           1;
  }
  printf("%.1f\n", t1 - t0);
  return 0;
}
