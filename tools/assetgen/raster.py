"""Shapes as signed distance fields, turned into anti-aliased coverage masks and painted into
premultiplied images, so every edge is smooth at any size."""

import math

from . import encoders

# Image pixels per world pixel: enough for the largest common display, a portrait 4K monitor
# (3840 / 1280 = 3) or a phone at pixel ratio 3 or more, so no sprite is ever enlarged.
DENSITY = 3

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
        return encoders.png(self.pw, self.ph, self.rgba_rows())
