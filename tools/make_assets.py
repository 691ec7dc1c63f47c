#!/usr/bin/env python3
"""Generates Zintra's sprites, sounds and asset manifest, and copies its fonts.

Usage: tools/make_assets.py [OUTPUT_DIR]   (default: the repo's assets/ folder)

Standard library only and fully deterministic, so the committed assets can be
rebuilt byte for byte. Shapes are drawn as signed distance fields and turned
into anti-aliased coverage, so every edge is smooth at any size.
"""

import math
import multiprocessing
import os
import random
import shutil
import struct
import sys
import wave
import zlib

# ---------------------------------------------------------------------------
# Look

PALETTE = {
    "blue": (143, 176, 255),
    "green": (105, 131, 4),
    "orange": (174, 69, 0),
    "pink": (241, 0, 195),
    "purple": (129, 46, 252),
    "red": (191, 17, 31),
    "teal": (56, 162, 141),
    "yellow": (174, 139, 0),
}
# Image pixels per world pixel: enough for the largest common display, a portrait 4K monitor
# (3840 / 1280 = 3) or a phone at pixel ratio 3 or more, so no sprite is ever enlarged.
DENSITY = 3
COLOUR_ORDER = ["blue", "green", "orange", "pink", "purple", "red", "teal", "yellow"]
# The one dark ink for text and for the art's dark parts: a deep slate with the palette's blue in
# it, softer than black on white and still far from every circuit colour.
INK = (33, 37, 58)
WHITE = (255, 255, 255)
NEUTRAL = (150, 150, 160)
FADE = (20, 20, 28)
SPAWN_GREY = (88, 88, 100)
FB_BLUE = (59, 89, 152)
BIRD_BLUE = (29, 161, 242)

# Quicksand's round ends and geometric letters match the title's rounded strokes. Sizes are
# world pixels, chosen so the longest text (the first instruction line) keeps a clear margin
# in the narrowest common view, 576 world pixels wide on a 360 x 800 phone.
FONT_DIR = "/usr/share/fonts/truetype/quicksand"  # Debian's fonts-quicksand
FONT_LICENCE = "/usr/share/doc/fonts-quicksand/copyright"
FONT_FILES = ["Quicksand-Bold.ttf", "Quicksand-Medium.ttf"]
FONTS = [
    ("font_score", "Quicksand-Bold.ttf", 72),
    ("font_started", "Quicksand-Bold.ttf", 24),
    ("font_score_gameover", "Quicksand-Bold.ttf", 180),
    ("font_highscore", "Quicksand-Bold.ttf", 56),
    ("font_version", "Quicksand-Medium.ttf", 26),
]

# ---------------------------------------------------------------------------
# Shapes: a signed distance (negative inside, in pixels) plus a bounding box
# that limits how many pixels have to be evaluated.


class Shape:
    def __init__(self, dist, box):
        self.dist = dist
        self.box = box  # (x0, y0, x1, y1)


