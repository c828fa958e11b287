#!/usr/bin/env python3
"""The layer checks on small trees: the include check passes a tree that keeps the layers,
and fails, naming the include and the rule, on an include that points up and on folders
that include each other in a cycle; the link check fails on a library that calls a function
only a higher one defines."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(TOOLS, "check_layers.py")
CHECK_LINKS = os.path.join(TOOLS, "check_layer_links.py")

# Each case: a tree (path -> the files it includes), and what the check must print; none
# for a tree it passes.
CASES = [
    ("downward includes pass",
     {"host/engine.h": [], "state/flags.h": ["host/engine.h"], "rooms/moves.h": ["state/flags.h", "items/closeups.h"],
      "items/closeups.h": [], "app/main.cpp": ["rooms/moves.h", "platform/sdl/window.h"],
      "platform/sdl/window.h": ["host/engine.h"], "tests/rooms/moves_test.cpp": ["app/main.cpp", "tools/a/a.h"],
      "tools/a/a.h": ["rooms/moves.h"]},
     None),
    ("the engine includes the app",
     {"host/engine.cpp": ["app/startup.h"], "app/startup.h": []},
     ["host/engine.cpp:1: includes app/startup.h: host/ knows no game"]),
    ("a game folder includes a higher one",
     {"audio/bgm.cpp": ["state/flags.h", "flow/flags.h"], "state/flags.h": [], "flow/flags.h": []},
     ["audio/bgm.cpp:2: includes flow/flags.h: audio/ may include host/, the game folders below it (state/)"]),
    ("a backend includes the app",
     {"platform/sdl/window.h": ["app/options.h"], "app/options.h": []},
     ["platform/sdl/window.h:1: includes app/options.h: platform/"]),
    ("the game includes the tests",
     {"rooms/moves.cpp": ["tests/support/fixture.h"], "tests/support/fixture.h": []},
     ["rooms/moves.cpp:1: includes tests/support/fixture.h"]),
    ("folders that each may include the other, in a cycle",
     {"tests/a/one.h": ["tests/b/two.h"], "tests/b/two.h": ["tests/c/three.h"], "tests/c/three.h": ["tests/a/one.h"]},
     ["folders include each other in a cycle: tests/a/ -> tests/b/ (tests/a/one.h:1), "
      "tests/b/ -> tests/c/ (tests/b/two.h:1), tests/c/ -> tests/a/ (tests/c/three.h:1)"]),
]


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, tree, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, included in tree.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), "w") as f:
                        f.writelines(f'#include "{i}"\n' for i in included)
                run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
                if expected is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertEqual(run.stderr, "")
                else:
                    self.assertEqual(run.returncode, 1, f"the check passed a tree it must fail:\n{run.stderr}")
                    for line in expected:
                        self.assertIn(line, run.stderr)


# Each case: the libraries lowest first (name -> source), and the use the check must name;
# none for libraries it passes.
LINK_CASES = [
    ("the higher library calls the lower", [("low", "int Low() { return 1; }\n"),
                                            ("high", "int Low();\nint High() { return Low(); }\n")], None),
    ("the lower library calls the higher", [("low", "int High();\nint Low() { return High(); }\n"),
                                            ("high", "int High() { return 2; }\n")],
     "liblow.a (low.o) uses High(), defined above it in libhigh.a (high.o)"),
]


@unittest.skipUnless(all(shutil.which(t) for t in ("c++", "ar", "nm")), "needs c++, ar and nm")
class CheckLayerLinks(unittest.TestCase):
    def test_cases(self):
        for name, libraries, expected in LINK_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                archives = []
                for lib, source in libraries:
                    src, obj, archive = (os.path.join(root, lib + ext) for ext in (".cpp", ".o", ".a"))
                    archive = os.path.join(root, "lib" + lib + ".a")
                    with open(src, "w") as f:
                        f.write(source)
                    subprocess.run(["c++", "-c", src, "-o", obj], check=True)
                    subprocess.run(["ar", "rcs", archive, obj], check=True)
                    archives.append(archive)
                run = subprocess.run([sys.executable, CHECK_LINKS, "nm", *archives], capture_output=True, text=True)
                if expected is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                else:
                    self.assertEqual(run.returncode, 1, f"the check passed libraries it must fail:\n{run.stderr}")
                    self.assertIn(expected, run.stderr)


if __name__ == "__main__":
    unittest.main()
