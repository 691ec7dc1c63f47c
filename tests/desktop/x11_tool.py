#!/usr/bin/env python3
"""X11 helpers for the desktop game's end-to-end test and measurements, on libX11 alone.

  x11_tool.py close WINDOW            asks the window to close, as a window manager's close
                                      button does (WM_DELETE_WINDOW)
  x11_tool.py grab WINDOW FILE.ppm    saves the window's pixels as a binary PPM
  x11_tool.py first-frame NAME -- COMMAND...
                                      starts COMMAND, prints the milliseconds until a window
                                      called NAME shows its first drawn (non-black) pixel, then
                                      closes it and waits; exit status is COMMAND's
  x11_tool.py panel HEIGHT            a desktop panel along the bottom of the screen: a dock
                                      window that reserves HEIGHT pixels; runs until killed
  x11_tool.py cover WINDOW SECONDS HOLD
                                      covers the window for SECONDS with another, while a third
                                      takes the keyboard focus and keeps it HOLD seconds longer;
                                      prints "covered" and "uncovered" as it goes
  x11_tool.py maximise WINDOW         asks the window manager to maximise the window
  x11_tool.py geometry WINDOW         prints the window's client area as X Y WIDTH HEIGHT, on
                                      the screen, and its frame as TOP LEFT BOTTOM RIGHT
  x11_tool.py min-size WINDOW         prints the smallest size the window lets the window
                                      manager give it, as WIDTH HEIGHT (0 0 when it sets none)
  x11_tool.py workarea                prints the screen's usable area as X Y WIDTH HEIGHT
  x11_tool.py find NAME               prints the first viewable window called NAME; exit
                                      status 1 when there is none
  x11_tool.py find-prefix PREFIX      the same for a window whose name starts with PREFIX
  x11_tool.py title WINDOW            prints the window's title
"""
import ctypes
import subprocess
import sys
import time

c_ulong = ctypes.c_ulong
c_long = ctypes.c_long
c_int = ctypes.c_int
c_void_p = ctypes.c_void_p
c_char_p = ctypes.c_char_p

CLIENT_MESSAGE = 33
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
XA_ATOM = 4
XA_CARDINAL = 6
P_MIN_SIZE = 1 << 4
PROP_MODE_REPLACE = 0
CW_BACK_PIXEL = 1 << 1
CW_OVERRIDE_REDIRECT = 1 << 9
REVERT_TO_NONE = 0
SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int),
                ("data", c_void_p), ("byte_order", c_int), ("bitmap_unit", c_int),
                ("bitmap_bit_order", c_int), ("bitmap_pad", c_int), ("depth", c_int),
                ("bytes_per_line", c_int), ("bits_per_pixel", c_int), ("red_mask", c_ulong),
                ("green_mask", c_ulong), ("blue_mask", c_ulong)]


class XSetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", c_ulong), ("background_pixel", c_ulong),
                ("border_pixmap", c_ulong), ("border_pixel", c_ulong), ("bit_gravity", c_int),
                ("win_gravity", c_int), ("backing_store", c_int), ("backing_planes", c_ulong),
                ("backing_pixel", c_ulong), ("save_under", c_int), ("event_mask", c_long),
                ("do_not_propagate_mask", c_long), ("override_redirect", c_int),
                ("colormap", c_ulong), ("cursor", c_ulong)]


class XSizeHints(ctypes.Structure):
    _fields_ = [("flags", c_long), ("x", c_int), ("y", c_int), ("width", c_int),
                ("height", c_int), ("pad", c_int * 13)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                ("border_width", c_int), ("depth", c_int), ("visual", c_void_p),
                ("root", c_ulong), ("class", c_int), ("bit_gravity", c_int),
                ("win_gravity", c_int), ("backing_store", c_int), ("backing_planes", c_ulong),
                ("backing_pixel", c_ulong), ("save_under", c_int), ("colormap", c_ulong),
                ("map_installed", c_int), ("map_state", c_int), ("all_event_masks", c_long),
                ("your_event_mask", c_long), ("do_not_propagate_mask", c_long),
                ("override_redirect", c_int), ("screen", c_void_p)]


