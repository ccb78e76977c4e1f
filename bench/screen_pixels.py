#!/usr/bin/env python3
"""Reads pixels of an X window, to see what a window on a virtual display shows.

  screen_pixels.py WINDOW X,Y ...                 prints each pixel as "X,Y RRGGBB"
  screen_pixels.py WINDOW X,Y=RRGGBB ...          the same, and exits 1 unless every pixel is within
                                                  TOLERANCE (default 24) of its colour on each channel

WINDOW is an X window id (as xdotool prints it); X,Y are in the window's own pixels. Reads through
the X library that the window's display already needs, so nothing else is installed for it."""

import ctypes
import ctypes.util
import os
import sys

ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
Z_PIXMAP = 2


def open_x():
    path = ctypes.util.find_library("X11")
    if not path:
        sys.exit("screen_pixels: no X library (libX11) on this machine")
    x = ctypes.CDLL(path)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XGetPixel.restype = ctypes.c_ulong
    x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.c_void_p]
    return x


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    window = int(argv[1], 0)
    tolerance = int(os.environ.get("TOLERANCE", "24"))
    x = open_x()
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("screen_pixels: cannot open the display %r" % os.environ.get("DISPLAY", ""))
    wrong = []
    for arg in argv[2:]:
        point, _, want = arg.partition("=")
        px, py = (int(v) for v in point.split(","))
        image = x.XGetImage(display, window, px, py, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("screen_pixels: cannot read %s of window %s (off the window?)" % (point, argv[1]))
        seen = x.XGetPixel(image, 0, 0) & 0xFFFFFF  # a 24-bit TrueColor visual: 0xRRGGBB
        x.XDestroyImage(image)
        print("%s %06X" % (point, seen))
        if want:
            w = int(want, 16)
            if any(abs(((seen >> s) & 255) - ((w >> s) & 255)) > tolerance for s in (0, 8, 16)):
                wrong.append("%s is %06X, not %06X" % (point, seen, w))
    if wrong:
        print("screen_pixels: " + "; ".join(wrong), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
