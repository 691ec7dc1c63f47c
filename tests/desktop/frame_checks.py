#!/usr/bin/env python3
"""What the desktop end-to-end test looks for in the game's window.

  frame_checks.py wait-menu WINDOW TIMEOUT         until the start menu's title shows
  frame_checks.py wait-field WINDOW TIMEOUT OUT.ppm
                                                   until the play field shows: a white ground,
                                                   a coloured circuit and the score at the top
                                                   centre; saves that frame
  frame_checks.py wait-gameover WINDOW TIMEOUT     until the game-over screen shows
  frame_checks.py moved BEFORE.ppm AFTER.ppm       the field moved between the two frames
  frame_checks.py area WINDOW                      a window wider than 3:4 shows the game in a
                                                   centred 3:4 area, the backdrop beside it; one
                                                   taller than 9:21 in a 9:21 area, the backdrop
                                                   above and below
  frame_checks.py point WINDOW WORLD_X WORLD_Y     prints where a point of a menu's world
                                                   (720 x 1280, centred) is in the window
  frame_checks.py repainted FIRST.ppm LATER.ppm    the first frame shows the start menu and
                                                   nothing of the window that covered it, and
                                                   nothing moved until the later one
Each prints what it saw and exits 1 when the frame never came or did not change.
Frames are judged inside the game's portrait area only.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_tool  # noqa: E402


BACKDROP = (38, 42, 50)
COVER = (255, 0, 255)
WORLD = (720, 1280)


def portrait_area(width, height):
    """x, y, width, height of the part of a window the game is shown in."""
    width, height = max(1, width), max(1, height)
    if width * 21 < height * 9:
        area_height = width * 21 // 9
        return 0, (height - area_height) // 2, width, area_height
    if width * 4 <= height * 3:
        return 0, 0, width, height
    area_width = max(1, height * 3 // 4)
    return (width - area_width) // 2, 0, area_width, height


def world_to_window(width, height, world_x, world_y):
    """Where a point of a view centred on the world lands, as the game fits its view."""
    x0, y0, area_width, area_height = portrait_area(width, height)
    if WORLD[0] / WORLD[1] > area_width / area_height:
        view = (round(WORLD[1] * area_width / area_height), WORLD[1])
    else:
        view = (WORLD[0], round(WORLD[0] * area_height / area_width))
    left, top = (WORLD[0] - view[0]) / 2, (WORLD[1] - view[1]) / 2
    return (round(x0 + (world_x - left) * area_width / view[0]),
            round(y0 + (world_y - top) * area_height / view[1]))


def area_pixels(display, window):
    """The window's pixels inside the portrait area, or None."""
    size = display.size(window)
    x, y, width, height = portrait_area(size[0], size[1])
    return display.pixels(window, x, y, width, height)


def white(p):
    return min(p) >= 235


def dark(p):
    return max(p) <= 80


def saturated(p):
    return max(p) - min(p) >= 80 and max(p) >= 100


def count(rows, test, x0=0, y0=0, x1=None, y1=None):
    total = 0
    for row in rows[y0:y1]:
        for p in row[x0:x1]:
            total += test(p)
    return total


def field_report(rows):
    height, width = len(rows), len(rows[0])
    pixels = width * height
    score = count(rows, dark, width // 3, 0, 2 * width // 3, height // 7)
    return {"white": count(rows, white) / pixels, "coloured": count(rows, saturated),
            "score": score}


def field_shown(report):
    return report["white"] >= 0.8 and report["coloured"] >= 300 and report["score"] >= 100


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    body = fields[4]
    rows = []
    for y in range(height):
        line = body[3 * width * y:3 * width * (y + 1)]
        rows.append([tuple(line[3 * x:3 * x + 3]) for x in range(width)])
    return rows


def write_ppm(path, rows):
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (len(rows[0]), len(rows)))
        out.write(bytes(c for row in rows for p in row for c in p))


