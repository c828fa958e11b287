#!/usr/bin/env python3
"""tools/test_summary.py counts each test of a suite run in one process, and names each one
that failed or was skipped, whatever way its process ended."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def junit(cases):
    """ctest's JUnit report of entries (name, status, output)."""
    body = "".join(
        f'<testcase name="{n}" classname="{n}" time="1" status="{s}">'
        + (f'<skipped message="Skipped"/>' if s == "notrun" else "")
        + f"<system-out>{o}</system-out></testcase>\n"
        for n, s, o in cases)
    return f'<?xml version="1.0"?>\n<testsuite name="(empty)" tests="{len(cases)}">\n{body}</testsuite>\n'


def gtest_report(suite, cases):
    """GoogleTest's XML report of one suite: (test, 'passed' | 'failed' | 'skipped' | 'disabled')."""
    def case(name, result):
        attrs = {"passed": 'status="run" result="completed"', "failed": 'status="run" result="completed"',
                 "skipped": 'status="run" result="skipped"', "disabled": 'status="notrun" result="suppressed"'}
        inner = {"failed": '<failure message="x.cpp:3&#x0A;Expected equality" type=""/>',
                 "skipped": '<skipped message="x.cpp:9&#x0A;no display here"/>'}.get(result, "")
        return f'<testcase name="{name}" classname="{suite}" {attrs[result]}>{inner}</testcase>'
    return ('<?xml version="1.0"?>\n<testsuites><testsuite name="' + suite + '">'
            + "".join(case(n, r) for n, r in cases) + "</testsuite></testsuites>\n")


CASES = [
    # (what, ctest entries, GoogleTest reports by entry, passed, failed, skipped, lines)
    ("a suite that passed counts its tests",
     [("t:Store.*", "run", "")], {"t:Store.*": gtest_report("Store", [("A", "passed"), ("B", "passed")])},
     2, 0, 0, []),
    ("a failed test of a suite is named",
     [("t:Store.*", "fail", "")], {"t:Store.*": gtest_report("Store", [("A", "passed"), ("B", "failed")])},
     1, 1, 0, ["  p failed Store.B"]),
    ("a skipped and a disabled test of a suite are named with why",
     [("w:Win.*", "run", "")],
     {"w:Win.*": gtest_report("Win", [("A", "skipped"), ("B", "disabled"), ("C", "passed")])},
     1, 0, 2, ["  p skipped Win.A: no display here", "  p skipped Win.B: disabled"]),
    ("a suite whose process ended without its report is one failure",
     [("t:Crash.*", "fail", "Segmentation fault")], {}, 0, 1, 0,
     ["  p failed t:Crash.*: its process ended without its report"]),
    ("a suite whose tests passed but whose process failed is one failure",
     [("t:Leak.*", "fail", "LeakSanitizer")], {"t:Leak.*": gtest_report("Leak", [("A", "passed")])},
     1, 1, 0, ["  p failed t:Leak.*: its tests passed but its process failed"]),
    ("suites of one name in two programs are told apart",
     [("t:Sound.*", "run", ""), ("s:Sound.*", "fail", "")],
     {"t:Sound.*": gtest_report("Sound", [("A", "passed")]), "s:Sound.*": gtest_report("Sound", [("B", "failed")])},
     1, 1, 0, ["  p failed Sound.B"]),
    ("a parameterised suite's report is found under its file name",
     [("t:Seeds/Soak.*", "run", "")], {"t:Seeds/Soak.*": gtest_report("Seeds/Soak", [("Plays/0", "passed")])},
     1, 0, 0, []),
    ("entries of one test each count as before",
     [("Solver.Room1", "run", ""), ("Names.Current", "fail", ""),
      ("sounds.check", "notrun", "[  SKIPPED ] sox is not installed")], {},
     1, 1, 1, ["  p failed Names.Current", "  p skipped sounds.check: sox is not installed"]),
]


class TestSummary(unittest.TestCase):
    def test_counts_and_names(self):
        for what, entries, reports, passed, failed, skipped, lines in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "junit.xml")
                with open(path, "w") as f:
                    f.write(junit(entries))
                for entry, text in reports.items():
                    with open(os.path.join(tmp, re.sub(r"[/:]", "_", entry) + ".xml"), "w") as f:
                        f.write(text)
                out = subprocess.run([sys.executable, os.path.join(HERE, "test_summary.py"), "p", path, tmp],
                                     capture_output=True, text=True, check=True).stdout.splitlines()
                self.assertEqual(out[0], f"{passed} {failed} {skipped}")
                self.assertEqual(out[1:], sorted(lines))


if __name__ == "__main__":
    unittest.main()
