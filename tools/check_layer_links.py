#!/usr/bin/env python3
"""Checks that no library of the layers uses a symbol that only a higher one defines.

    tools/check_layer_links.py NM LIBRARY...

LIBRARY... are the static libraries of docs/layers.md, lowest first. A declaration can
hide an upward call from the include check (a function declared in a low folder and
defined in a high one); the symbols cannot. Fails, naming the object file, the symbol and
the library that defines it, on every such use.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # the source folder stays as checked out
from check_layers import report  # noqa: E402

STRONG = set("TDBRG")  # defined here and nowhere else; W, V and u may be in every library


def symbols(nm, library):
    """(defined strongly: symbol -> object, defined at all, undefined: symbol -> object)."""
    out = subprocess.run([nm, "-A", "-g", library], capture_output=True, text=True, check=True).stdout
    strong, defined, undefined = {}, set(), {}
    for line in out.splitlines():
        # "libfoo.a:bar.cpp.o:0000000000000010 T symbol" ("<spaces> U symbol" when undefined)
        fields = line.split(":", 2)
        parts = fields[-1].split()
        if len(fields) < 3 or len(parts) < 2:
            continue
        obj, kind, name = fields[1], parts[-2], parts[-1]
        if kind == "U":
            undefined.setdefault(name, obj)
        else:
            defined.add(name)
            if kind in STRONG:
                strong.setdefault(name, obj)
    return strong, defined, undefined


def demangle(name):
    try:
        return subprocess.run(["c++filt", name], capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return name


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    nm, libraries = argv[1], argv[2:]
    tables = [symbols(nm, lib) for lib in libraries]
    problems = []
    for i, (_, _, undefined) in enumerate(tables):
        here_or_below = set()
        for _, defined, _ in tables[: i + 1]:
            here_or_below |= defined
        for name, obj in sorted(undefined.items()):
            if name in here_or_below:
                continue
            for j in range(i + 1, len(tables)):
                if name in tables[j][0]:
                    problems.append(f"{os.path.basename(libraries[i])} ({obj}) uses {demangle(name)}, "
                                    f"defined above it in {os.path.basename(libraries[j])} ({tables[j][0][name]})")
                    break
    return report("check_layer_links", problems)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
