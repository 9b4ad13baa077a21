/* Watches what a window's drawing changes on an X server: every damaged rectangle the
 * server reports (XDamage, raw rectangles) for SECONDS seconds, grouped into frames (reports
 * less than 4 ms apart belong to one present). Prints one line per second (frames, damaged
 * pixels a frame, their bounding box) and a summary.
 *
 *   damage-watch WINDOW-NAME SECONDS
 *
 * Built by scripts/measure: cc -O2 damage-watch.c -lX11 -lXdamage -lXfixes */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int byValue(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

static Window find(Display* d, Window w, const char* name) {
  char* title = NULL;
  if (XFetchName(d, w, &title) && title) {
    const int same = strcmp(title, name) == 0;
    XFree(title);
    XWindowAttributes a;
    if (same && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
  }
  Window root, parent, *kids = NULL;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = find(d, kids[i], name);
    if (kids) XFree(kids);
  }
  return found;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: damage-watch WINDOW-NAME SECONDS\n");
    return 2;
  }
  const double seconds = atof(argv[2]);
  Display* d = XOpenDisplay(NULL);
  if (!d) return fprintf(stderr, "no display\n"), 1;
  int event, error;
  if (!XDamageQueryExtension(d, &event, &error)) return fprintf(stderr, "no DAMAGE extension\n"), 1;
  Window w = 0;
  for (int i = 0; i < 200 && !(w = find(d, DefaultRootWindow(d), argv[1])); ++i) {
    struct timespec pause = {0, 50000000};
    nanosleep(&pause, NULL);
  }
  if (!w) return fprintf(stderr, "no window named %s\n", argv[1]), 1;
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  XDamageCreate(d, w, XDamageReportRawRectangles);
  XFlush(d);

  const double start = now();
  double last = 0, second = start;
  long frames = 0, framesThisSecond = 0, framePixels = 0, pixelsThisSecond = 0, fullFrames = 0;
  long maxFramePixels = 0, totalPixels = 0;
  static double gaps[100000];  /* between presents that follow each other closely (motion) */
  long gapCount = 0;
  int bx0 = a.width, by0 = a.height, bx1 = 0, by1 = 0;  /* this second's bounding box */
  printf("window %dx%d (%d px)\n", a.width, a.height, a.width * a.height);
  const int fd = ConnectionNumber(d);
  for (;;) {
    const double t = now();
    if (t - start >= seconds) break;
    if (t - second >= 1.0) {
      if (framesThisSecond)
        printf("%4.0f s: %3ld frames, %7ld px a frame, box %dx%d at %d,%d\n", second - start + 1, framesThisSecond,
               pixelsThisSecond / framesThisSecond, bx1 - bx0, by1 - by0, bx0, by0);
      else
        printf("%4.0f s:   0 frames\n", second - start + 1);
      fflush(stdout);
      second += 1.0;
      framesThisSecond = pixelsThisSecond = 0;
      bx0 = a.width, by0 = a.height, bx1 = by1 = 0;
    }
    if (!XPending(d)) {
      struct pollfd p = {fd, POLLIN, 0};
      poll(&p, 1, 5);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != event + XDamageNotify) continue;
    const XDamageNotifyEvent* de = (const XDamageNotifyEvent*)&e;
    const double at = now();
    if (at - last > 0.004) {  /* a new present */
      if (frames && at - last < 0.1 && gapCount < 100000) gaps[gapCount++] = at - last;
      if (frames && framePixels >= (long)a.width * a.height) ++fullFrames;
      ++frames, ++framesThisSecond;
      framePixels = 0;
    }
    last = at;
    const long px = (long)de->area.width * de->area.height;
    framePixels += px, pixelsThisSecond += px, totalPixels += px;
    if (framePixels > maxFramePixels) maxFramePixels = framePixels;
    if (de->area.x < bx0) bx0 = de->area.x;
    if (de->area.y < by0) by0 = de->area.y;
    if (de->area.x + de->area.width > bx1) bx1 = de->area.x + de->area.width;
    if (de->area.y + de->area.height > by1) by1 = de->area.y + de->area.height;
  }
  if (frames && framePixels >= (long)a.width * a.height) ++fullFrames;
  printf("in all: %ld frames in %.0f s, %ld of them the whole window; %ld px a frame on average (%.1f %% of the window), "
         "%ld at most\n",
         frames, seconds, fullFrames, frames ? totalPixels / frames : 0,
         frames ? 100.0 * (double)totalPixels / (double)frames / ((double)a.width * a.height) : 0.0, maxFramePixels);
  if (gapCount) {
    qsort(gaps, (size_t)gapCount, sizeof gaps[0], byValue);
    printf("while moving: a present every %.1f ms (median of %ld), %.0f frames a second\n", 1000 * gaps[gapCount / 2],
           gapCount, 1 / gaps[gapCount / 2]);
  }
  XCloseDisplay(d);
  return 0;
}
