#!/usr/bin/env python3
"""Checks the include graph of the tree against its layers: a file may include headers of its own layer and of
the layers below it, never of a layer above or beside it; Qt appears only in the window; system headers appear
only in the system backends. Prints each offending include and exits 1 when there is one.

--self-test plants each kind of offence in a scratch tree and checks that every one is reported."""
import argparse
import os
import re
import sys
import tempfile

# Each layer with the layers it builds on directly; what those build on is allowed too.
LAYERS = {
    "platform": [],
    "json": ["platform"],
    "pe": ["platform"],
    "registry": ["json"],
    "catalog": ["pe", "registry"],
    "sbom": ["catalog"],
    "validation": ["json"],
    "elevation": ["registry"],
    "app": ["sbom", "validation", "elevation"],
    "app/window": ["app"],
    "application": ["sbom", "validation"],
    "cli": ["app", "application"],
    "delivery": ["sbom", "validation"],
}
# Folders inside a layer that hold a system's backend; only they (and the tests) see the system's own headers.
BACKENDS = ("platform/posix/", "platform/win32/")
SYSTEM_HEADERS = re.compile(
    r"^(windows|winternl|winioctl|shlobj|shellapi|shlwapi|commctrl|objbase|bcrypt|sddl|aclapi|psapi|winreg|"
    r"versionhelpers|io|direct|process|unistd|fcntl|signal|dirent|pwd|grp|poll|spawn|termios|dlfcn|pthread|"
    r"sys/[a-z_]+|linux/[a-z_]+)\.h$")
QT_HEADER = re.compile(r"^Q[A-Za-z]*(/|$)|^Qt[A-Za-z]*/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def allowed_layers():
    closure = {}

    def below(layer):
        if layer not in closure:
            result = {layer}
            for lower in LAYERS[layer]:
                result |= below(lower)
            closure[layer] = result
        return closure[layer]

    for layer in LAYERS:
        below(layer)
    return closure


def layer_of(path):
    """The layer a repository path belongs to: the longest layer folder that holds it."""
    best = None
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def check(root):
    allowed = allowed_layers()
    problems = []
    for folder in list(LAYERS) + ["tests", "bench", "fuzz", "examples"]:
        top = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
            # A nested layer folder (app/window) is walked as a layer of its own.
            dirnames[:] = [d for d in dirnames if f"{rel_dir}/{d}" not in LAYERS or folder == f"{rel_dir}/{d}"]
            for name in filenames:
                if not name.endswith((".h", ".cpp", ".h.in")):
                    continue
                rel = f"{rel_dir}/{name}"
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as handle:
                    text = handle.read()
                problems += check_file(rel, text, allowed)
    return problems


def check_file(rel, text, allowed):
    problems = []
    own = layer_of(rel)
    is_test = own is None
    in_window = rel.startswith(("app/window/", "tests/app/window/"))
    in_backend = rel.startswith(BACKENDS)
    for kind, header in INCLUDE.findall(text):
        where = f"{rel}: #include {kind}{header}{'>' if kind == '<' else kind}"
        if kind == "<":
            if QT_HEADER.match(header) and not in_window:
                problems.append(f"{where}: Qt outside app/window/")
            elif SYSTEM_HEADERS.match(header) and not (in_backend or is_test):
                problems.append(f"{where}: a system header outside platform/posix/ and platform/win32/")
            continue
        target = layer_of(header)
        if is_test:
            continue
        if header.startswith("tests/"):
            problems.append(f"{where}: the program includes a test file")
        elif target is not None and target not in allowed[own]:
            problems.append(f"{where}: {own}/ may not include {target}/")
        elif header.startswith(BACKENDS) and not in_backend:
            problems.append(f"{where}: a backend's own header outside its backend")
    return problems


def self_test():
    plants = {
        "json/Up.cpp": '#include "catalog/Ledgerwick.Catalog.h"\n',
        "cli/Beside.cpp": '#include "app/window/form.Main.h"\n',
        "sbom/Toolkit.cpp": "#include <QString>\n",
        "pe/System.cpp": "#include <unistd.h>\n",
        "catalog/Backend.cpp": '#include "platform/posix/FileKindPosix.h"\n',
        "validation/Fixture.cpp": '#include "tests/fixtures/TempDir.h"\n',
    }
    fine = {
        "catalog/Down.cpp": '#include "json/Json.h"\n#include "platform/Path.h"\n#include <string>\n',
        "app/window/Form.cpp": '#include <QWidget>\n#include "app/LibGrid.h"\n',
        "platform/posix/Backend.cpp": '#include <unistd.h>\n#include "platform/posix/FileKindPosix.h"\n',
        "tests/x/Test.cpp": '#include <unistd.h>\n#include "cli/App.h"\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**plants, **fine}.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as handle:
                handle.write(text)
        problems = check(root)
    reported = {p.split(":", 1)[0] for p in problems}
    missed = sorted(set(plants) - reported)
    wrong = sorted(reported - set(plants))
    for rel in missed:
        print(f"self-test: the planted include in {rel} was not reported")
    for rel in wrong:
        print(f"self-test: {rel} was reported but is allowed")
    if missed or wrong:
        return 1
    print(f"self-test: all {len(plants)} planted includes reported, nothing else")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", nargs="?", help="the repository's top folder")
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    problems = check(arguments.root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers (tests/layering/check_layers.py lists the layers)")
        return 1
    print("every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
