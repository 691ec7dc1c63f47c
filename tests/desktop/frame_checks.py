#!/usr/bin/env python3
"""What the desktop end-to-end test looks for in the game's window.

  frame_checks.py wait-menu WINDOW TIMEOUT         until the start menu's title shows
  frame_checks.py wait-field WINDOW TIMEOUT OUT.ppm
                                                   until the play field shows: a white ground,
                                                   a coloured circuit and the score at the top
                                                   centre; saves that frame
  frame_checks.py moved BEFORE.ppm AFTER.ppm       the field moved between the two frames
Each prints what it saw and exits 1 when the frame never came or did not change.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11_tool  # noqa: E402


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


def wait_menu(display, window, timeout):
    # The title stands in the upper third; neither the loading text nor the logo reach it.
    deadline = time.monotonic() + timeout
    size = display.size(window)
    while time.monotonic() < deadline:
        band = display.pixels(window, 0, size[1] // 5, size[0], size[1] // 8)
        # On a white ground: a window not yet drawn is black, and black is dark too.
        if band and count(band, dark) >= 500 and count(band, white) >= len(band) * size[0] // 2:
            print("start menu is up")
            return 0
        time.sleep(0.2)
    print("FAIL: the start menu's title never showed within %.0f s" % timeout)
    return 1


def wait_field(display, window, timeout, path):
    deadline = time.monotonic() + timeout
    size = display.size(window)
    report = None
    while time.monotonic() < deadline:
        rows = display.pixels(window, 0, 0, size[0], size[1])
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


def main(argv):
    if len(argv) == 3 and argv[0] == "wait-menu":
        return wait_menu(x11_tool.Display(), int(argv[1], 0), float(argv[2]))
    if len(argv) == 4 and argv[0] == "wait-field":
        return wait_field(x11_tool.Display(), int(argv[1], 0), float(argv[2]), argv[3])
    if len(argv) == 3 and argv[0] == "moved":
        return moved(argv[1], argv[2])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
