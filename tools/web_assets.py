#!/usr/bin/python3
"""Lays out the browser build: the module, the page and the game's files, made small for the
web and given content-hashed names, plus the web app manifest and the service worker.

Usage: tools/web_assets.py ASSETS_DIR PAGE_DIR MODULE_DIR OUT_DIR [BOARD] [--for-testing]

ASSETS_DIR holds manifest.txt and the files it names; PAGE_DIR the page template (index.html,
page.css, check.js, sw.js); MODULE_DIR the linked zintra.js and zintra.wasm. OUT_DIR is emptied
and rebuilt. BOARD, when given, is the leaderboard server the build's deployment names, in place
of the one assets/deployment.ini names, if any.

A build is a release unless --for-testing says otherwise: a release refuses a deployment file
that still holds the example's placeholders (tools/deployment_check.py), and only a build for
testing has the page's test hooks (window.zintraState, zintraFocus, zintraFrames).

The page's Content-Security-Policy (its own files, and the board when there is one) goes into
the page as a meta tag and, with the other security headers, into OUT_DIR/headers.json for the
server to send (web/serve.mjs does).

Fonts become WOFF2 subsets of the characters the game draws (fontTools with brotli); sounds
become MP3 (lame) and sprites lossless WebP (pngquant, cwebp), which every current browser
decodes. They travel in two packs (fonts.HASH.pack, then assets.HASH.pack with the sprites and
sounds), whose tables the page holds: a phone's browser opens only a few connections at a time,
and a request per file left most of a first visit waiting on round trips. Every file but the page and the service worker gets a name with
its content's hash, so it can be cached for good and a new build never mixes with an old one.
Text and the module are also written compressed, for the server to send.
"""

import gzip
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
from concurrent.futures import ThreadPoolExecutor

import brotli
from fontTools import subset
from fontTools.ttLib import TTFont

import deployment_check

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


class Pack:
    """Files laid end to end in one download, and where each lies in it."""

    def __init__(self):
        self.bytes = io.BytesIO()
        self.files = {}  # web file -> [offset, length]

    def add(self, file, data):
        self.files[file] = [self.bytes.tell(), len(data)]
        self.bytes.write(data)

    def table(self, name):
        return {"file": name, "size": self.bytes.tell(), "files": self.files}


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

    @staticmethod
    def hashed(name, data):
        """name with the hash of data before the extension."""
        stem, ext = os.path.splitext(name)
        return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}{ext}"

    def put(self, name, data):
        """Writes data under its hashed name; returns that name."""
        hashed = self.hashed(name, data)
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
    # The same source gives the same bytes, so the hashed name stays.
    font = TTFont(path, recalcTimestamp=False)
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


def inked_box(pam):
    """[x, y, width, height] of the pixels with any alpha in a PAM RGBA image (dwebp -pam), or
    None where that is the whole image."""
    header, _, pixels = pam.partition(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in header.splitlines()[1:] if b" " in line)
    width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    if int(fields[b"DEPTH"]) != 4:
        return None
    alpha = pixels[3::4]
    rows = [alpha[y * width:(y + 1) * width] for y in range(height)]
    inked = [y for y, row in enumerate(rows) if row.strip(b"\0")]
    if not inked:
        return [0, 0, 1, 1]
    top, bottom = inked[0], inked[-1]
    left = min(width - len(rows[y].lstrip(b"\0")) for y in inked)
    right = max(len(rows[y].rstrip(b"\0")) for y in inked)
    box = [left, top, right - left, bottom + 1 - top]
    return None if box == [0, 0, width, height] else box


def web_image(path):
    """Lossless WebP of the PNG reduced to a palette where that keeps it faithful (pngquant):
    a third of the PNG's bytes for the game's flat art, the same pixels to the eye. With it,
    the box of its pixels that hold any ink, read back from the WebP itself."""
    with tempfile.TemporaryDirectory() as scratch:
        reduced = os.path.join(scratch, "reduced.png")
        out = os.path.join(scratch, "out.webp")
        pam = os.path.join(scratch, "out.pam")
        try:
            quantised = subprocess.run(["pngquant", "--quality", "85-98", "--speed", "1",
                                        "--strip", "--output", reduced, path]).returncode == 0
            subprocess.run(["cwebp", "-quiet", "-lossless", "-z", "9", "-exact",
                            reduced if quantised else path, "-o", out], check=True)
            subprocess.run(["dwebp", "-quiet", "-pam", out, "-o", pam], check=True)
        except FileNotFoundError as error:
            fail(f"{error.filename} is missing (scripts/setup.sh web installs it)")
        except subprocess.CalledProcessError as error:
            fail(f"{path}: {error.cmd[0]} could not convert it")
        return read(out), inked_box(read(pam))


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
    seconds. 24 kbit/s keeps the game's synthesised sounds clean at their 22.05 kHz."""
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
        try:
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "24",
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


