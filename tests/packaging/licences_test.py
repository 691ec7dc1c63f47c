"""tools/licences.py: REUSE.toml's facts reach reuse and debian/copyright, and a file whose
licence has no text in LICENSES/ fails the lint."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "licences.py")

SETTINGS = """version = 1
SPDX-PackageName = "Demo"
SPDX-PackageSupplier = "Someone"

[[annotations]]
path = "**"
precedence = "aggregate"
SPDX-FileCopyrightText = "2026 Someone"
SPDX-License-Identifier = "Zlib"

[[annotations]]
path = ["art/**"]
precedence = "override"
SPDX-FileCopyrightText = "2026 Someone"
SPDX-License-Identifier = "CC-BY-4.0"
"""


class Licences(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.write("REUSE.toml", SETTINGS)
        os.makedirs(os.path.join(self.dir, "LICENSES"))
        for name in ("Zlib", "CC-BY-4.0"):
            shutil.copy(os.path.join(ROOT, "LICENSES", name + ".txt"),
                        os.path.join(self.dir, "LICENSES"))
        self.write("src/main.cpp", "int main() {}\n")
        self.write("art/logo.png", "not really a picture\n")
        subprocess.run(["git", "init", "-q", self.dir], check=True)

    def write(self, path, text):
        full = os.path.join(self.dir, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def run_tool(self, command):
        return subprocess.run([sys.executable, TOOL, command, self.dir], capture_output=True,
                              text=True)

    def test_lint_passes_then_fails_on_a_licence_without_its_text(self):
        self.assertEqual(self.run_tool("lint").returncode, 0)
        self.write("src/borrowed.cpp", "// SPDX-" "License-Identifier: MIT\n")
        result = self.run_tool("lint")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("MIT", result.stdout)

    def test_copyright_gives_each_file_its_licence_and_each_licence_its_text(self):
        text = self.run_tool("copyright").stdout
        self.assertIn("Files: *\nCopyright: 2026 Someone\nLicense: Zlib\n", text)
        # The override comes after the default, as dep5 takes the last match.
        self.assertLess(text.index("Files: *\n"), text.index("Files: art/*\n"))
        self.assertIn("License: CC-BY-4.0\n Attribution 4.0 International\n .\n", text)
        self.assertIn("License: Zlib\n zlib License\n", text)


if __name__ == "__main__":
    unittest.main()
