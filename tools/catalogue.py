#!/usr/bin/python3
"""Makes the build's files from the asset catalogue (assets/catalogue.txt) and checks the assets
against it.

Usage: tools/catalogue.py ASSET_DIR HEADER COLOUR_HEADER GEOMETRY

Writes HEADER (the game's asset lists as X-macros), COLOUR_HEADER (the palette and the ink) and
GEOMETRY (each sprite's tuned world size, origin and shape), each only when it changes. Fails, naming the sprite and
the file, when a sprite has no image, an image has no sprite, a sound or font file is missing,
or ASSET_DIR/manifest.txt is not what the catalogue makes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen.catalogue import Catalogue, CatalogueError  # noqa: E402


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) != 5:
        sys.exit("usage: tools/catalogue.py ASSET_DIR HEADER COLOUR_HEADER GEOMETRY")
    asset_dir, header, colour_header, geometry = argv[1:]
    try:
        catalogue = Catalogue(os.path.join(asset_dir, "catalogue.txt"))
    except (CatalogueError, OSError) as error:
        sys.exit(f"catalogue.py: {error}")
    problems = catalogue.problems(asset_dir)
    for problem in problems:
        print(f"catalogue.py: {problem}", file=sys.stderr)
    if problems:
        sys.exit(f"catalogue.py: the assets disagree with the catalogue ({len(problems)});"
                 " run tools/make_assets.py after changing the catalogue")
    write_if_changed(header, catalogue.cxx_header())
    write_if_changed(colour_header, catalogue.colour_header())
    write_if_changed(geometry, catalogue.geometry_text())


if __name__ == "__main__":
    main(sys.argv)