def circle(cx, cy, r):
    def dist(x, y):
        return math.hypot(x - cx, y - cy) - r

    return Shape(dist, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r_in, r_out):
    mid, half = (r_in + r_out) / 2, (r_out - r_in) / 2

    def dist(x, y):
        return abs(math.hypot(x - cx, y - cy) - mid) - half

    return Shape(dist, (cx - r_out, cy - r_out, cx + r_out, cy + r_out))


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def dist(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return Shape(dist, (x0, y0, x1, y1))


def rotated_box(cx, cy, half_w, r0, r1, angle, radius=0.0):
    """A box along the ray from (cx, cy) at angle (radians), from r0 to r1 out."""
    ca, sa = math.cos(angle), math.sin(angle)
    mid, hl = (r0 + r1) / 2, (r1 - r0) / 2 - radius
    hw = half_w - radius

    def dist(x, y):
        dx, dy = x - cx, y - cy
        u = dx * ca + dy * sa - mid
        v = -dx * sa + dy * ca
        qx, qy = abs(u) - hl, abs(v) - hw
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    reach = r1 + half_w
    return Shape(dist, (cx - reach, cy - reach, cx + reach, cy + reach))


def capsule(ax, ay, bx, by, r):
    """A straight stroke with round ends."""
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey or 1e-9

    def dist(x, y):
        px, py = x - ax, y - ay
        t = min(max((px * ex + py * ey) / length2, 0.0), 1.0)
        return math.hypot(px - ex * t, py - ey * t) - r

    return Shape(dist, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def arc(cx, cy, radius, a0, a1, r):
    """A round-ended stroke along a circle from angle a0 to a1 (degrees, y down)."""
    lo, hi = math.radians(min(a0, a1)), math.radians(max(a0, a1))
    mid, span = (lo + hi) / 2, (hi - lo) / 2
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (lo, hi)]

    def dist(x, y):
        dx, dy = x - cx, y - cy
        off = math.atan2(dy, dx) - mid
        off = (off + math.pi) % (2 * math.pi) - math.pi
        if abs(off) <= span:
            return abs(math.hypot(dx, dy) - radius) - r
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r

    reach = radius + r
    return Shape(dist, (cx - reach, cy - reach, cx + reach, cy + reach))


def polygon(points, grow=0.0):
    """Any simple polygon (convex or not); grow > 0 rounds its corners outwards."""
    pts = list(points)
    n = len(pts)
    edges = [(pts[i], pts[i - 1]) for i in range(n)]

    def dist(x, y):
        best = float("inf")
        sign = 1.0
        for (vx, vy), (wx, wy) in edges:
            ex, ey = wx - vx, wy - vy
            px, py = x - vx, y - vy
            t = min(max((px * ex + py * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            dx, dy = px - ex * t, py - ey * t
            d2 = dx * dx + dy * dy
            if d2 < best:
                best = d2
            c1, c2, c3 = y >= vy, y < wy, ex * py > ey * px
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
        return sign * math.sqrt(best) - grow

    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return Shape(dist, (min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow))


def inset_convex(points, amount):
    """Moves every edge of a convex polygon inwards, so a later grow restores its size."""
    n = len(points)
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1]
               for i in range(n))
    turn = 1.0 if area > 0 else -1.0
    lines = []
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        length = math.hypot(bx - ax, by - ay)
        nx, ny = -(by - ay) / length * turn, (bx - ax) / length * turn
        lines.append((ax + nx * amount, ay + ny * amount, bx - ax, by - ay))
    out = []
    for i in range(n):
        px, py, dx, dy = lines[i - 1]
        qx, qy, ex, ey = lines[i]
        t = ((qx - px) * ey - (qy - py) * ex) / (dx * ey - dy * ex)
        out.append((px + dx * t, py + dy * t))
    return out


def rounded_polygon(points, radius):
    return polygon(inset_convex(points, radius), grow=radius)


def star_points(cx, cy, r_out, r_in, tips, start_deg=-90.0):
    pts = []
    for i in range(tips * 2):
        a = math.radians(start_deg + i * 180.0 / tips)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_points(cx, cy, r_long, r_short, r_in):
    """An eight-ray star whose diagonal rays are shorter."""
    pts = []
    for i in range(16):
        a = math.radians(-90 + i * 22.5)
        r = r_in if i % 2 else (r_long if i % 4 == 0 else r_short)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polyline(points, r):
    return [capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]


# ---------------------------------------------------------------------------
# Masks: per-pixel coverage in [0, 1]. Coverage is clamp(0.5 - distance), so
# taking the larger coverage (union) or 1 minus the other (cut) matches the same
# operations on the distance fields.


class Mask:
    """Coverage on a grid of DENSITY pixels per unit; shapes are given in units (world pixels)."""

    def __init__(self, w, h, density=None):
        self.density = DENSITY if density is None else density
        self.w, self.h = w * self.density, h * self.density
        self.v = [0.0] * (self.w * self.h)

    def _pixels(self, shape):
        d = self.density
        x0, y0, x1, y1 = shape.box
        xa, xb = max(int(math.floor(x0 * d)) - 1, 0), min(int(math.ceil(x1 * d)) + 1, self.w)
        ya, yb = max(int(math.floor(y0 * d)) - 1, 0), min(int(math.ceil(y1 * d)) + 1, self.h)
        dist = shape.dist
        for j in range(ya, yb):
            py = (j + 0.5) / d
            row = j * self.w
            for i in range(xa, xb):
                c = 0.5 - dist((i + 0.5) / d, py) * d
                if c > 0.0:
                    yield row + i, (c if c < 1.0 else 1.0)

    def add(self, *shapes):
        v = self.v
        for shape in shapes:
            for k, c in self._pixels(shape):
                if c > v[k]:
                    v[k] = c
        return self

    def cut(self, *shapes):
        v = self.v
        for shape in shapes:
            for k, c in self._pixels(shape):
                keep = 1.0 - c
                if keep < v[k]:
                    v[k] = keep
        return self

    @staticmethod
    def of(w, h, *shapes, density=None):
        return Mask(w, h, density).add(*shapes)

    @staticmethod
    def field(w, h, fn, region, density=None):
        """A mask from a per-point function of units, e.g. a soft glow."""
        m = Mask(w, h, density)
        d = m.density
        x0, y0, x1, y1 = (v * d for v in region)
        for j in range(max(y0, 0), min(y1, m.h)):
            for i in range(max(x0, 0), min(x1, m.w)):
                m.v[j * m.w + i] = min(max(fn((i + 0.5) / d, (j + 0.5) / d), 0.0), 1.0)
        return m


# ---------------------------------------------------------------------------
# Images: premultiplied RGBA floats, painted with masks and written as PNG.


class Image:
    """w and h are the sprite's size in units; the pixels are DENSITY times as many each way."""

    def __init__(self, w, h, density=None):
        self.w, self.h = w, h
        self.density = DENSITY if density is None else density
        self.pw, self.ph = w * self.density, h * self.density
        n = self.pw * self.ph
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def paint(self, mask, rgb, alpha=1.0):
        cr, cg, cb = rgb
        r, g, b, a = self.r, self.g, self.b, self.a
        for k, m in enumerate(mask.v):
            if m <= 0.0:
                continue
            s = m * alpha
            keep = 1.0 - s
            r[k] = cr * s + r[k] * keep
            g[k] = cg * s + g[k] * keep
            b[k] = cb * s + b[k] * keep
            a[k] = s + a[k] * keep
        return self

    def fill(self, rgb, *shapes, alpha=1.0):
        return self.paint(Mask.of(self.w, self.h, *shapes, density=self.density), rgb, alpha)

    def rgba_rows(self):
        w, h = self.pw, self.ph
        n = w * h
        alpha = [min(max(int(a * 255 + 0.5), 0), 255) for a in self.a]
        straight = [(0, 0, 0)] * n
        for k in range(n):
            a = self.a[k]
            if alpha[k] > 0:
                straight[k] = tuple(min(max(int(c[k] / a + 0.5), 0), 255)
                                    for c in (self.r, self.g, self.b))
        # Transparent pixels next to the shape take its colour, so that filtering
        # when the sprite is scaled does not pull dark fringes in from black.
        bled = list(straight)
        for k in range(n):
            if alpha[k]:
                continue
            x, y = k % w, k // w
            acc, count = [0, 0, 0], 0
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < w and 0 <= ny < h and alpha[ny * w + nx]:
                    c = straight[ny * w + nx]
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    count += 1
            if count:
                bled[k] = (acc[0] // count, acc[1] // count, acc[2] // count)
        rows = []
        for y in range(h):
            row = bytearray()
            for k in range(y * w, y * w + w):
                row.extend(bled[k])
                row.append(alpha[k])
            rows.append(bytes(row))
        return rows

    def png(self):
        raw = b"".join(b"\x00" + row for row in self.rgba_rows())

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.pw, self.ph, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# Sprites. Each maker returns (image, origin, manifest shape text).


def circle_shape(cx, cy, r):
    return f"circle {cx} {cy} {r}"


def rect_shape(x0, y0, x1, y1):
    """A collision box; the buttons keep the boxes the game was tuned with."""
    return f"polygon {x0} {y0} {x1} {y0} {x1} {y1} {x0} {y1}"


class CircuitMasks:
    """The coverage of a circuit's parts, shared by all colours."""

    SIZE = 128

    def __init__(self):
        s, c = self.SIZE, self.SIZE / 2
        self.base = Mask.of(s, s, circle(c, c, 56))
        self.ring = Mask.of(s, s, ring(c, c, 50, 56))
        self.core = Mask.of(s, s, circle(c, c, 44))
        # Fast: a double chevron pointing right.
        chevrons = []
        for x in (56, 76):
            chevrons += polyline([(x - 9, c - 17), (x + 8, c), (x - 9, c + 17)], 5.5)
        self.fast_mark = Mask.of(s, s, *chevrons)
        body, spiral = snail(c, c)
        self.slow_mark = Mask.of(s, s, *body).cut(*spiral)
        # A spent circuit's dot echoes the circuit: a ring of white inside the colour.
        self.small = Mask.of(40, 40, circle(20, 20, 18))
        self.small_ring = Mask.of(40, 40, ring(20, 20, 10.5, 13))

    def plain(self, rgb):
        img = Image(self.SIZE, self.SIZE)
        img.paint(self.base, WHITE).paint(self.ring, rgb).paint(self.core, rgb)
        return img

    def marked(self, rgb, mark):
        return self.plain(rgb).paint(mark, WHITE)

    def dot(self, rgb):
        return Image(40, 40).paint(self.small, rgb).paint(self.small_ring, WHITE)


def snail(cx, cy):
    """Slow: a snail creeping right, so the mark reads as slow and never as a pause sign.
    Returns the white parts and the spiral groove cut out of the shell."""
    sx, sy = cx - 6, cy - 5  # the shell's centre
    shell = circle(sx, sy, 18.5)
    turns = 1.6
    steps = 40
    groove = []
    for i in range(steps + 1):
        t = i / steps * turns * 2 * math.pi
        r = 1.5 + 12.5 * i / steps
        groove.append((sx + r * math.cos(t + 1.2), sy + r * math.sin(t + 1.2)))
    foot = capsule(cx - 27, cy + 17, cx + 22, cy + 17, 5)
    head = [capsule(cx + 17, cy + 17, cx + 23, cy + 3, 5), circle(cx + 23.5, cy + 2, 6.2)]
    horns = [capsule(cx + 21, cy - 1, cx + 16, cy - 13, 2.4), circle(cx + 16, cy - 13, 3.8),
             capsule(cx + 26, cy - 1, cx + 32, cy - 11, 2.4), circle(cx + 32, cy - 11, 3.8)]
    return [shell, foot] + head + horns, polyline(groove, 1.5)


def make_circuits(colour):
    """One colour's four sprites; "neutral" gives the grey loading-screen circuit."""
    m = CircuitMasks()
    disc = circle_shape(64, 64, 56)
    if colour == "neutral":
        return {"circuit": (m.plain(NEUTRAL), (64, 64), disc)}
    rgb = PALETTE[colour]
    return {
        f"{colour}_circuit": (m.plain(rgb), (64, 64), disc),
        f"{colour}_fast": (m.marked(rgb, m.fast_mark), (64, 64), disc),
        f"{colour}_slow": (m.marked(rgb, m.slow_mark), (64, 64), disc),
        f"{colour}_small": (m.dot(rgb), (20, 20), circle_shape(20, 20, 18)),
    }


ARROW_HEAD = [(88, 4), (108, 52), (68, 52)]


def make_arrows():
    s = 176
    # A notched head, kept inside the collision triangle.
    head = polygon([(88, 7.5), (105.5, 49.5), (88, 40), (70.5, 49.5)], grow=2.5)
    mask = Mask.of(s, s, head)
    shape = "polygon " + " ".join(f"{x} {y}" for x, y in ARROW_HEAD)
    return {f"angle_{c}": (Image(s, s).paint(mask, PALETTE[c]), (88, 88), shape)
            for c in COLOUR_ORDER}


def make_player():
    s, c = 48, 24

    def glow(x, y):
        t = math.hypot(x - c, y - c) / 23.0
        return 0.22 * (1.0 - t) ** 2 if t < 1.0 else 0.0

    img = Image(s, s)
    img.paint(Mask.field(s, s, glow, (0, 0, s, s)), INK)
    # Four long rays and four short ones between them.
    img.fill(INK, polygon(sparkle_points(c, c, 21, 13, 3.6), grow=0.6))
    img.fill(INK, circle(c, c, 6.5))
    return img, (c, c), circle_shape(24, 24, 20)


def make_fade():
    img = Image(20, 20).fill(FADE, box(0, 0, 20, 20))
    return img, (10, 10), "none"


def make_spawner():
    s, c = 128, 64
    dashes = [arc(c, c, 56, i * 18 + 3, i * 18 + 12, 3) for i in range(20)]
    img = Image(s, s).fill(SPAWN_GREY, *dashes)
    img.fill(SPAWN_GREY, capsule(c - 10, c, c + 10, c, 2.5), capsule(c, c - 10, c, c + 10, 2.5))
    return img, (c, c), circle_shape(64, 64, 60)


def round_button(size, outer):
    """A dark disc with a thin outer ring, the same build as a circuit."""
    c = size / 2
    img = Image(size, size)
    img.fill(WHITE, circle(c, c, outer))
    img.fill(INK, ring(c, c, outer - 7, outer), circle(c, c, outer - 14))
    return img


def make_play():
    s, c = 240, 120
    img = round_button(s, 116)
    img.fill(WHITE, rounded_polygon([(98, 74), (172, 120), (98, 166)], 8))
    return img, (c, c), circle_shape(c, c, 116)


def make_settings():
    s, c = 112, 56
    m = Mask.of(s, s, circle(c, c, 35))
    for i in range(8):
        m.add(rotated_box(c, c, 8, 26, 48, math.radians(i * 45 + 22.5), 2.5))
    m.cut(circle(c, c, 14))
    return Image(s, s).paint(m, INK), (c, c), circle_shape(c, c, 48)


def make_leaderboard():
    s = 112
    img = Image(s, s)
    img.fill(INK, box(12, 56, 39, 98, 4), box(43, 40, 70, 98, 4), box(74, 68, 101, 98, 4))
    img.fill(INK, rounded_polygon(star_points(56.5, 21, 15, 6.5, 5), 1.5))
    return img, (56, 56), rect_shape(12, 9, 101, 98)


def make_rate_game():
    s = 112
    img = Image(s, s).fill(INK, rounded_polygon(star_points(56, 60, 50, 21, 5), 5))
    return img, (56, 56), rect_shape(17, 19, 95, 94)


def make_info():
    s, c = 56, 28
    img = Image(s, s).fill(INK, circle(c, c, 26))
    img.fill(WHITE, circle(c, 16.5, 4.2), box(c - 4, 24, c + 4, 43, 2))
    return img, (c, c), circle_shape(c, c, 26)


def speaker(img):
    outline = [(30, 62), (52, 62), (82, 38), (82, 122), (52, 98), (30, 98)]
    img.fill(INK, polygon(outline, grow=4))


def make_sound_toggle():
    """Both faces of the toggle share one shape, so a press hits the same area."""
    on, off = Image(160, 160), Image(160, 160)
    speaker(on)
    speaker(off)
    on.fill(INK, arc(84, 80, 22, -42, 42, 5.5), arc(84, 80, 42, -45, 45, 5.5))
    off.fill(INK, capsule(102, 64, 134, 96, 5.5), capsule(102, 96, 134, 64, 5.5))
    shape = rect_shape(26, 34, 139, 126)
    return {"sound_on": (on, (80, 80), shape), "sound_off": (off, (80, 80), shape)}


def make_back():
    img = Image(112, 112)
    img.fill(INK, capsule(28, 56, 86, 56, 6.5),
             *polyline([(52, 30), (26, 56), (52, 82)], 6.5))
    return img, (56, 56), rect_shape(20, 24, 92, 88)


def make_retry():
    s, c = 200, 100
    img = round_button(s, 94)
    radius, end = 44, 255
    img.fill(WHITE, arc(c, c, radius, -30, end, 9))
    a = math.radians(end)
    ex, ey = c + radius * math.cos(a), c + radius * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # clockwise tangent on screen
    nx, ny = math.cos(a), math.sin(a)
    head = [(ex + tx * 30, ey + ty * 30), (ex + nx * 24 - tx * 2, ey + ny * 24 - ty * 2),
            (ex - nx * 24 - tx * 2, ey - ny * 24 - ty * 2)]
    img.fill(WHITE, rounded_polygon(head, 3))
    return img, (c, c), circle_shape(c, c, 94)


def make_back_gameover():
    s = 112
    m = Mask.of(s, s, rounded_polygon([(56, 12), (102, 54), (10, 54)], 5),
                box(24, 44, 88, 98, 5))
    m.cut(box(47, 68, 65, 110, 4))
    img = Image(s, s).paint(m, INK)
    return img, (56, 56), rect_shape(18, 14, 94, 98)


def make_fb():
    s = 112
    img = Image(s, s).fill(FB_BLUE, box(8, 8, 104, 104, 22))
    img.fill(WHITE, box(52, 42, 66, 92, 2), arc(76, 42, 17, 180, 268, 7),
             box(41, 54, 81, 66, 2))
    return img, (56, 56), rect_shape(8, 8, 104, 104)


def make_twitter():
    s = 112
    img = Image(s, s).fill(BIRD_BLUE, box(8, 8, 104, 104, 22))
    img.fill(WHITE, box(24, 28, 88, 74, 18),
             polygon([(34, 66), (54, 70), (28, 90)], grow=2))
    img.fill(BIRD_BLUE, circle(40, 51, 5), circle(56, 51, 5), circle(72, 51, 5))
    return img, (56, 56), rect_shape(8, 8, 104, 104)


# A stroke font: each glyph is a width (in letter heights) and strokes in a unit
# cell (x to the right, y down, 0 at the top and 1 at the baseline).
GLYPHS = {
    "Z": (0.62, [("line", [(0, 0), (0.62, 0), (0, 1), (0.62, 1)])]),
    "I": (0.0, [("line", [(0, 0), (0, 1)])]),
    "N": (0.64, [("line", [(0, 1), (0, 0), (0.64, 1), (0.64, 0)])]),
    "T": (0.64, [("line", [(0, 0), (0.64, 0)]), ("line", [(0.32, 0), (0.32, 1)])]),
    "R": (0.6, [("line", [(0, 1), (0, 0), (0.34, 0)]), ("arc", (0.34, 0.25, 0.25, -90, 90)),
                ("line", [(0.34, 0.5), (0, 0.5)]), ("line", [(0.3, 0.5), (0.6, 1)])]),
    "A": (0.7, [("line", [(0, 1), (0.35, 0), (0.7, 1)]), ("line", [(0.14, 0.64), (0.56, 0.64)])]),
    "Q": (0.74, [("arc", (0.37, 0.37, 0.37, 180, 360)), ("arc", (0.37, 0.63, 0.37, 0, 180)),
                 ("line", [(0, 0.37), (0, 0.63)]), ("line", [(0.74, 0.37), (0.74, 0.63)]),
                 ("line", [(0.46, 0.72), (0.76, 1.04)])]),
    "U": (0.62, [("line", [(0, 0), (0, 0.69)]), ("arc", (0.31, 0.69, 0.31, 0, 180)),
                 ("line", [(0.62, 0.69), (0.62, 0)])]),
    "E": (0.54, [("line", [(0.54, 0), (0, 0), (0, 1), (0.54, 1)]), ("line", [(0, 0.5), (0.44, 0.5)])]),
    "B": (0.6, [("line", [(0.33, 0), (0, 0), (0, 1), (0.33, 1)]), ("arc", (0.33, 0.235, 0.235, -90, 90)),
                ("line", [(0, 0.47), (0.35, 0.47)]), ("arc", (0.35, 0.735, 0.265, -90, 90))]),
    "Y": (0.66, [("line", [(0, 0), (0.33, 0.5), (0.66, 0)]), ("line", [(0.33, 0.5), (0.33, 1)])]),
}


def word_shapes(word, left, top, height, weight, gap):
    """The strokes of a word; height is the stroke centre-line height."""
    shapes, x = [], left
    for ch in word:
        width, strokes = GLYPHS[ch]
        for kind, data in strokes:
            if kind == "line":
                pts = [(x + px * height, top + py * height) for px, py in data]
                shapes += polyline(pts, weight)
            else:
                cx, cy, r, a0, a1 = data
                shapes.append(arc(x + cx * height, top + cy * height, r * height, a0, a1, weight))
        x += width * height + gap
    return shapes


def word_width(word, height, gap):
    return sum(GLYPHS[ch][0] * height for ch in word) + gap * (len(word) - 1)


def bolt_underline(img, x0, x1, y, amplitude, weight):
    """A zigzag in the palette's colours, one colour per segment."""
    n = len(COLOUR_ORDER)
    step = (x1 - x0) / n
    for i, colour in enumerate(COLOUR_ORDER):
        ya = y - amplitude if i % 2 == 0 else y + amplitude
        yb = y + amplitude if i % 2 == 0 else y - amplitude
        img.fill(PALETTE[colour], capsule(x0 + i * step, ya, x0 + (i + 1) * step, yb, weight))


def make_word_image(word, w, h, letter_h, weight, gap, top, underline_y):
    img = Image(w, h)
    width = word_width(word, letter_h, gap)
    left = (w - width) / 2
    img.fill(INK, *word_shapes(word, left, top, letter_h, weight, gap))
    bolt_underline(img, left - weight, left + width + weight, underline_y, 7, 4)
    return img


def make_title():
    img = make_word_image("ZINTRA", 560, 180, 104, 12, 30, 18, 160)
    return img, (280, 90), rect_shape(23, 6, 537, 171)


def make_studio_logo():
    img = make_word_image("QUENBY", 480, 160, 88, 9, 24, 18, 140)
    return img, (240, 80), "none"


def make_icon(size=256, full_bleed=False):
    """A spark resting on a circuit, its aim arrow pointing up and to the right.

    Drawn on a 256-unit grid scaled to size. A full-bleed icon (a home screen's maskable one,
    or Apple's touch icon) fills the whole square and keeps the picture inside the middle 80%,
    since the system cuts its own shape out of it."""
    k = size / 256
    if full_bleed:
        # The picture's far points reach about 115 units from (128, 128); the safe circle is 102.
        k_in, ox, oy = k * 0.86, 128 * k * (1 - 0.86) + 2 * k, 128 * k * (1 - 0.86) - 4 * k
    else:
        k_in, ox, oy = k, 0.0, 0.0

    def at(x, y):
        return ox + x * k_in, oy + y * k_in

    img = Image(size, size, density=1)
    if full_bleed:
        img.fill(WHITE, box(0, 0, size, size))
    else:
        img.fill((226, 228, 236), box(4 * k, 4 * k, 252 * k, 252 * k, 56 * k))
        img.fill(WHITE, box(8 * k, 8 * k, 248 * k, 248 * k, 52 * k))
    cx, cy = at(116, 140)
    blue = PALETTE["blue"]
    img.fill(WHITE, circle(cx, cy, 82 * k_in))
    img.fill(blue, ring(cx, cy, 72 * k_in, 82 * k_in), circle(cx, cy, 62 * k_in))
    arrow = [(0, -112), (22, -78), (0, -86), (-22, -78)]
    a = math.radians(45)
    turned = [(cx + (x * math.cos(a) - y * math.sin(a)) * k_in,
               cy + (x * math.sin(a) + y * math.cos(a)) * k_in) for x, y in arrow]
    img.fill(INK, polygon(turned, grow=3 * k_in))
    img.fill(WHITE, circle(cx, cy, 30 * k_in), alpha=0.9)
    img.fill(INK, polygon(sparkle_points(cx, cy, 40 * k_in, 22 * k_in, 7 * k_in), grow=k_in))
    img.fill(INK, circle(cx, cy, 14 * k_in))
    return img


SINGLE_MAKERS = {
    "player": make_player, "fade": make_fade, "spawner": make_spawner,
    "play": make_play, "settings": make_settings, "leaderboard": make_leaderboard,
    "rate_game": make_rate_game, "info": make_info, "back": make_back, "title": make_title,
    "retry": make_retry, "back_gameover": make_back_gameover, "fb": make_fb,
    "twitter": make_twitter, "studio_logo": make_studio_logo,
}


def sprite_job(job):
    """Draws one group of sprites and encodes them: {name: (png, w, h, origin, shape)}."""
    kind, arg = job
    if kind == "circuits":
        made = make_circuits(arg)
    elif kind == "group":
        made = {"arrows": make_arrows, "sound": make_sound_toggle}[arg]()
    else:
        made = {arg: SINGLE_MAKERS[arg]()}
    return {name: (img.png(), img.w, img.h, origin, shape)
            for name, (img, origin, shape) in made.items()}


# The browser build's home-screen icons: (file, size, full bleed).
WEB_ICONS = [("icon-192.png", 192, False), ("icon-512.png", 512, False),
             ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True)]


def make_sprites():
    jobs = [("circuits", c) for c in COLOUR_ORDER + ["neutral"]]
    jobs += [("group", "arrows"), ("group", "sound")] + [("single", n) for n in SINGLE_MAKERS]
    # Pure Python per pixel: the groups are drawn side by side.
    with multiprocessing.Pool() as pool:
        sprites = {}
        for made in pool.map(sprite_job, jobs):
            sprites.update(made)
    return sprites


# The order of the game's sprite ids.
SPRITE_ORDER = [f"{c}_{k}" for c in COLOUR_ORDER for k in ("circuit", "fast", "slow", "small")]
SPRITE_ORDER += [f"angle_{c}" for c in COLOUR_ORDER]
SPRITE_ORDER += ["player", "circuit", "fade", "spawner", "play", "settings", "leaderboard",
                 "rate_game", "info", "sound_on", "sound_off", "back", "title", "retry",
                 "back_gameover", "fb", "twitter", "studio_logo"]

# ---------------------------------------------------------------------------
# Sound

RATE = 22050


def note_freq(name):
    """'A4' -> 440 Hz; sharps as '#'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if name[1] == "#" else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def wavetable(harmonics, size=2048):
    """One cycle of a sum of sine harmonics [(number, amplitude)], peak 1."""
    table = [sum(a * math.sin(2 * math.pi * n * i / size) for n, a in harmonics)
             for i in range(size)]
    peak = max(abs(v) for v in table)
    table = [v / peak for v in table]
    return table + table[:1]


SINE = wavetable([(1, 1.0)])
PLUCK = wavetable([(1, 1.0), (2, 0.35), (3, 0.12), (4, 0.06)])
PAD = wavetable([(n, 1.0 / n ** 1.6) for n in range(1, 8)])
BASS = wavetable([(1, 1.0), (2, 0.3), (3, 0.08)])
BELL = wavetable([(1, 1.0), (3, 0.18), (5, 0.05)])


class Track:
    """A sample buffer; with wrap=True notes that run past the end continue at the
    start, so the buffer loops seamlessly."""

    def __init__(self, seconds, wrap=False):
        self.n = int(round(seconds * RATE))
        self.wrap = wrap
        self.s = [0.0] * self.n

    def note(self, start, length, freq, amp, table=SINE, attack=0.005, decay=0.0,
             release=0.01, glide_to=None, vibrato=(0.0, 0.0)):
        """A note of `length` seconds whose envelope reaches exactly 0 at its end."""
        size = len(table) - 1
        first = int(round(start * RATE))
        count = int(round(length * RATE))
        a_n, r_n = max(int(attack * RATE), 1), max(int(release * RATE), 1)
        phase = 0.0
        vib_rate, vib_depth = vibrato
        buf, n = self.s, self.n
        for i in range(count):
            t = i / RATE
            f = freq
            if glide_to is not None:
                f = freq * (glide_to / freq) ** (i / count)
            if vib_depth:
                f *= 1.0 + vib_depth * math.sin(2 * math.pi * vib_rate * t)
            env = math.exp(-decay * t) if decay else 1.0
            if i < a_n:
                env *= i / a_n
            if i >= count - r_n:
                env *= (count - i) / r_n
            p = phase * size
            k = int(p)
            v = table[k] + (table[k + 1] - table[k]) * (p - k)
            idx = first + i
            if self.wrap:
                idx %= n
            elif idx >= n:
                break
            buf[idx] += v * env * amp
            phase += f / RATE
            phase -= int(phase)

    def noise(self, start, length, amp, rng, decay=0.0, smooth=0.0, attack=0.001,
              release=0.005):
        """Noise burst; smooth in [0, 1) low-passes it, negative values high-pass it."""
        first, count = int(round(start * RATE)), int(round(length * RATE))
        a_n, r_n = max(int(attack * RATE), 1), max(int(release * RATE), 1)
        low = 0.0
        for i in range(count):
            white = rng.uniform(-1.0, 1.0)
            low = low * abs(smooth) + white * (1.0 - abs(smooth))
            v = low if smooth >= 0 else white - low
            env = math.exp(-decay * i / RATE) if decay else 1.0
            if i < a_n:
                env *= i / a_n
            if i >= count - r_n:
                env *= (count - i) / r_n
            idx = first + i
            if self.wrap:
                idx %= self.n
            elif idx >= self.n:
                break
            self.s[idx] += v * env * amp

    def peak(self):
        return max(abs(v) for v in self.s)

    def normalise(self, peak_db):
        target = 10 ** (peak_db / 20)
        factor = target / self.peak()
        self.s = [v * factor for v in self.s]
        return self

    def fade_edges(self, fade_in=0.002, fade_out=0.01):
        a_n, r_n = int(fade_in * RATE), int(fade_out * RATE)
        for i in range(a_n):
            self.s[i] *= i / a_n
        for i in range(r_n):
            self.s[self.n - 1 - i] *= i / r_n
        return self

    def wav(self, path):
        frames = struct.pack(f"<{self.n}h",
                             *(max(-32767, min(32767, int(round(v * 32767)))) for v in self.s))
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)


def sound_player_launch(rng):
    t = Track(0.3)
    t.note(0, 0.3, 240, 0.6, PLUCK, attack=0.006, decay=6, release=0.06, glide_to=1250,
           vibrato=(38, 0.03))
    t.note(0, 0.3, 480, 0.2, SINE, attack=0.006, decay=9, release=0.06, glide_to=2500)
    t.noise(0, 0.12, 0.12, rng, decay=30, smooth=-0.6)
    return t.fade_edges().normalise(-6)


def sound_player_land(rng):
    t = Track(0.25)
    base = note_freq("E6")
    for ratio, amp, decay in ((1.0, 1.0, 14), (2.0, 0.35, 20), (2.76, 0.22, 26), (5.4, 0.06, 40)):
        t.note(0, 0.25, base * ratio, amp, SINE, attack=0.002, decay=decay, release=0.04)
    t.noise(0, 0.015, 0.08, rng, decay=200, smooth=-0.5)
    return t.fade_edges().normalise(-7)


def sound_btn_click(rng):
    t = Track(0.05)
    t.note(0, 0.05, 1500, 1.0, SINE, attack=0.001, decay=90, release=0.01, glide_to=700)
    t.noise(0, 0.03, 0.2, rng, decay=160, smooth=0.5)
    return t.fade_edges(0.001, 0.005).normalise(-10)


def sound_forward(rng):
    t = Track(0.4)
    t.note(0.0, 0.16, note_freq("G5"), 0.8, BELL, attack=0.004, decay=10, release=0.03)
    t.note(0.12, 0.28, note_freq("C6"), 1.0, BELL, attack=0.004, decay=9, release=0.06)
    t.note(0.12, 0.28, note_freq("C7"), 0.12, SINE, attack=0.004, decay=16, release=0.06)
    return t.fade_edges().normalise(-6)


def sound_retry(rng):
    t = Track(0.4)
    notes = ["C5", "E5", "G5", "C6"]
    for i, name in enumerate(notes):
        start = i * 0.065
        t.note(start, 0.4 - start, note_freq(name), 0.7 + 0.1 * i, PLUCK, attack=0.003,
               decay=11 if i < 3 else 7, release=0.05)
    return t.fade_edges().normalise(-6)


# Twelve bars at 120 bpm = 24 s; E major at the end leads back into A minor.
MUSIC_BPM = 120
MUSIC_CHORDS = [
    ("A", ["A3", "C4", "E4"]), ("F", ["F3", "A3", "C4"]), ("C", ["G3", "C4", "E4"]),
    ("G", ["G3", "B3", "D4"]), ("A", ["A3", "C4", "E4"]), ("F", ["F3", "A3", "C4"]),
    ("C", ["G3", "C4", "E4"]), ("G", ["G3", "B3", "D4"]), ("D", ["A3", "D4", "F4"]),
    ("A", ["A3", "C4", "E4"]), ("F", ["F3", "A3", "C4"]), ("E", ["G#3", "B3", "E4"]),
]
ARP_PATTERNS = [[0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 5, 4, 3, 2],
                [0, 2, 1, 3, 2, 4, 3, 5, 4, 3, 2, 1, 2, 1, 0, 1]]


def up_octave(name, octaves=1):
    return name[:-1] + str(int(name[-1]) + octaves)


def sound_music(rng):
    beat = 60.0 / MUSIC_BPM
    bar = 4 * beat
    t = Track(bar * len(MUSIC_CHORDS), wrap=True)
    for b, (root, chord) in enumerate(MUSIC_CHORDS):
        start = b * bar
        # Pad: two slightly detuned voices per chord tone, swelling in and out
        # across the bar line so chords blend.
        for name in chord:
            f = note_freq(name)
            for detune in (0.9985, 1.0015):
                t.note(start - 0.25, bar + 0.6, f * detune, 0.05, PAD, attack=0.7, release=0.8)
        # Arpeggio over the chord in the two octaves above.
        tones = [up_octave(n) for n in chord] + [up_octave(n, 2) for n in chord]
        pattern = ARP_PATTERNS[(b // 2) % 2]
        for i, k in enumerate(pattern):
            accent = 1.0 if i % 4 == 0 else 0.75
            t.note(start + i * beat / 4, 0.32, note_freq(tones[k]), 0.085 * accent, PLUCK,
                   attack=0.003, decay=9, release=0.06)
        # Bass on beats 1 and 3, a softer octave on the last off-beat.
        low = note_freq(f"{root}2")
        for at, length, amp, mult in ((0, 0.95, 0.2, 1), (2, 0.95, 0.18, 1), (3.5, 0.4, 0.1, 2)):
            t.note(start + at * beat, length, low * mult, amp, BASS, attack=0.012, decay=1.5,
                   release=0.12)
        # Soft pulse: a round kick on each beat and a faint hat between.
        for k in range(4):
            t.note(start + k * beat, 0.18, 110, 0.16, SINE, attack=0.002, decay=18,
                   release=0.04, glide_to=45)
            t.noise(start + (k + 0.5) * beat, 0.05, 0.025, rng, decay=70, smooth=-0.7)
    echo(t, delay=3 * beat / 4, taps=(0.22, 0.08))
    return t.normalise(-4.5)


def echo(track, delay, taps):
    """Adds delayed copies, reading around the loop so the echo wraps too."""
    n, d = track.n, int(round(delay * RATE))
    dry = track.s
    out = list(dry)
    for k, gain in enumerate(taps, start=1):
        shift = (k * d) % n
        delayed = dry[n - shift:] + dry[:n - shift]
        out = [o + gain * v for o, v in zip(out, delayed)]
    track.s = out


SOUNDS = [
    ("player_launch", sound_player_launch),
    ("player_land", sound_player_land),
    ("btn_click", sound_btn_click),
    ("forward", sound_forward),
    ("retry", sound_retry),
    ("music", sound_music),
]

# ---------------------------------------------------------------------------
# Output


def manifest_text(sprites):
    lines = ["# Zintra assets: generated by tools/make_assets.py.",
             "# sprite NAME FILE WIDTH HEIGHT ORIGIN_X ORIGIN_Y SHAPE...",
             "# Sizes, origins and shape coordinates are world pixels from the sprite's top-left",
             "# corner. An image holds a whole number of pixels per world pixel, the same both",
             f"# ways: these hold {DENSITY}, so they stay sharp on the densest screens."]
    for name in SPRITE_ORDER:
        _, w, h, (ox, oy), shape = sprites[name]
        lines.append(f"sprite {name} sprites/{name}.png {w} {h} {ox} {oy} {shape}")
    for name, file, size in FONTS:
        lines.append(f"font {name} fonts/{file} {size}")
    for name, _ in SOUNDS:
        lines.append(f"sound {name} sounds/{name}.wav")
    return "\n".join(lines) + "\n"


DESKTOP_ENTRY = """[Desktop Entry]
Type=Application
Name=Zintra
Comment=One-touch arcade: launch the spark from circuit to circuit
Exec=zintra
Icon=zintra
Terminal=false
Categories=Game;ArcadeGame;
StartupWMClass=zintra
"""

README = """# Zintra assets

Every file here is generated by `tools/make_assets.py` (run it again to rebuild them byte
for byte), and `manifest.txt` lists each sprite's file, world size, origin and collision
shape, each font and each sound. Sprite images hold three pixels per world pixel, so the
densest common screens (a portrait 4K monitor, phones at pixel ratio 3) never enlarge them;
the desktop shrinks them through halved copies and the browser through its own filtering.
An artist may replace any image by hand: keep its world size and origin (any whole number
of pixels per world pixel, the same both ways, will do), or edit its manifest line to match
(sizes, origins and shapes are world pixels from the sprite's top-left corner).

The fonts in `fonts/` are Quicksand Bold and Quicksand Medium, copied unchanged from Debian's
`fonts-quicksand` and distributed under the SIL Open Font License 1.1, which is in
`fonts/LICENSE`.
"""


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(here), "assets")

    sprites = make_sprites()
    missing = set(SPRITE_ORDER) ^ set(sprites)
    if missing:
        sys.exit(f"sprite list mismatch: {sorted(missing)}")
    for name in SPRITE_ORDER:
        write(os.path.join(out, "sprites", f"{name}.png"), sprites[name][0])
    write(os.path.join(out, "icon.png"), make_icon().png())
    for file, size, full_bleed in WEB_ICONS:
        write(os.path.join(out, "icons", file), make_icon(size, full_bleed).png())

    rng = random.Random(20240101)
    os.makedirs(os.path.join(out, "sounds"), exist_ok=True)
    for name, maker in SOUNDS:
        maker(rng).wav(os.path.join(out, "sounds", f"{name}.wav"))

    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    for path in [FONT_LICENCE] + [os.path.join(FONT_DIR, f) for f in FONT_FILES]:
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: install Debian's fonts-quicksand")
    for file in FONT_FILES:
        shutil.copyfile(os.path.join(FONT_DIR, file), os.path.join(out, "fonts", file))
    shutil.copyfile(FONT_LICENCE, os.path.join(out, "fonts", "LICENSE"))

    write(os.path.join(out, "manifest.txt"), manifest_text(sprites))
    write(os.path.join(out, "zintra.desktop"), DESKTOP_ENTRY)
    write(os.path.join(out, "README.md"), README)


if __name__ == "__main__":
    main(sys.argv)
