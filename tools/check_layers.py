#!/usr/bin/env python3
"""Checks that every #include of the tree points the way docs/layers.md says.

    tools/check_layers.py [ROOT]

Reads every C++ source and header under ROOT (the checkout by default), takes each quoted
#include that names a file of the tree, and fails, naming file:line and the rule, on an
include a folder may not make, and on any cycle between folders (one include named per
step of the cycle). Prints nothing and exits 0 when the tree keeps the layers.
"""

import os
import re
import sys

# The game's folders, lowest first: a folder may include the engine and the folders before it.
GAME = ["state", "audio", "ads", "items", "rooms", "puzzles", "flow", "consent"]
# Above the game: they may include everything of it and of the app.
ABOVE = ["tests", "tools", "bench", "packaging"]
SOURCE = (".h", ".hpp", ".cpp", ".cc")
SKIP = {".git", "build", "content", "docs"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def allowed(top):
    """The top-level folders `top` may include, and the rule that says so."""
    if top == "host":
        return {"host"}, "host/ knows no game, no app and no backend: it includes host/ only"
    if top == "platform":
        return {"host", "platform"}, "platform/ implements the engine's backends and knows no game or app: host/ and platform/ only"
    if top in GAME:
        below = GAME[: GAME.index(top)]
        named = f", the game folders below it ({', '.join(f + '/' for f in below)})" if below else ""
        return {"host", top, *below}, f"{top}/ may include host/{named} and itself"
    if top == "app":
        return {"host", "platform", "app", *GAME}, "app/ wires the game: everything but tests/, tools/, bench/ and packaging/"
    if top == "tools" or top == "packaging":
        return {"host", "platform", "app", *GAME, top}, f"{top}/ may use the game and the app, never tests/ or bench/"
    if top == "bench":
        return {"host", "platform", "app", "tools", "tests", *GAME, top}, "bench/ may use the game, the app, tools/ and the tests' fixtures"
    if top in ABOVE:
        return {"host", "platform", "app", "tools", *GAME, top}, f"{top}/ may use the game, the app and tools/"
    return None, f"{top}/ is no layer of docs/layers.md"


def sources(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel == ".":
            dirnames[:] = sorted(d for d in dirnames if d not in SKIP and not d.startswith("."))
            continue
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE):
                yield os.path.normpath(os.path.join(rel, name))


def includes(root, path):
    """(line, included file) for each quoted include naming a file of the tree: the tree
    includes by the path from its top, and, failing that, beside the including file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            for target in (m.group(1), os.path.join(os.path.dirname(path), m.group(1))):
                target = os.path.normpath(target)
                if not target.startswith("..") and os.path.isfile(os.path.join(root, target)):
                    yield number, target
                    break


def top_of(path):
    return path.split(os.sep, 1)[0]


def find_cycles(edges):
    """Strongly connected groups of more than one folder, each as one cycle through it."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(set(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    cycles = []
    for group in groups:
        # A shortest way back to the group's first folder, inside the group.
        start = min(group)
        came = {start: None}
        frontier = [start]
        end = None
        while frontier and end is None:
            nxt = []
            for v in frontier:
                for w in sorted(edges.get(v, {})):
                    if w not in group:
                        continue
                    if w == start:
                        end = v
                        break
                    if w not in came:
                        came[w] = v
                        nxt.append(w)
                if end is not None:
                    break
            frontier = nxt
        path = [end]
        while came[path[-1]] is not None:
            path.append(came[path[-1]])
        path.reverse()
        cycles.append(path + [start])
    return cycles


def check(root):
    problems = []
    edges = {}  # folder -> folder -> the first include that makes the edge
    for path in sources(root):
        top = top_of(path)
        may, rule = allowed(top)
        for number, target in includes(root, path):
            if may is None or top_of(target) not in may:
                problems.append(f"{path}:{number}: includes {target}: {rule}")
            a, b = os.path.dirname(path), os.path.dirname(target)
            if a != b:
                edges.setdefault(a, {}).setdefault(b, f"{path}:{number}")
    for cycle in find_cycles(edges):
        steps = ", ".join(f"{a}/ -> {b}/ ({edges[a][b]})" for a, b in zip(cycle, cycle[1:]))
        problems.append(f"{edges[cycle[0]][cycle[1]]}: folders include each other in a cycle: {steps}")
    return problems


def report(tool, problems):
    """Prints the problems, and a last line counting them; the exit status."""
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{tool}: {len(problems)} problem(s) with the layers of docs/layers.md", file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    return report("check_layers", check(os.path.abspath(root)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
