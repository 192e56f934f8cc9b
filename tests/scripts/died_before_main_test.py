#!/usr/bin/env python3
"""scripts/died-before-main over canned outputs: which failed tests and listings it lets
run once more (their Wine process died as it started or in the loader's end) and which
fail the suite."""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "died-before-main")
MAIN = "Running main() from /usr/src/googletest/googletest/src/gtest_main.cc\n"
LOADER = "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion `ns != LM_ID_BASE' failed!\n"
BEGAN = "Note: Google Test filter = Suite.Case\n[==========] Running 1 test from 1 test suite.\n" \
        "[----------] 1 test from Suite\n[ RUN      ] Suite.Case\n"
PASSED = "[       OK ] Suite.Case (12 ms)\n[----------] 1 test from Suite (12 ms total)\n\n" \
         "[==========] 1 test from 1 test suite ran. (12 ms total)\n[  PASSED  ] 1 test.\n"
FAILED = "x.cpp:10: Failure\n[  FAILED  ] Suite.Case (12 ms)\n[==========] 1 test from 1 test suite ran.\n" \
         "[  FAILED  ] 1 test, listed below:\n[  FAILED  ] Suite.Case\n"
SCRIPT_BEGAN = "test script: the release zip\nunpacking orbishall-1.0-win32.zip\n"
SCRIPT_STARTS = "test script: starting under Wine: package_test.exe\n"

# (what the failed test printed, whether it may run once more)
TESTS = {
    "silent": ("", True),
    "wine-said-only-why": ("wine: could not load kernel32.dll, status c0000135\n", True),
    "loader-before-main": (LOADER, True),
    "loader-after-gtest-main-line": (MAIN + LOADER, True),
    "loader-after-a-passed-run": (MAIN + BEGAN + PASSED + LOADER, True),
    "loader-beside-a-crash-after-run": (MAIN + BEGAN + "wine: Unhandled page fault\n" + LOADER, False),
    "loader-beside-a-time-out-after-run": (MAIN + BEGAN + LOADER, False),
    "loader-beside-a-failed-run": (MAIN + BEGAN + FAILED + LOADER, False),
    "crash-after-run": (MAIN + BEGAN + "wine: Unhandled page fault\n", False),
    "assertion": (MAIN + BEGAN + FAILED, False),
    "soak-driver-failed": ("soak of 30 s in S:\\, a sample every 5 s, seed 1\nFAILURE: growth\n", False),
    "soak-driver-loader": ("soak of 30 s in S:\\, a sample every 5 s, seed 1\n" + LOADER, False),
    "script-own-step-failed": (SCRIPT_BEGAN + "CPack Error: no generator\n", False),
    "script-silent-before-its-program": ("test script: the soak\n", False),
    "script-program-died-at-start": (SCRIPT_BEGAN + SCRIPT_STARTS, True),
    "script-program-loader-at-start": (SCRIPT_BEGAN + SCRIPT_STARTS + LOADER, True),
    "script-program-failed": (SCRIPT_BEGAN + SCRIPT_STARTS + MAIN + BEGAN + FAILED, False),
    "script-program-crashed-with-loader": (SCRIPT_BEGAN + SCRIPT_STARTS + MAIN + BEGAN + LOADER, False),
    "script-failed-after-a-program-passed": (SCRIPT_BEGAN + SCRIPT_STARTS + MAIN + BEGAN + PASSED +
                                             "test script: FONTS.txt differs\n", False),
}

LISTING_ERROR = """CMake Error at /usr/share/cmake-3.25/Modules/GoogleTestAddTests.cmake:112 (message):
  Error running test executable.

    Path: 'env;ORBIS_BUILD_DIR=/b;/s/scripts/wine-run /b/tests/views_test.exe'
    Result: {result}
    Output:
      {output}

Call Stack (most recent call first):
  /usr/share/cmake-3.25/Modules/GoogleTestAddTests.cmake:225 (gtest_discover_tests_impl)
"""
# (the listing's output, whether the listing may run again)
LISTINGS = {
    "silent": ("", True),
    "loader": (LOADER, True),
    "loader-after-the-names": (MAIN + "Suite.\n  Case\n" + LOADER, True),
    "crashed": (MAIN + "Suite.\n  Case\nwine: Unhandled page fault\n", False),
}


def run(*arguments):
    return subprocess.run([sys.executable, SCRIPT, *arguments], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as work:
        junit = os.path.join(work, "first-run.xml")
        failed_list = os.path.join(work, "LastTestsFailed.log")
        with open(junit, "w") as out:
            out.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite>\n')
            for name, (output, _) in TESTS.items():
                out.write('<testcase name="%s" status="fail"><system-out>%s</system-out></testcase>\n'
                          % (name, escape(output)))
            out.write('<testcase name="passed" status="run"><system-out>%s</system-out></testcase>\n'
                      % escape(MAIN + BEGAN + PASSED))
            out.write("</testsuite>\n")
        with open(failed_list, "w") as out:
            out.writelines("%d:%s\n" % (number, name) for number, name in enumerate(TESTS, 1))
        result = run("tests", junit, failed_list)
        with open(failed_list) as listing:
            again = {line.strip().split(":", 1)[1] for line in listing if line.strip()}
        for name, (_, expected) in TESTS.items():
            if (name in again) != expected:
                failures.append("test %s: expected %s" % (name, "to run again" if expected else "to fail the suite"))
            if not expected and ("not run again: " + name) not in result.stdout:
                failures.append("test %s: not named as failed" % name)
        if result.returncode != 1:
            failures.append("tests: status %d with tests that fail the suite" % result.returncode)

        for name, (output, expected) in LISTINGS.items():
            log = os.path.join(work, "listing-%s.log" % name)
            with open(log, "w") as out:
                out.write(LISTING_ERROR.format(result=1, output=output.replace("\n", "\n      ")))
            result = run("discovery", log)
            if (result.returncode == 0) != expected:
                failures.append("listing %s: expected %s" % (name, "to run again" if expected else "to fail"))
            if expected and result.stdout.strip() != "/b/tests/views_test.exe":
                failures.append("listing %s: named %r" % (name, result.stdout.strip()))
    for failure in failures:
        print("FAILED: " + failure)
    if not failures:
        print("died-before-main: every canned output as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
