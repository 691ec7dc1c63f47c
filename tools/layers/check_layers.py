#!/usr/bin/env python3
"""Reads every quoted #include of the tree and fails on any that points up the layers, across
two back ends, or round a circle of files.

    check_layers.py [ROOT]

The layers, lowest first, are in cmake/layers/layers.txt; a file may include files of its own
folder and of lower layers only. The README's table of the layers must name them in that order.
"""
import os
import re
import sys

LAYERS_FILE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "cmake", "layers", "layers.txt")


def read_layers(path=LAYERS_FILE):
    """The ranks' folders, lowest first, those clang-tidy checks, and the folders above all."""
    layers, tidy, top = [], [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("top:"):
                top = line[len("top:"):].split()
                continue
            folders, _, mark = line.partition("|")
            layers.append(folders.split())
            if mark.strip() == "tidy":
                tidy += folders.split()
    return layers, tidy, top


LAYERS, TIDY, TOP = read_layers()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def folder_of(path):
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            if path.startswith(folder + "/"):
                return folder, rank
    for folder in TOP:
        if path.startswith(folder + "/"):
            return folder, len(LAYERS)
    return None, None


def sources(root):
    for top in [f for layer in LAYERS for f in layer] + TOP:
        base = os.path.join(root, top)
        for directory, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def wrong_way(source, target):
    """Why the include is against the layers, or None when it is fine."""
    source_folder, source_rank = folder_of(source)
    target_folder, target_rank = folder_of(target)
    if target_folder is None or source_folder == target_folder:
        return None
    if target_rank > source_rank:
        return f"{source_folder} (layer {source_rank}) may not include {target_folder} (layer {target_rank})"
    if target_rank == source_rank and source_rank < len(LAYERS):
        return f"{source_folder} and {target_folder} are peers and may not include one another"
    return None


def circles(graph):
    """The strongly connected groups of more than one file, or of a file that includes itself."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        # Iterative Tarjan: a deep include chain must not hit Python's recursion limit.
        work = [(node, iter(sorted(graph.get(node, ()))))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        while work:
            current, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[current] = min(low[current], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[current])
            if low[current] == index[current]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == current:
                        break
                if len(group) > 1 or current in graph.get(current, ()):
                    found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


README_ROW = re.compile(r"^\|[^|]*\| ((?:`[^`]+/`(?:, )?)+) \|", re.MULTILINE)


def readme_problems(root):
    """The README's table of the layers must name every layer's folder, in the layers' order."""
    path = os.path.join(root, "README.md")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    named = [name.strip("`/") for row in README_ROW.findall(text) for name in row.split(", ")]
    problems, last = [], -1
    for name in named:
        ranks = [rank for rank, folders in enumerate(LAYERS + [TOP]) for folder in folders
                 if folder == name or folder.startswith(name + "/")]
        if not ranks:
            problems.append(f"README.md: the layers' table names {name}/, which is no layer")
            continue
        if min(ranks) < last:
            problems.append(f"README.md: the layers' table names {name}/ after a higher layer")
        last = max(last, min(ranks))
    for folder in [f.split("/")[0] for layer in LAYERS for f in layer]:
        if folder not in named:
            problems.append(f"README.md: the layers' table does not name {folder}/")
    return sorted(set(problems))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    problems = []
    graph = {}
    for source in sources(root):
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for target in INCLUDE.findall(text):
            if not os.path.exists(os.path.join(root, target)):
                continue  # a system or generated header, or one found beside the file
            graph.setdefault(source, set()).add(target)
            reason = wrong_way(source, target)
            if reason:
                problems.append(f"{source}: includes {target}: {reason}")
    for group in circles(graph):
        problems.append("a circle of includes: " + " -> ".join(group + group[:1]))
    problems += readme_problems(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} problem(s) with the layers", file=sys.stderr)
        return 1
    print(f"check_layers: {sum(len(t) for t in graph.values())} includes of {len(graph)} files, "
          "all down the layers, no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
