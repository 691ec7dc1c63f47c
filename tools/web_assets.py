#!/usr/bin/python3
"""Lays out the browser build: the module, the page and the game's files, made small for the
web and given content-hashed names, plus the web app manifest and the service worker.

Usage: tools/web_assets.py ASSETS_DIR PAGE_DIR MODULE_DIR OUT_DIR

ASSETS_DIR holds manifest.txt and the files it names; PAGE_DIR the page template (index.html,
sw.js); MODULE_DIR the linked zintra.js and zintra.wasm. OUT_DIR is emptied and rebuilt.

Fonts become WOFF2 subsets of the characters the game draws (fontTools with brotli); sounds
become MP3 (lame), which every current browser decodes; sprites are copied. Every file but the
page and the service worker gets a name with its content's hash, so it can be cached for good
and a new build never mixes with an old one.
"""

import hashlib
import io
import json
import logging
import os
import shutil
import subprocess
import sys
import tempfile
import wave

from fontTools import subset
from fontTools.ttLib import TTFont

# Every text the game draws is English words, digits and ASCII punctuation.
DRAWN_CHARACTERS = "".join(chr(c) for c in range(0x20, 0x7F))

NAME = "Zintra"
# The page's quiet backdrop and the game's white field.
THEME_COLOUR = "#e4e6ee"
BACKGROUND_COLOUR = "#ffffff"
ICONS = [
    ("icons/icon-192.png", "192x192", "any"),
    ("icons/icon-512.png", "512x512", "any"),
    ("icons/icon-maskable-512.png", "512x512", "maskable"),
]
TOUCH_ICON = "icons/apple-touch-icon.png"


def fail(message):
    sys.exit(f"web_assets.py: {message}")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as error:
        fail(f"{path}: {error.strerror}")


class Output:
    """Files written under their hashed names; remembers every name for the precache list."""

    def __init__(self, root):
        self.root = root
        self.files = []

    def put(self, name, data):
        """Writes data as name with the hash before the extension; returns the new name."""
        stem, ext = os.path.splitext(name)
        hashed = f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}{ext}"
        self.write(hashed, data)
        self.files.append(hashed)
        return hashed

    def write(self, name, data):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def web_font(path):
    # Tables it cannot subset (FFTM, a font tool's timestamps) are dropped, which is right.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    font = TTFont(path)
    options = subset.Options()
    options.flavor = "woff2"
    # Canvas text ignores hinting; the kerning and the vertical metrics stay.
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in DRAWN_CHARACTERS])
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


# The music loops. MP3 starts with some silence and ends padded, by amounts decoders differ
# on, so the looped sound is encoded with this much of its end before its start and of its
# start after its end: any one period of that stream loops without a seam, and the page can
# pick one without knowing the padding exactly.
LOOP_WRAP_SECONDS = 0.2


def read_wav(path):
    try:
        with wave.open(path, "rb") as w:
            return w.getparams(), w.readframes(w.getnframes())
    except (wave.Error, EOFError, OSError) as error:
        fail(f"{path}: not a readable WAV file ({error})")


def web_sound(path, looped):
    """MP3 at the sound's own sample rate, mono, and its source's length and wrap in
    seconds; the music gets more bits than the effects."""
    params, frames = read_wav(path)
    seconds = params.nframes / params.framerate
    wrap = 0
    with tempfile.TemporaryDirectory() as scratch:
        source = path
        if looped:
            frame_bytes = params.nchannels * params.sampwidth
            wrap = min(int(LOOP_WRAP_SECONDS * params.framerate), params.nframes)
            cut = wrap * frame_bytes
            source = os.path.join(scratch, "wrapped.wav")
            with wave.open(source, "wb") as w:
                w.setparams(params)
                w.writeframes(frames[len(frames) - cut:] + frames + frames[:cut])
        out = os.path.join(scratch, "out.mp3")
        bitrate = "32" if looped else "24"
        try:
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", bitrate,
                            "--cbr", source, out], check=True)
        except FileNotFoundError:
            fail("lame is missing (scripts/setup.sh web installs it)")
        except subprocess.CalledProcessError:
            fail(f"{path}: lame could not encode it")
        return read(out), {"seconds": round(seconds, 6),
                           "wrap": round(wrap / params.framerate, 6)}