def menu_shown(rows):
    # The title stands in the upper third; neither the loading text nor the logo reach it.
    # On a white ground: a window not yet drawn is black, and black is dark too. The coloured
    # line under it tells it from the game-over screen's verdict word.
    height, width = len(rows), len(rows[0])
    band = rows[height // 5:height // 5 + height // 8]
    return (count(band, dark) >= 500 and count(band, white) >= len(band) * width // 2 and
            count(band, saturated) >= 100)


def gameover_shown(rows):
    # The verdict and the score in the upper middle, in ink alone; no score at the top, as the
    # play field has.
    height, width = len(rows), len(rows[0])
    middle = rows[height // 4:height // 2]
    return (count(middle, dark) >= 500 and count(middle, saturated) == 0 and
            count(rows, dark, width // 3, height // 40, 2 * width // 3, height // 7) == 0 and
            count(rows, white) >= len(rows) * width * 0.8)


def wait_until(display, window, timeout, shown, up, never):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        rows = area_pixels(display, window)
        if rows and shown(rows):
            print(up)
            return 0
        time.sleep(0.2)
    print(never % timeout)
    return 1


def wait_menu(display, window, timeout):
    return wait_until(display, window, timeout, menu_shown, "start menu is up",
                      "FAIL: the start menu's title never showed within %.0f s")


def wait_gameover(display, window, timeout):
    return wait_until(display, window, timeout, gameover_shown, "game-over screen is up",
                      "FAIL: no game-over screen within %.0f s")


def wait_field(display, window, timeout, path):
    deadline = time.monotonic() + timeout
    report = None
    while time.monotonic() < deadline:
        rows = area_pixels(display, window)
        if rows:
            report = field_report(rows)
            if field_shown(report):
                write_ppm(path, rows)
                print("play field is up: %s" % report)
                return 0
        time.sleep(0.2)
    print("FAIL: no play field within %.0f s; last frame: %s" % (timeout, report))
    return 1


def moved(before_path, after_path):
    before, after = read_ppm(before_path), read_ppm(after_path)
    changed = sum(1 for a, b in zip(before, after) for p, q in zip(a, b)
                  if max(abs(p[i] - q[i]) for i in range(3)) > 60)
    if changed < 500:
        print("FAIL: the field did not move after the launch (%d pixels changed)" % changed)
        return 1
    print("the field moved after the launch: %d pixels changed" % changed)
    return 0


def area(display, window):
    width, height = display.size(window)[:2]
    x0, y0, area_width, area_height = portrait_area(width, height)
    if y0 > 0:
        return bands(display, window, width, height, y0, area_height)
    # A row every few pixels tells as much as the whole window, at a fraction of the reading.
    rows = [display.pixels(window, 0, y, width, 1) for y in range(0, height, max(1, height // 24))]
    if not all(rows):
        print("FAIL: cannot read the window")
        return 1
    rows = [row[0] for row in rows]
    beside = [p for row in rows for p in row[:x0] + row[x0 + area_width:]]
    off = sum(1 for p in beside if p != BACKDROP)
    # The menu's ground is white, so the area's own edge columns are not backdrop.
    edges = sum(1 for row in rows for p in (row[x0], row[x0 + area_width - 1]) if white(p))
    if x0 == 0 or off or edges < len(rows):
        print("FAIL: no portrait area %d..%d in a %dx%d window: %d pixels beside it are not "
              "backdrop, %d of its edge pixels are the game's" % (
                  x0, x0 + area_width, width, height, off, edges))
        return 1
    print("the game fills %d..%d of a %dx%d window, backdrop beside it" % (
        x0, x0 + area_width, width, height))
    return 0


def bands(display, window, width, height, y0, area_height):
    rows = display.pixels(window, 0, 0, width, height)
    if not rows:
        print("FAIL: cannot read the window")
        return 1
    outside = [p for row in rows[:y0] + rows[y0 + area_height:] for p in row]
    off = sum(1 for p in outside if p != BACKDROP)
    edges = sum(1 for p in rows[y0] + rows[y0 + area_height - 1] if white(p))
    if off or edges < width:
        print("FAIL: no portrait area %d..%d in a %dx%d window: %d pixels above and below it "
              "are not backdrop, %d of its edge pixels are the game's" % (
                  y0, y0 + area_height, width, height, off, edges))
        return 1
    print("the game fills rows %d..%d of a %dx%d window, backdrop above and below" % (
        y0, y0 + area_height, width, height))
    return 0


def repainted(first_path, later_path):
    first, later = read_ppm(first_path), read_ppm(later_path)
    x0, _, width, _ = portrait_area(len(first[0]), len(first))
    inside = [row[x0:x0 + width] for row in first]
    covered = count(first, lambda p: p == COVER)
    changed = sum(1 for a, b in zip(first, later) for p, q in zip(a, b) if p != q)
    if covered or changed or not menu_shown(inside):
        print("FAIL: after the cover went, %d pixels still show it, %d pixels changed while "
              "paused, menu shown: %s" % (covered, changed, menu_shown(inside)))
        return 1
    print("the paused window was painted again where it was covered")
    return 0


def main(argv):
    if len(argv) == 3 and argv[0] == "wait-menu":
        return wait_menu(x11_tool.Display(), int(argv[1], 0), float(argv[2]))
    if len(argv) == 3 and argv[0] == "wait-gameover":
        return wait_gameover(x11_tool.Display(), int(argv[1], 0), float(argv[2]))
    if len(argv) == 4 and argv[0] == "wait-field":
        return wait_field(x11_tool.Display(), int(argv[1], 0), float(argv[2]), argv[3])
    if len(argv) == 3 and argv[0] == "moved":
        return moved(argv[1], argv[2])
    if len(argv) == 2 and argv[0] == "area":
        return area(x11_tool.Display(), int(argv[1], 0))
    if len(argv) == 4 and argv[0] == "point":
        display = x11_tool.Display()
        width, height = display.size(int(argv[1], 0))[:2]
        print(*world_to_window(width, height, float(argv[2]), float(argv[3])))
        return 0
    if len(argv) == 3 and argv[0] == "repainted":
        return repainted(argv[1], argv[2])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
