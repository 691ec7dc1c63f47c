"""A release refuses the example deployment file, naming each setting still to fill in; a build
for testing takes it; a filled-in file passes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "deployment_check.py")
WEB_TOOL = os.path.join(ROOT, "tools", "web_assets.py")
EXAMPLE = os.path.join(ROOT, "assets", "deployment.ini")

# What a release must replace in the example file.
PLACEHOLDERS = ["leaderboard_id_android", "leaderboard_id_ios", "analytics_key_android",
                "analytics_key_ios", "share_picture_address", "share_link_address",
                "app_store_short_link", "google_play_short_link", "store_page_android",
                "store_page_ios"]

# A deployment file as a release fills it in (the web release test lays out from it too).
with open(os.path.join(ROOT, "tests", "tools", "filled_deployment.ini"), encoding="utf-8") as f:
    FILLED = f.read()


def run(*args):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True)


class DeploymentCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def test_the_example_file_is_refused_naming_every_placeholder(self):
        result = run(TOOL, EXAMPLE)
        self.assertEqual(result.returncode, 1)
        self.assertIn("still holds the example's placeholders in " + ", ".join(PLACEHOLDERS),
                      result.stderr)

    def test_a_build_for_testing_takes_the_example_file(self):
        result = run(TOOL, EXAMPLE, "--for-testing")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_filled_in_file_passes_and_one_left_over_is_named(self):
        filled = os.path.join(self.dir, "deployment.ini")
        with open(filled, "w") as f:
            f.write(FILLED)
        self.assertEqual(run(TOOL, filled).returncode, 0)
        with open(filled, "w") as f:
            f.write(FILLED.replace("https://g.co/zintra", "https://play.Example.com/zintra"))
        result = run(TOOL, filled)
        self.assertEqual(result.returncode, 1)
        self.assertIn("placeholders in google_play_short_link:", result.stderr)

    def test_a_release_web_build_fails_on_the_example_file_before_any_work(self):
        # Debian's python3 runs the layout: it is the one with fontTools and brotli.
        python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
        if subprocess.run([python, "-c", "import brotli, fontTools"]).returncode != 0:
            self.skipTest("the web build's Python modules are not installed")
        out = os.path.join(self.dir, "web-dist")
        result = subprocess.run([python, WEB_TOOL, os.path.join(ROOT, "assets"),
                                 os.path.join(ROOT, "web"), os.path.join(self.dir, "no-module"),
                                 out], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        for key in PLACEHOLDERS:
            self.assertIn(key, result.stderr)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
