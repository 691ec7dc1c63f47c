"""The asset catalogue's build check names the sprite and the file of every disagreement."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "catalogue.py")

CATALOGUE = """palette blue 1 2 3
ink 4 5 6
sprite dot 10 10 5 5 dot circle 5 5 4
font font_a a.ttf 12
sound ping
"""
MANIFEST = """# header line
sprite dot sprites/dot.png 10 10 5 5 circle 5 5 4
font font_a fonts/a.ttf 12
sound ping sounds/ping.wav
"""


class CatalogueCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        for path in ("sprites/dot.png", "fonts/a.ttf", "sounds/ping.wav"):
            self.put(path, "x")
        self.put("catalogue.txt", CATALOGUE)
        # The manifest as the catalogue makes it.
        self.run_tool()
        sys.path.insert(0, os.path.join(ROOT, "tools"))
        from assetgen.catalogue import Catalogue
        self.put("manifest.txt", Catalogue(self.path("catalogue.txt")).manifest_text())

    def path(self, name):
        return os.path.join(self.dir, name)

    def put(self, name, text):
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        with open(self.path(name), "w") as f:
            f.write(text)

    def run_tool(self):
        return subprocess.run([sys.executable, TOOL, self.dir, self.path("out/a.h"),
                               self.path("out/c.h"), self.path("out/g.txt")],
                              capture_output=True, text=True)

    def test_agreeing_assets_make_the_header_and_geometry(self):
        result = self.run_tool()
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("out/a.h")) as f:
            header = f.read()
        self.assertIn("#define ZINTRA_SPRITES(X) X(dot)", header)
        with open(self.path("out/c.h")) as f:
            colours = f.read()
        self.assertIn("#define ZINTRA_PALETTE(COLOUR) COLOUR(blue, 1, 2, 3)", colours)
        self.assertIn("#define ZINTRA_INK_RGB 4, 5, 6", colours)
        with open(self.path("out/g.txt")) as f:
            self.assertIn("sprite dot sprites/dot.png 10 10 5 5 circle 5 5 4\n", f.read())

    def test_each_disagreement_fails_naming_the_asset_and_its_file(self):
        cases = [
            ("an entry without its image", lambda: os.remove(self.path("sprites/dot.png")),
             ["sprite dot has no image", "sprites/dot.png"]),
            ("an image without its entry", lambda: self.put("sprites/gem.png", "x"),
             ["sprites/gem.png: image of no sprite in", "catalogue.txt"]),
            ("a sound without its file", lambda: os.remove(self.path("sounds/ping.wav")),
             ["sound ping has no file", "ping.wav"]),
            ("a manifest line the catalogue no longer makes",
             lambda: self.put("catalogue.txt", CATALOGUE.replace("10 10 5 5", "12 12 6 6")),
             ["manifest.txt: has a line the catalogue does not make: sprite dot"]),
            ("a line the catalogue does not know",
             lambda: self.put("catalogue.txt", CATALOGUE + "sprite gem 1 2\n"),
             ["catalogue.txt:6: not a catalogue line: sprite gem 1 2"]),
            ("a sprite listed twice",
             lambda: self.put("catalogue.txt", CATALOGUE + "sprite dot 1 1 0 0 dot none\n"),
             ["catalogue.txt:6: sprite dot is listed twice"]),
        ]
        for what, spoil, messages in cases:
            with self.subTest(what):
                self.setUp()
                spoil()
                result = self.run_tool()
                self.assertNotEqual(result.returncode, 0)
                for message in messages:
                    self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
