#!/usr/bin/env bash
# Runs the checked-in .clang-tidy over the runtime and the game (the layers marked "tidy" in
# cmake/layers/layers.txt, their headers too), in parallel; any finding fails. The test suite
# runs it too.
#   scripts/tidy.sh [BUILD_DIR]   a configured build's compile commands (build/dev)
# A source found clean is not checked again until it, a header it includes (as the build last
# recorded them), its compile command or .clang-tidy changes: BUILD_DIR/tidy-clean holds the marks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
scripts/setup.sh test
if [ ! -f "$build/compile_commands.json" ]; then
  [ "$build" = build/dev ] || { echo "tidy: $build is not configured" >&2; exit 2; }
  cmake --preset dev >/dev/null
fi
exec python3 - "$(pwd)" "$build" "$(nproc)" <<'PY'
import concurrent.futures, hashlib, json, os, re, shlex, subprocess, sys

root, build, jobs = sys.argv[1] + "/", sys.argv[2], int(sys.argv[3])
sys.path.insert(0, os.path.join(root, "tools", "layers"))
from check_layers import TIDY as layers
header_filter = "/(" + "|".join(re.escape(f) for f in layers) + r")/[^/]*\.h$"
marks = os.path.join(build, "tidy-clean")
os.makedirs(marks, exist_ok=True)

with open(os.path.join(build, "compile_commands.json")) as f:
    entries = [e for e in json.load(f) if e["file"].startswith(root)
               and e["file"][len(root):].split("/")[0] in layers]

# What each object was built from, as ninja recorded it (nothing before the first build).
deps = {}
listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True)
current = None
for line in listing.stdout.splitlines():
    if line and not line.startswith(" "):
        current = os.path.abspath(os.path.join(build, line.split(":")[0]))
        deps[current] = []
    elif line.strip() and current:
        deps[current].append(line.strip())

with open(".clang-tidy", "rb") as f:
    config = f.read()

def mark_of(entry):
    words = shlex.split(entry["command"])
    obj = os.path.join(entry["directory"], words[words.index("-o") + 1]) if "-o" in words else ""
    inputs = deps.get(os.path.abspath(obj))
    if inputs is None:
        return None
    digest = hashlib.sha256(config + header_filter.encode() + entry["command"].encode())
    for path in inputs:
        real = os.path.realpath(path if os.path.isabs(path) else os.path.join(build, path))
        if real.startswith(root):
            try:
                with open(real, "rb") as f:
                    digest.update(real.encode() + f.read())
            except OSError:
                return None
    return digest.hexdigest()

def check(entry):
    name = hashlib.sha256(entry["file"].encode()).hexdigest()[:16]
    mark_path = os.path.join(marks, name)
    mark = mark_of(entry)
    if mark and os.path.exists(mark_path) and open(mark_path).read() == mark:
        return 0, ""
    run = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--warnings-as-errors=*",
                          "--header-filter=" + header_filter, entry["file"]],
                         capture_output=True, text=True)
    # clang-tidy counts the warnings it suppresses; only the findings are shown.
    shown = "\n".join(line for line in (run.stdout + run.stderr).splitlines()
                      if not re.fullmatch(r"\d+ warnings? generated\.", line))
    if run.returncode == 0 and mark:
        with open(mark_path, "w") as f:
            f.write(mark)
    return run.returncode, shown

failed = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for code, shown in pool.map(check, entries):
        if shown:
            print(shown)
        failed += code != 0
if failed:
    sys.exit(f"clang-tidy: findings in {failed} of {len(entries)} sources")
print(f"clang-tidy: {len(entries)} sources clean")
PY
