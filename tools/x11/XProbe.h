/* What the X measuring and checking programs (bench/latency, tests/window) share: a
 * millisecond clock and finding a window by its title. */
#pragma once
#include <X11/Xlib.h>
#include <string.h>
#include <time.h>

/* Milliseconds on the monotonic clock. */
static inline double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The first window below w (w included) whose title is name, or 0. */
static inline Window FindWindow(Display* d, Window w, const char* name) {
  char* title = NULL;
  if (XFetchName(d, w, &title) && title) {
    int match = strcmp(title, name) == 0;
    XFree(title);
    if (match) return w;
  }
  Window root, parent, *kids = NULL;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n && !found; i++) found = FindWindow(d, kids[i], name);
    if (kids) XFree(kids);
  }
  return found;
}
