"""The game's sprites and icons. Each maker returns (image, origin, manifest shape text)."""

import math
import multiprocessing

from .catalogue import (BIRD_BLUE, CAT, COLOUR_ORDER, FADE, FB_BLUE, INK, NEUTRAL, PALETTE,
                        SPAWN_GREY, WHITE, CatalogueError)
from .raster import (Image, Mask, arc, box, capsule, circle, polygon, polyline, ring,
                     rotated_box, rounded_polygon, sparkle_points, star_points)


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


def sprite_job(maker):
    """Draws the sprites of one of the catalogue's makers and encodes them:
    {name: (png, w, h, origin, shape)}. A maker "circuits:COLOUR" is make_circuits(COLOUR), any
    other is the function make_MAKER."""
    kind, _, arg = maker.partition(":")
    made = globals()[f"make_{kind}"](*([arg] if arg else []))
    if not isinstance(made, dict):
        made = {maker: made}
    return {name: (img.png(), img.w, img.h, origin, shape)
            for name, (img, origin, shape) in made.items()}


# The browser build's home-screen icons: (file, size, full bleed).
WEB_ICONS = [("icon-192.png", 192, False), ("icon-512.png", 512, False),
             ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True)]
# The desktop's icon theme sizes (hicolor), each drawn at its own size rather than scaled.
DESKTOP_ICON_SIZES = (16, 32, 48, 64, 128, 256, 512)


def make_sprites():
    makers = list(dict.fromkeys(sprite.maker for sprite in CAT.sprites.values()))
    for maker in makers:
        if f"make_{maker.partition(':')[0]}" not in globals():
            raise CatalogueError(f"{CAT.path}: no maker make_{maker.partition(':')[0]} in"
                                 f" {__file__} for {maker}")
    # Pure Python per pixel: the groups are drawn side by side.
    with multiprocessing.Pool() as pool:
        sprites = {}
        for made in pool.map(sprite_job, makers):
            sprites.update(made)
    return sprites
