#!/usr/bin/env python3
"""Counts a build's tests from ctest's JUnit report, one test at a time.

An entry that runs a whole GoogleTest suite in one process (named PROGRAM:SUITE.*, see
tobira_discover_tests in cmake/TestPrograms.cmake) counts as the tests of its suite, read
from the GoogleTest report it wrote; an entry whose process failed without such a report
(it crashed, or ran out of time) counts as one failed test under its own name, as does one
whose tests all passed but whose process still failed (a sanitizer's report at exit).

  tools/test_summary.py PRESET JUNIT_REPORT GTEST_REPORT_DIR

Prints "PASSED FAILED SKIPPED" on the first line, then for each test not passed a line
"  PRESET failed NAME" or "  PRESET skipped NAME: why".
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def skip_reason(output):
    """GoogleTest's "FILE:LINE: Skipped" and the message on the next line, or a script's
    "[  SKIPPED ] why"."""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines):
            return lines[i + 1].strip()
        m = re.search(r"SKIPPED \]\s*(.*)", line)
        if m and m.group(1):
            return m.group(1)
    return "no reason given"


def suite_results(path):
    """(name, 'passed' | 'failed' | 'skipped', why) for each test of a GoogleTest report."""
    for case in ET.parse(path).getroot().iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        failure = case.find("failure")
        skipped = case.find("skipped")
        if failure is not None:
            yield name, "failed", ""
        elif case.get("status") == "notrun" or case.get("result") == "suppressed":
            yield name, "skipped", "disabled"
        elif skipped is not None or case.get("result") == "skipped":
            message = (skipped.get("message") if skipped is not None else "") or ""
            why = message.splitlines()[-1].strip() if message.strip() else "no reason given"
            yield name, "skipped", why
        else:
            yield name, "passed", ""


def results(preset, junit, report_dir):
    for case in ET.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        status = case.get("status")
        output = "".join(case.find("system-out").itertext()) if case.find("system-out") is not None else ""
        if name.endswith(".*"):
            report = os.path.join(report_dir, re.sub(r"[/:]", "_", name) + ".xml")
            if status in ("notrun", "disabled"):
                yield name, "skipped", skip_reason(output)
                continue
            if not os.path.exists(report):
                yield name, "failed", "its process ended without its report"
                continue
            tests = list(suite_results(report))
            yield from tests
            if status == "fail" and not any(r == "failed" for _, r, _ in tests):
                yield name, "failed", "its tests passed but its process failed"
        elif status == "fail":
            yield name, "failed", ""
        elif status in ("notrun", "disabled"):
            yield name, "skipped", skip_reason(output)
        else:
            yield name, "passed", ""


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    preset, junit, report_dir = sys.argv[1:]
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    lines = []
    for name, result, why in results(preset, junit, report_dir):
        counts[result] += 1
        if result != "passed":
            lines.append(f"  {preset} {result} {name}" + (f": {why}" if why else ""))
    print(counts["passed"], counts["failed"], counts["skipped"])
    for line in sorted(set(lines)):
        print(line)


if __name__ == "__main__":
    main()