def load_xlib():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = c_void_p
    x.XOpenDisplay.argtypes = [c_char_p]
    x.XDefaultRootWindow.restype = c_ulong
    x.XDefaultRootWindow.argtypes = [c_void_p]
    x.XInternAtom.restype = c_ulong
    x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
    x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, ctypes.POINTER(XEvent)]
    x.XFlush.argtypes = [c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, ctypes.c_uint, ctypes.c_uint,
                            c_ulong, c_int]
    x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    x.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, ctypes.POINTER(XWindowAttributes)]
    x.XQueryTree.argtypes = [c_void_p, c_ulong, ctypes.POINTER(c_ulong), ctypes.POINTER(c_ulong),
                             ctypes.POINTER(ctypes.POINTER(c_ulong)), ctypes.POINTER(ctypes.c_uint)]
    x.XFetchName.argtypes = [c_void_p, c_ulong, ctypes.POINTER(c_char_p)]
    x.XFree.argtypes = [c_void_p]
    x.XCreateWindow.restype = c_ulong
    x.XCreateWindow.argtypes = [c_void_p, c_ulong, c_int, c_int, ctypes.c_uint, ctypes.c_uint,
                                ctypes.c_uint, c_int, ctypes.c_uint, c_void_p, c_ulong,
                                ctypes.POINTER(XSetWindowAttributes)]
    x.XChangeProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_ulong, c_int, c_int, c_void_p,
                                  c_int]
    x.XMapRaised.argtypes = [c_void_p, c_ulong]
    x.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong,
                                     ctypes.POINTER(c_ulong), ctypes.POINTER(c_int),
                                     ctypes.POINTER(c_ulong), ctypes.POINTER(c_ulong),
                                     ctypes.POINTER(ctypes.POINTER(c_long))]
    x.XSetWMNormalHints.argtypes = [c_void_p, c_ulong, ctypes.POINTER(XSizeHints)]
    x.XUnmapWindow.argtypes = [c_void_p, c_ulong]
    x.XDestroyWindow.argtypes = [c_void_p, c_ulong]
    x.XSetInputFocus.argtypes = [c_void_p, c_ulong, c_int, c_ulong]
    x.XSync.argtypes = [c_void_p, c_int]
    x.XDisplayWidth.argtypes = [c_void_p, c_int]
    x.XDisplayHeight.argtypes = [c_void_p, c_int]
    x.XTranslateCoordinates.argtypes = [c_void_p, c_ulong, c_ulong, c_int, c_int,
                                        ctypes.POINTER(c_int), ctypes.POINTER(c_int),
                                        ctypes.POINTER(c_ulong)]
    return x