def manifest_entries(text):
    """(kind, name, file, line index, word index of the file) for each asset line."""
    for index, line in enumerate(text.splitlines()):
        words = line.split()
        if len(words) >= 3 and words[0] in ("sprite", "font", "sound"):
            yield words[0], words[1], words[2], index


def build(assets, page, module, out_dir):
    if os.path.isdir(out_dir):
        shutil.rmtree(out_dir)
    out = Output(out_dir)

    manifest_text = read(os.path.join(assets, "manifest.txt")).decode("utf-8")
    lines = manifest_text.splitlines()
    done = {}  # source file -> web file, as fonts are shared between several of the game's fonts
    sounds = {}  # web file -> the source's length and wrap, to skip the MP3's padding
    for kind, name, file, index in manifest_entries(manifest_text):
        source = os.path.join(assets, file)
        if file not in done:
            if kind == "font":
                done[file] = out.put(os.path.splitext(file)[0] + ".woff2", web_font(source))
            elif kind == "sound":
                data, timing = web_sound(source, looped=name == "music")
                web = out.put(os.path.splitext(file)[0] + ".mp3", data)
                sounds[web] = timing
                done[file] = web
            else:
                done[file] = out.put(file, read(source))
        words = lines[index].split()
        words[2] = done[file]
        lines[index] = " ".join(words)
    manifest = out.put("manifest.txt", ("\n".join(lines) + "\n").encode("utf-8"))
    deployment = out.put("deployment.ini", read(os.path.join(assets, "deployment.ini")))
    wasm = out.put("zintra.wasm", read(os.path.join(module, "zintra.wasm")))
    script = out.put("zintra.js", read(os.path.join(module, "zintra.js")))

    # The icons are the system's to fetch when it installs the game: no precaching them.
    game_files = list(out.files)
    touch_icon = out.put(TOUCH_ICON, read(os.path.join(assets, TOUCH_ICON)))
    icons = [{"src": out.put(file, read(os.path.join(assets, file))), "sizes": sizes,
              "type": "image/png", "purpose": purpose} for file, sizes, purpose in ICONS]
    app = out.put("app.webmanifest", json.dumps({
        "name": NAME,
        "short_name": NAME,
        "description": "One-touch arcade: launch the spark from circuit to circuit.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME_COLOUR,
        "background_color": BACKGROUND_COLOUR,
        "icons": icons,
    }, indent=1).encode("utf-8"))

    table = {"wasm": wasm, "manifest": manifest, "deployment": deployment, "sounds": sounds}
    html = read(os.path.join(page, "index.html")).decode("utf-8")
    for key, value in {
        "ZINTRA_BUILD": json.dumps(table, separators=(",", ":")),
        "ZINTRA_SCRIPT": script,
        "ZINTRA_APP_MANIFEST": app,
        "ZINTRA_FAVICON": icons[0]["src"],
        "ZINTRA_TOUCH_ICON": touch_icon,
        "ZINTRA_THEME": THEME_COLOUR,
    }.items():
        marker = "{{" + key + "}}"
        if marker not in html:
            fail(f"{page}/index.html: no {marker}")
        html = html.replace(marker, value)
    out.write("index.html", html.encode("utf-8"))

    # The worker's text changes with every build, which is how browsers notice a new one.
    precache = ["./", app] + sorted(game_files)
    version = hashlib.sha256((html + "\n".join(precache)).encode("utf-8")).hexdigest()[:12]
    worker = read(os.path.join(page, "sw.js")).decode("utf-8")
    marker = "ZINTRA_PRECACHE"
    if marker not in worker:
        fail(f"{page}/sw.js: no {marker}")
    worker = worker.replace(marker, json.dumps({"version": version, "files": precache}))
    out.write("sw.js", worker.encode("utf-8"))

    # The fonts' licence goes with them; nothing loads it.
    licence = os.path.join(assets, "fonts", "LICENSE")
    if os.path.isfile(licence):
        out.write("fonts/LICENSE", read(licence))


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__.strip().split("\n\n")[1])
    build(*argv[1:])


if __name__ == "__main__":
    main(sys.argv)
