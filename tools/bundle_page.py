#!/usr/bin/python3
"""Bundles the page's ES modules into one script, for the link step to put ahead of the module.

Usage: tools/bundle_page.py ENTRY.js OUT.js

Each file keeps a scope of its own and hands on only what it exports, so the files may use the
same names inside. The files use a small part of the module syntax, and anything else is an
error naming the file and line: `import {a, b} from './file.js';` on lines of their own, and
`export` before a const, let, function or class at the top level. Every file is taken once,
after the files it imports; a circle of imports is an error.
"""

import os
import re
import sys

IMPORT = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'\./([\w-]+\.js)';[ \t]*$", re.M)
EXPORT = re.compile(r"^export\s+(?:async\s+)?(?:const|let|function|class)\s+([A-Za-z_$][\w$]*)",
                    re.M)
LEFT_OVER = re.compile(r"^\s*(import|export)\b.*$", re.M)


class BundleError(Exception):
    pass


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


class Page:
    def __init__(self, entry):
        self.folder = os.path.dirname(entry)
        self.order = []  # file names, each after those it imports
        self.parsed = {}
        self.visit(os.path.basename(entry), [])

    def visit(self, name, path):
        if name in path:
            raise BundleError("imports go round in a circle: " + " -> ".join(path + [name]))
        if name in self.parsed:
            return
        file = os.path.join(self.folder, name)
        try:
            with open(file, encoding="utf-8") as f:
                text = f.read()
        except OSError as error:
            raise BundleError(f"{file}: {error.strerror}") from None
        imports = [(m, [n.strip() for n in m.group(1).split(",") if n.strip()], m.group(2))
                   for m in IMPORT.finditer(text)]
        exports = EXPORT.findall(text)
        rest = EXPORT.sub(lambda m: m.group(0)[len("export"):].lstrip(), IMPORT.sub("", text))
        stray = LEFT_OVER.search(rest)
        if stray:
            at = line_of(text, text.find(stray.group(0).strip()))
            raise BundleError(f"{file}:{at}: a form of import or export this bundler does not"
                              f" take: {stray.group(0).strip()}")
        for _, _, imported in imports:
            self.visit(imported, path + [name])
        self.parsed[name] = (file, text, imports, exports)
        self.order.append(name)

    @staticmethod
    def scope_name(name):
        return "$" + re.sub(r"\W", "_", name[:-len(".js")])

    def body(self, name):
        file, text, imports, _ = self.parsed[name]
        for match, names, imported in imports:
            known = self.parsed[imported][3]
            for n in names:
                if n not in known:
                    at = line_of(text, match.start())
                    raise BundleError(f"{file}:{at}: {imported} exports no {n}")
        # One plain const a name: the link step's dead-code pass drops a destructuring const
        # whose names only class methods use.
        out = IMPORT.sub(
            lambda m: " ".join(f"const {n} = {self.scope_name(m.group(2))}.{n};"
                               for n in (n.strip() for n in m.group(1).split(",")) if n), text)
        return EXPORT.sub(lambda m: m.group(0)[len("export"):].lstrip(), out)

    def script(self):
        parts = ["// The page's files in one script, each in a scope of its own (tools/bundle_page.py).",
                 "(function() {", "'use strict';"]
        *libraries, entry = self.order
        for name in libraries:
            exports = self.parsed[name][3]
            parts += [f"// {name}", f"const {self.scope_name(name)} = (() => {{",
                      self.body(name).rstrip("\n"), "return {" + ", ".join(exports) + "};",
                      "})();"]
        parts += [f"// {entry}", "(() => {", self.body(entry).rstrip("\n"), "})();", "})();"]
        return "\n".join(parts) + "\n"


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: tools/bundle_page.py ENTRY.js OUT.js")
    try:
        script = Page(argv[1]).script()
    except BundleError as error:
        sys.exit(f"bundle_page.py: {error}")
    os.makedirs(os.path.dirname(os.path.abspath(argv[2])), exist_ok=True)
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(script)


if __name__ == "__main__":
    main(sys.argv)
