"""The Windows installer's pictures, as NSIS shows them: the tall one beside its welcome and
finish pages (164 x 314) and the small one at the top of its other pages (150 x 57), both
24-bit BMP files, drawn like the game's icon: circuits of the game's colours and the spark."""

import struct

from .catalogue import PALETTE, WHITE
from .raster import Image, box, circle, ring
from .sprites import make_icon

WELCOME_SIZE = (164, 314)
HEADER_SIZE = (150, 57)

# Circuits strewn over the tall picture: centre, radius and colour, in its pixels.
CIRCUITS = [
    (26, 34, 15, "pink"), (132, 70, 11, "teal"), (38, 236, 12, "yellow"),
    (136, 262, 17, "purple"), (92, 296, 8, "orange"), (20, 150, 7, "green"),
    (150, 182, 9, "red"),
]


def overlay(dst, src, left, top):
    """src drawn over dst with its top-left corner at (left, top); both have density 1."""
    for y in range(src.ph):
        for x in range(src.pw):
            k, d = y * src.pw + x, (top + y) * dst.pw + left + x
            keep = 1.0 - src.a[k]
            dst.r[d] = src.r[k] + dst.r[d] * keep
            dst.g[d] = src.g[k] + dst.g[d] * keep
            dst.b[d] = src.b[k] + dst.b[d] * keep
            dst.a[d] = src.a[k] + dst.a[d] * keep


def bmp(image):
    """An opaque image as a bottom-up 24-bit BMP."""
    w, h = image.pw, image.ph
    stride = (w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        for k in range(y * w, y * w + w):
            pixels.extend(min(max(int(c[k] + 0.5), 0), 255) for c in (image.b, image.g, image.r))
        pixels.extend(b"\0" * (stride - w * 3))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def tint(colour, amount):
    """colour mixed into white: amount 0 is white, 1 the colour."""
    return tuple(255 + (c - 255) * amount for c in colour)


def make_welcome():
    w, h = WELCOME_SIZE
    img = Image(w, h, density=1)
    img.fill(tint(PALETTE["blue"], 0.35), box(0, 0, w, h))
    for cx, cy, r, colour in CIRCUITS:
        img.fill(WHITE, circle(cx, cy, r + 3))
        img.fill(PALETTE[colour], ring(cx, cy, r * 0.78, r), circle(cx, cy, r * 0.6))
    overlay(img, make_icon(128), (w - 128) // 2, 96)
    return img


def make_header():
    w, h = HEADER_SIZE
    img = Image(w, h, density=1)
    img.fill(WHITE, box(0, 0, w, h))
    for cx, cy, r, colour in [(18, 40, 7, "pink"), (44, 16, 5, "teal"), (70, 44, 4, "yellow")]:
        img.fill(PALETTE[colour], ring(cx, cy, r * 0.78, r), circle(cx, cy, r * 0.6))
    overlay(img, make_icon(52), w - 56, 2)
    return img


def make_pictures():
    """{file name: BMP bytes}"""
    return {"installer-welcome.bmp": bmp(make_welcome()), "installer-header.bmp": bmp(make_header())}