class Display:
    def __init__(self):
        self.x = load_xlib()
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("x11_tool: cannot open the X display")
        # An X error (a window that just went away) must not end the tool.
        self.handler = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(self.handler)

    def close_window(self, window):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = self.x.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)

    def atom(self, name):
        return self.x.XInternAtom(self.display, name.encode(), 0)

    def root(self):
        return self.x.XDefaultRootWindow(self.display)

    def create(self, x, y, width, height, colour, override_redirect):
        attributes = XSetWindowAttributes()
        attributes.background_pixel = colour
        attributes.override_redirect = 1 if override_redirect else 0
        return self.x.XCreateWindow(self.display, self.root(), x, y, width, height, 0, 0, 1, None,
                                    CW_BACK_PIXEL | CW_OVERRIDE_REDIRECT, ctypes.byref(attributes))

    def set_longs(self, window, name, kind, values):
        data = (c_long * len(values))(*values)
        self.x.XChangeProperty(self.display, window, self.atom(name), kind, 32,
                               PROP_MODE_REPLACE, data, len(values))

    def panel(self, height):
        width = self.x.XDisplayWidth(self.display, 0)
        screen_height = self.x.XDisplayHeight(self.display, 0)
        window = self.create(0, screen_height - height, width, height, 0x404040, False)
        hints = XSizeHints()
        hints.flags = 1 | 2  # the position and size are the user's: keep them
        hints.x, hints.y, hints.width, hints.height = 0, screen_height - height, width, height
        self.x.XSetWMNormalHints(self.display, window, ctypes.byref(hints))
        self.set_longs(window, "_NET_WM_WINDOW_TYPE", XA_ATOM,
                       [self.atom("_NET_WM_WINDOW_TYPE_DOCK")])
        self.set_longs(window, "_NET_WM_STRUT", XA_CARDINAL, [0, 0, 0, height])
        self.set_longs(window, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL,
                       [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
        self.x.XMapRaised(self.display, window)
        self.x.XFlush(self.display)

    def cover(self, window, seconds, hold):
        size = self.size(window)
        if not size:
            sys.exit("x11_tool: no window %#x" % window)
        x, y = self.origin(window)
        # Windows no window manager looks after: it neither places them nor hands the focus
        # back when the cover goes, so the covered window stays without focus meanwhile.
        holder = self.create(0, 0, 1, 1, 0, True)
        cover = self.create(x, y, size[0], size[1], 0xFF00FF, True)
        self.x.XMapRaised(self.display, holder)
        self.x.XMapRaised(self.display, cover)
        self.x.XSync(self.display, 0)
        self.x.XSetInputFocus(self.display, holder, REVERT_TO_NONE, 0)
        self.x.XSync(self.display, 0)
        print("covered", flush=True)
        time.sleep(seconds)
        self.x.XDestroyWindow(self.display, cover)
        self.x.XSync(self.display, 0)
        print("uncovered", flush=True)
        time.sleep(hold)
        self.x.XDestroyWindow(self.display, holder)
        self.x.XSync(self.display, 0)

    def origin(self, window):
        x, y, child = c_int(), c_int(), c_ulong()
        self.x.XTranslateCoordinates(self.display, window, self.root(), 0, 0, ctypes.byref(x),
                                     ctypes.byref(y), ctypes.byref(child))
        return x.value, y.value

    def longs(self, window, name, count):
        """The first count values of a 32-bit property, or None."""
        kind, fmt = c_ulong(), c_int()
        items, after = c_ulong(), c_ulong()
        data = ctypes.POINTER(c_long)()
        status = self.x.XGetWindowProperty(self.display, window, self.atom(name), 0, count, 0, 0,
                                           ctypes.byref(kind), ctypes.byref(fmt),
                                           ctypes.byref(items), ctypes.byref(after),
                                           ctypes.byref(data))
        if status != 0 or not data:
            return None
        try:
            return [data[i] for i in range(items.value)] if items.value >= count else None
        finally:
            self.x.XFree(data)

    def maximise(self, window):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.atom("_NET_WM_STATE")
        event.xclient.format = 32
        event.xclient.data[0] = 1  # add
        event.xclient.data[1] = self.atom("_NET_WM_STATE_MAXIMIZED_VERT")
        event.xclient.data[2] = self.atom("_NET_WM_STATE_MAXIMIZED_HORZ")
        event.xclient.data[3] = 1  # from an application
        self.x.XSendEvent(self.display, self.root(), 0, SUBSTRUCTURE_MASKS, ctypes.byref(event))
        self.x.XFlush(self.display)

    def size(self, window):
        attributes = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return attributes.width, attributes.height, attributes.map_state

    def pixels(self, window, x, y, width, height):
        """Rows of (r, g, b) tuples, or None when the window cannot be read."""
        image = self.x.XGetImage(self.display, window, x, y, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        try:
            info = image.contents
            if info.bits_per_pixel != 32:
                sys.exit("x11_tool: only 32-bit pixels are read")
            raw = ctypes.string_at(info.data, info.bytes_per_line * info.height)
            shifts = [(mask & -mask).bit_length() - 1
                      for mask in (info.red_mask, info.green_mask, info.blue_mask)]
            # Little-endian words: a channel at bit shift s is byte s / 8 of each pixel.
            offsets = [s // 8 for s in shifts] if sys.byteorder == "little" else None
            rows = []
            for row in range(info.height):
                line = raw[row * info.bytes_per_line:row * info.bytes_per_line + 4 * info.width]
                if offsets and all(s % 8 == 0 for s in shifts):
                    r, g, b = offsets
                    rows.append(list(zip(line[r::4], line[g::4], line[b::4])))
                else:
                    values = memoryview(line).cast("I")
                    rows.append([tuple((v >> s) & 0xFF for s in shifts) for v in values])
            return rows
        finally:
            self.x.XDestroyImage(image)

    def name(self, window):
        """The window's title: WM_NAME, or _NET_WM_NAME where only that is set."""
        title = c_char_p()
        if self.x.XFetchName(self.display, window, ctypes.byref(title)) and title.value:
            value = title.value.decode(errors="replace")
            self.x.XFree(title)
            return value
        kind, fmt = c_ulong(), c_int()
        items, after = c_ulong(), c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self.x.XGetWindowProperty(self.display, window, self.atom("_NET_WM_NAME"), 0, 256,
                                           0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                                           ctypes.byref(items), ctypes.byref(after),
                                           ctypes.cast(ctypes.byref(data),
                                                       ctypes.POINTER(ctypes.POINTER(c_long))))
        if status != 0 or not data:
            return None
        try:
            return bytes(data[:items.value]).decode(errors="replace") if fmt.value == 8 else None
        finally:
            self.x.XFree(data)

    def find(self, name, window=None, prefix=False):
        """The first viewable window called name (or whose name starts so), searching the whole
        tree."""
        window = window or self.x.XDefaultRootWindow(self.display)
        title = self.name(window)
        if title is not None and (title.startswith(name) if prefix else title == name):
            size = self.size(window)
            if size and size[2] == 2:  # IsViewable
                return window
        root, parent = c_ulong(), c_ulong()
        children = ctypes.POINTER(c_ulong)()
        count = ctypes.c_uint()
        if not self.x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return None
        try:
            for i in range(count.value):
                found = self.find(name, children[i], prefix)
                if found:
                    return found
        finally:
            if children:
                self.x.XFree(children)
        return None


def grab(display, window, path):
    size = display.size(window)
    if not size:
        sys.exit("x11_tool: no window %#x" % window)
    rows = display.pixels(window, 0, 0, size[0], size[1])
    if rows is None:
        sys.exit("x11_tool: cannot read window %#x" % window)
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (size[0], size[1]))
        out.write(bytes(channel for row in rows for pixel in row for channel in pixel))


def first_frame(display, name, command, timeout=20.0):
    start = time.monotonic()
    process = subprocess.Popen(command)
    window = None
    elapsed = None
    while time.monotonic() - start < timeout and process.poll() is None:
        window = window or display.find(name)
        if window:
            corner = display.pixels(window, 4, 4, 1, 1)
            if corner and corner[0][0] != (0, 0, 0):
                elapsed = time.monotonic() - start
                break
            if corner is None:
                window = None  # gone again: look for its successor
        time.sleep(0.001)
    if elapsed is None:
        process.kill()
        process.wait()
        sys.exit("x11_tool: no frame from %s within %.0f s" % (name, timeout))
    print("%.1f" % (elapsed * 1000))
    sys.stdout.flush()
    display.close_window(window)
    return process.wait()


def main(argv):
    if len(argv) >= 2 and argv[0] == "close":
        Display().close_window(int(argv[1], 0))
        return 0
    if len(argv) == 3 and argv[0] == "grab":
        grab(Display(), int(argv[1], 0), argv[2])
        return 0
    if len(argv) >= 4 and argv[0] == "first-frame" and argv[2] == "--":
        return first_frame(Display(), argv[1], argv[3:])
    if len(argv) == 2 and argv[0] == "panel":
        Display().panel(int(argv[1]))
        while True:
            time.sleep(60)
    if len(argv) == 4 and argv[0] == "cover":
        Display().cover(int(argv[1], 0), float(argv[2]), float(argv[3]))
        return 0
    if len(argv) == 2 and argv[0] == "geometry":
        display = Display()
        window = int(argv[1], 0)
        size = display.size(window)
        if not size:
            sys.exit("x11_tool: no window %#x" % window)
        # _NET_FRAME_EXTENTS is left, right, top, bottom.
        frame = display.longs(window, "_NET_FRAME_EXTENTS", 4) or [0, 0, 0, 0]
        print(*display.origin(window), size[0], size[1], frame[2], frame[0], frame[3], frame[1])
        return 0
    if len(argv) == 2 and argv[0] in ("find", "find-prefix"):
        window = Display().find(argv[1], prefix=argv[0] == "find-prefix")
        if not window:
            return 1
        print(window)
        return 0
    if len(argv) == 2 and argv[0] == "title":
        title = Display().name(int(argv[1], 0))
        if title is None:
            return 1
        print(title)
        return 0
    if len(argv) == 2 and argv[0] == "min-size":
        # WM_NORMAL_HINTS: flags, four obsolete fields, then the minimum width and height.
        hints = Display().longs(int(argv[1], 0), "WM_NORMAL_HINTS", 7)
        has_minimum = hints and hints[0] & P_MIN_SIZE
        print(*(hints[5:7] if has_minimum else [0, 0]))
        return 0
    if len(argv) == 1 and argv[0] == "workarea":
        display = Display()
        area = display.longs(display.root(), "_NET_WORKAREA", 4)
        if not area:
            width = display.x.XDisplayWidth(display.display, 0)
            area = [0, 0, width, display.x.XDisplayHeight(display.display, 0)]
        print(*area)
        return 0
    if len(argv) == 2 and argv[0] == "maximise":
        Display().maximise(int(argv[1], 0))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
