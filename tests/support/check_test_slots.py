#!/usr/bin/env python3
"""Every test function of every QtTest program runs.

QtTest runs only the private slots of a test class: a test function written
after "private:" (without "slots") compiles and never runs. For each program
of the manifest (one line each: the program, then its sources, separated by
tabs) this reads the test classes of its sources (the classes QTEST_MAIN and
its kin name) and asks the program for its functions (-functions). A
function of a test class that takes no arguments and checks something
(QVERIFY, QCOMPARE, QTRY_..., QFAIL, QSKIP) must be in the program's list.

Exit code 0 when every such function is listed, 1 with the missing ones.
"""

import os
import re
import subprocess
import sys

SPECIAL = {"initTestCase", "cleanupTestCase", "init", "cleanup", "initTestCase_data"}
CHECKS = re.compile(r"\b(QVERIFY\w*|QCOMPARE\w*|QTRY_\w+|QFAIL|QSKIP|QEXPECT_FAIL)\s*\(")
MAIN = re.compile(r"\bQTEST_(?:GUILESS_|APPLESS_)?MAIN\s*\(\s*(\w+)\s*\)")


def strip_code(text):
    """The text with comments, string and character literals blanked (their
    length and line breaks kept), so that braces inside them do not count."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching_brace(code, open_at):
    depth = 0
    for k in range(open_at, len(code)):
        if code[k] == "{":
            depth += 1
        elif code[k] == "}":
            depth -= 1
            if depth == 0:
                return k
    return len(code) - 1


def test_functions(path):
    """(class, function, is a slot) for each checking function without
    arguments of the test classes the source names in QTEST_MAIN."""
    with open(path, encoding="utf-8", errors="replace") as f:
        code = strip_code(f.read())
    found = []
    for cls in MAIN.findall(code):
        m = re.search(r"\bclass\s+" + re.escape(cls) + r"\b[^;{]*\{", code)
        if not m:
            continue
        body_end = matching_brace(code, m.end() - 1)
        k, in_slots = m.end(), False  # a class starts private, without slots
        func = re.compile(
            r"(public|protected|private)\s*(Q_SLOTS|slots)?\s*:|"  # an access section
            r"(static\s+)?\bvoid\s+(\w+)\s*\(\s*(?:void)?\s*\)\s*(?:const\s*)?(?:override\s*)?\{|"  # void f() {
            r"\{")  # any other block: skipped whole
        while True:
            t = func.search(code, k, body_end)
            if not t:
                break
            if t.group(1):
                in_slots = bool(t.group(2))
                k = t.end()
            elif t.group(4):
                close = matching_brace(code, t.end() - 1)
                name = t.group(4)
                test_like = not t.group(3) and name not in SPECIAL and not name.endswith("_data")
                if test_like and CHECKS.search(code, t.end(), close):
                    found.append((cls, name, in_slots))
                k = close + 1
            else:
                k = matching_brace(code, t.end() - 1) + 1
    return found


def listed_functions(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([program, "-functions"], capture_output=True, text=True, env=env, timeout=120)
    if run.returncode != 0:
        raise RuntimeError(f"{program} -functions ended with {run.returncode}: {run.stderr.strip()}")
    return {line.strip().removesuffix("()") for line in run.stdout.splitlines() if line.strip().endswith("()")}


def main(manifest):
    missing, checked = [], 0
    with open(manifest, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    for program, *sources in rows:
        functions = [t for src in sources if src.endswith(".cpp") for t in test_functions(src)]
        if not functions:
            continue
        listed = listed_functions(program)
        for cls, name, in_slots in functions:
            checked += 1
            if name not in listed:
                where = "outside the private slots" if not in_slots else "not listed by -functions"
                missing.append(f"{os.path.basename(program)}: {cls}::{name} ({where})")
    for line in missing:
        print("never runs:", line)
    print(f"{checked} test functions in {len(rows)} QtTest programs, {len(missing)} never run")
    return 1 if missing or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
