#!/usr/bin/env python3
"""The layer check on small trees: it passes a tree that keeps the layers, and fails, naming
the include and the rule, on an include that points up and on folders that include each
other in a cycle."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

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


if __name__ == "__main__":
    unittest.main()
