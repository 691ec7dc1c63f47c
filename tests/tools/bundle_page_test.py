"""The page's bundler: each file keeps its own scope, and a mistake in the module syntax it takes
fails naming the file and line."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "bundle_page.py")


class BundlePage(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def put(self, files):
        for name, text in files.items():
            with open(os.path.join(self.dir, name), "w") as f:
                f.write(text)

    def bundle(self):
        out = os.path.join(self.dir, "out", "page.js")
        result = subprocess.run([sys.executable, TOOL, os.path.join(self.dir, "main.js"), out],
                                capture_output=True, text=True)
        return result, out

    @unittest.skipUnless(shutil.which("node"), "needs node")
    def test_files_keep_their_own_names_and_run_in_import_order(self):
        self.put({
            "a.js": "const secret = 'a';\nexport function a() { return secret; }\n",
            "b.js": "import {a} from './a.js';\nconst secret = 'b';\n"
                    "export const b = () => a() + secret;\n",
            "main.js": "import {a} from './a.js';\nimport {b} from './b.js';\n"
                       "const secret = 'main';\nconsole.log(a() + b() + secret);\n",
        })
        result, out = self.bundle()
        self.assertEqual(result.returncode, 0, result.stderr)
        run = subprocess.run(["node", out], capture_output=True, text=True)
        self.assertEqual(run.stdout.strip(), "aabmain", run.stderr)

    def test_a_form_it_does_not_take_fails_naming_the_file_and_line(self):
        cases = [
            ("a name the file does not export",
             {"a.js": "export const a = 1;\n", "main.js": "\nimport {a, b} from './a.js';\n"},
             "main.js:2: a.js exports no b"),
            ("a default export", {"main.js": "const x = 1;\nexport default x;\n"},
             "main.js:2: a form of import or export this bundler does not take"),
            ("imports in a circle",
             {"a.js": "import {b} from './b.js';\nexport const a = 1;\n",
              "b.js": "import {a} from './a.js';\nexport const b = 1;\n",
              "main.js": "import {a} from './a.js';\n"},
             "imports go round in a circle: main.js -> a.js -> b.js -> a.js"),
            ("a missing file", {"main.js": "import {a} from './gone.js';\n"}, "gone.js"),
        ]
        for what, files, message in cases:
            with self.subTest(what):
                self.setUp()
                self.put(files)
                result, _ = self.bundle()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
