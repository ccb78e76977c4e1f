/* A second X client beside the app's window, for the child lock's test on a virtual display.
 *
 *   x_keyboard_probe grab          tries to grab the keyboard as any other program could, and prints
 *                                  the answer: "AlreadyGrabbed" while another client holds it,
 *                                  "GrabSuccess" (the grab is let go at once) when none does
 *   x_keyboard_probe close NAME    asks the top-level window named NAME to close, as a window
 *                                  manager's close button does (WM_DELETE_WINDOW)
 *
 * Exit status 0 when the question could be asked, 1 when it could not (no display, no window). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <string.h>

static const char* grab_answer(int status) {
  switch (status) {
  case GrabSuccess: return "GrabSuccess";
  case AlreadyGrabbed: return "AlreadyGrabbed";
  case GrabInvalidTime: return "GrabInvalidTime";
  case GrabNotViewable: return "GrabNotViewable";
  case GrabFrozen: return "GrabFrozen";
  default: return "unknown";
  }
}

static int grab(Display* display) {
  int status = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (status == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
  printf("%s\n", grab_answer(status));
  return 0;
}

static Window find_named(Display* display, Window under, const char* name) {
  char* window_name = NULL;
  if (XFetchName(display, under, &window_name) && window_name) {
    int same = strcmp(window_name, name) == 0;
    XFree(window_name);
    if (same) return under;
  }
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  Window found = None;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return None;
  for (unsigned int i = 0; i < count && found == None; ++i) found = find_named(display, children[i], name);
  if (children) XFree(children);
  return found;
}

static int close_window(Display* display, const char* name) {
  Window window = find_named(display, DefaultRootWindow(display), name);
  if (window == None) {
    fprintf(stderr, "x_keyboard_probe: no window named '%s'\n", name);
    return 1;
  }
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int main(int argc, char** argv) {
  int is_grab = argc == 2 && strcmp(argv[1], "grab") == 0;
  int is_close = argc == 3 && strcmp(argv[1], "close") == 0;
  if (!is_grab && !is_close) {
    fprintf(stderr, "usage: x_keyboard_probe grab | x_keyboard_probe close NAME\n");
    return 1;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x_keyboard_probe: cannot open the display\n");
    return 1;
  }
  int status = is_grab ? grab(display) : close_window(display, argv[2]);
  XCloseDisplay(display);
  return status;
}