# The sprites the first screens draw, in the order the screens come. The pack holds them first,
# in this order, and every other sprite after them: on a slow link each screen's art arrives
# before the next one's, and a screen waits only for its own.
FIRST_USE = (
    ("splash_screen", ("studio_logo",)),
    ("start_menu", ("title", "play", "info", "settings", "rate_game", "leaderboard", "sound_on",
                    "sound_off", "back")),
)


def first_use_rank(sprites):
    """The place in the pack of each sprite file named in FIRST_USE, by the manifest's names."""
    rank = {}
    for _, names in FIRST_USE:
        for name in names:
            if name not in sprites:
                fail(f"{name}: a sprite the first screens draw is not in the manifest")
            rank.setdefault(sprites[name], len(rank))
    return rank


BOARD_KEY = "leaderboard_server"


def with_board(deployment, board):
    """The deployment text naming `board` as its leaderboard server (the module checks it)."""
    lines = [line for line in deployment.decode("utf-8").splitlines()
             if line.split("=")[0].strip() != BOARD_KEY]
    return ("\n".join(lines) + f"\n{BOARD_KEY} = {board}\n").encode("utf-8")


def board_of(deployment):
    for line in deployment.decode("utf-8").splitlines():
        key, _, value = line.partition("=")
        if key.strip() == BOARD_KEY and not line.lstrip().startswith(("#", ";")):
            return value.strip()
    return ""


def board_origin(board):
    scheme, _, rest = board.partition("://")
    origin = scheme + "://" + rest.split("/")[0]
    if not origin.replace("://", "").replace(":", "").replace(".", "").replace("-", "") \
            .replace("[", "").replace("]", "").isalnum():
        fail(f"{BOARD_KEY}: {board} is no address")
    return origin


def content_policy(board):
    """The page's own files, and its board when there is one: no inline script or style, no
    plugin, no other page framing it. The module needs 'wasm-unsafe-eval' to compile."""
    rules = ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "object-src 'none'",
             "base-uri 'none'", "frame-ancestors 'none'"]
    if board:
        rules.append(f"connect-src 'self' {board_origin(board)}")
    return "; ".join(rules)


def security_headers(board):
    """What the server sends with every file of the build."""
    return {
        "Content-Security-Policy": content_policy(board),
        "X-Content-Type-Options": "nosniff",
        # The board and the share pages need not learn where the player came from.
        "Referrer-Policy": "no-referrer",
    }


def policy_meta(board):
    """The policy for a server that sends no headers; a meta tag cannot hold frame-ancestors."""
    rules = [r for r in content_policy(board).split("; ") if not r.startswith("frame-ancestors")]
    return f'\n<meta http-equiv="Content-Security-Policy" content="{"; ".join(rules)}">'


def data_block(table):
    """JSON inside a <script type="application/json">: nothing in it can close the element."""
    return json.dumps(table, separators=(",", ":")).replace("<", "\\u003c")


