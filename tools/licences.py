#!/usr/bin/python3
"""The tree's licensing, kept in REUSE.toml, in the forms the tools around it read.

Usage: tools/licences.py lint [ROOT]
       tools/licences.py copyright [ROOT]

lint runs `reuse lint` over the files git knows of (committed or not, ignored ones left out).
Debian 12's reuse predates REUSE.toml and reads the same facts from .reuse/dep5, so with it the
files are linted in a scratch copy that holds a dep5 made from REUSE.toml; a newer reuse lints
the tree as it stands.

copyright prints debian/copyright: the same paragraphs, with each licence's text from LICENSES/.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import tomllib

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
# REUSE.toml's keys, spelled in two pieces so that reuse does not take this file's own lines for
# licensing it.
LICENCE_KEY = "SPDX-" + "License-Identifier"
COPYRIGHT_KEY = "SPDX-" + "FileCopyrightText"


def annotations(root):
    with open(os.path.join(root, "REUSE.toml"), "rb") as f:
        settings = tomllib.load(f)
    return settings, settings.get("annotations", [])


def as_list(value):
    return [value] if isinstance(value, str) else list(value)


def dep5_patterns(paths):
    # In dep5 a '*' also crosses '/', so REUSE.toml's '**' is one '*' there.
    return [p.replace("**", "*") for p in as_list(paths)]


def header(settings):
    return (f"Format: {FORMAT}\nUpstream-Name: {settings.get('SPDX-PackageName', '')}\n"
            f"Upstream-Contact: {settings.get('SPDX-PackageSupplier', '')}\n")


def files_paragraph(annotation):
    copyright_lines = as_list(annotation[COPYRIGHT_KEY])
    return ("Files: " + " ".join(dep5_patterns(annotation["path"])) + "\n"
            "Copyright: " + "\n ".join(copyright_lines) + "\n"
            "License: " + annotation[LICENCE_KEY] + "\n")


def dep5(root):
    settings, entries = annotations(root)
    # The later of two matching paragraphs wins in dep5, as "override" does in REUSE.toml.
    return "\n".join([header(settings)] + [files_paragraph(a) for a in entries])


def licence_paragraph(root, identifier):
    with open(os.path.join(root, "LICENSES", identifier + ".txt"), encoding="utf-8") as f:
        text = f.read().strip("\n")
    body = "\n".join(" " + line if line.strip() else " ." for line in text.splitlines())
    return f"License: {identifier}\n{body}\n"


def debian_copyright(root):
    _, entries = annotations(root)
    identifiers = []
    for a in entries:
        for identifier in re.findall(r"[A-Za-z0-9.+-]+", a[LICENCE_KEY]):
            if identifier not in ("AND", "OR", "WITH") and identifier not in identifiers:
                identifiers.append(identifier)
    return dep5(root) + "\n" + "\n".join(licence_paragraph(root, i) for i in identifiers)


def tracked_files(root):
    listing = subprocess.run(
        ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout.decode()
    return sorted({p for p in listing.split("\0") if p and os.path.isfile(os.path.join(root, p))})


def reads_reuse_toml():
    version = subprocess.run(["reuse", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.", version)
    return found is not None and int(found.group(1)) >= 3


def lint(root):
    if reads_reuse_toml():
        return subprocess.run(["reuse", "--root", root, "lint"]).returncode
    scratch = tempfile.mkdtemp(prefix="zintra-reuse-")
    try:
        for path in tracked_files(root):
            target = os.path.join(scratch, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(os.path.join(root, path), target, follow_symlinks=False)
        os.makedirs(os.path.join(scratch, ".reuse"))
        with open(os.path.join(scratch, ".reuse", "dep5"), "w", encoding="utf-8") as f:
            f.write(dep5(root))
        return subprocess.run(["reuse", "--root", scratch, "lint"]).returncode
    finally:
        shutil.rmtree(scratch)


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in ("lint", "copyright"):
        sys.stderr.write(__doc__)
        return 2
    root = os.path.abspath(argv[2] if len(argv) == 3 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    if argv[1] == "lint":
        return lint(root)
    sys.stdout.write(debian_copyright(root))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