def build(assets, page, module, out_dir, board="", for_testing=False):
    deployment_check.check(os.path.join(assets, "deployment.ini"), for_testing)
    if os.path.isdir(out_dir):
        shutil.rmtree(out_dir)
    out = Output(out_dir)

    manifest_text = read(os.path.join(assets, "manifest.txt")).decode("utf-8")
    lines = manifest_text.splitlines()
    entries = list(manifest_entries(manifest_text))
    # One conversion per source file (several of the game's fonts share one), side by side.
    jobs = {}
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for kind, name, file, _ in entries:
            if file in jobs:
                continue
            source = os.path.join(assets, file)
            if kind == "font":
                jobs[file] = (".woff2", pool.submit(lambda s=source: (web_font(s), None)))
            elif kind == "sound":
                jobs[file] = (".mp3", pool.submit(web_sound, source, name == "music"))
            else:
                jobs[file] = (".webp", pool.submit(web_image, source))
    done = {}  # source file -> web file
    sounds = {}  # web file -> the source's length and wrap, to skip the MP3's padding
    inked = {}  # web file -> the box of its pixels that hold ink, where that is not all of it
    # The loading screen draws text alone, so the page can start the game once the fonts are in.
    # They come in a small pack of their own, beside the module; the sprites and then the sounds
    # follow in the main pack, asked for once the game runs, so they do not share the link with
    # what the first frame needs.
    first_pack = Pack()
    pack = Pack()
    need = {".woff2": 0, ".webp": 1, ".mp3": 2}
    rank = first_use_rank({name: file for kind, name, file, _ in entries if kind == "sprite"})
    order = {file: place for place, file in enumerate(jobs)}
    for file, (ext, job) in sorted(jobs.items(), key=lambda item: (
            need[item[1][0]], rank.get(item[0], len(rank)), order[item[0]])):
        data, extra = job.result()
        done[file] = out.hashed(os.path.splitext(file)[0] + ext, data)
        (first_pack if ext == ".woff2" else pack).add(done[file], data)
        if ext == ".mp3" and extra is not None:
            sounds[done[file]] = extra
        elif ext == ".webp" and extra is not None:
            inked[done[file]] = extra
    for kind, name, file, index in entries:
        words = lines[index].split()
        words[2] = done[file]
        lines[index] = " ".join(words)
    first_pack_file = out.put("fonts.pack", first_pack.bytes.getvalue())
    pack_file = out.put("assets.pack", pack.bytes.getvalue())
    manifest = out.put("manifest.txt", ("\n".join(lines) + "\n").encode("utf-8"))
    deployment_text = read(os.path.join(assets, "deployment.ini"))
    if board:
        deployment_text = with_board(deployment_text, board)
    deployment = out.put("deployment.ini", deployment_text)
    wasm = out.put("zintra.wasm", read(os.path.join(module, "zintra.wasm")))
    script = out.put("zintra.js", read(os.path.join(module, "zintra.js")))
    check = out.put("check.js", read(os.path.join(page, "check.js")))
    style = out.put("page.css", read(os.path.join(page, "page.css")))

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

    table = {"wasm": wasm, "manifest": manifest, "deployment": deployment, "sounds": sounds,
             "inked": inked,
             "firstPack": first_pack.table(first_pack_file), "pack": pack.table(pack_file)}
    if for_testing:
        table["testHooks"] = True
    board_address = board_of(deployment_text)
    html = read(os.path.join(page, "index.html")).decode("utf-8")
    for key, value in {
        "ZINTRA_BUILD": data_block(table),
        "ZINTRA_SCRIPT": script,
        "ZINTRA_CHECK": check,
        "ZINTRA_STYLE": style,
        "ZINTRA_FIRST_PACK": first_pack_file,
        "ZINTRA_MODULE": wasm,
        "ZINTRA_MANIFEST": manifest,
        "ZINTRA_DEPLOYMENT": deployment,
        "ZINTRA_APP_MANIFEST": app,
        "ZINTRA_FAVICON": icons[0]["src"],
        "ZINTRA_TOUCH_ICON": touch_icon,
        "ZINTRA_THEME": THEME_COLOUR,
        "ZINTRA_CSP": policy_meta(board_address),
    }.items():
        marker = "{{" + key + "}}"
        if marker not in html:
            fail(f"{page}/index.html: no {marker}")
        html = html.replace(marker, value)
    out.write("index.html", html.encode("utf-8"))
    out.write("headers.json",
              (json.dumps(security_headers(board_address), indent=1) + "\n").encode("utf-8"))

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
    # And the licences of the code, the art and the sounds, from the tree the assets are in.
    root = os.path.dirname(os.path.abspath(assets))
    for name in ("LICENSE", "LICENSES/Zlib.txt", "LICENSES/CC-BY-4.0.txt", "LICENSES/OFL-1.1.txt"):
        if os.path.isfile(os.path.join(root, name)):
            out.write(name, read(os.path.join(root, name)))

    write_compressed(out_dir)


# Text and the module, which a server sends compressed. Squeezing them hard takes longer than a
# fast link takes to carry them, so the build does it once and a server sends these copies.
COMPRESSIBLE = (".html", ".css", ".js", ".wasm", ".txt", ".ini", ".webmanifest")


def write_compressed(out_dir):
    """Writes NAME.br and NAME.gz beside each compressible file (web/serve.mjs sends them)."""
    for folder, _, names in os.walk(out_dir):
        for name in names:
            if not name.endswith(COMPRESSIBLE):
                continue
            path = os.path.join(folder, name)
            data = read(path)
            with open(path + ".br", "wb") as f:
                f.write(brotli.compress(data, quality=11))
            with open(path + ".gz", "wb") as f:
                f.write(gzip.compress(data, compresslevel=9, mtime=0))


def main(argv):
    args = [a for a in argv[1:] if a != "--for-testing"]
    if len(args) not in (4, 5):
        sys.exit(__doc__.strip().split("\n\n")[1])
    build(*args, for_testing="--for-testing" in argv[1:])


if __name__ == "__main__":
    main(sys.argv)
