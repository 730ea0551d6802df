#!/usr/bin/env python3
"""Checks the tree against its layers (cmake/layers.txt): a file may include headers of its own layer and of the
layers below it, never of a layer above or beside it; every folder of sources has a row; a layer's build files
link no library of a layer it does not build on; ARCHITECTURE.md shows the same table. Qt appears only in the
window; system headers only in the system backends, the posix/ and win32/ folders of a layer; a .cpp file
includes its own header first. Every include is resolved to the file it names, as the compiler finds it: a quoted
one beside the including file first, then from the repository's top folder. Reads the files git knows of (tracked,
and new ones it does not ignore), so it needs no build. Prints each problem and exits 1 when there is one.

--self-test plants each kind of problem in a scratch tree and checks that a clean tree passes and that every
planted problem is reported, and nothing else."""
import argparse
import os
import posixpath
import re
import subprocess
import sys
import tempfile

TABLE = "cmake/layers.txt"
SOURCE_SUFFIXES = (".h", ".h.in", ".hpp", ".inl", ".cpp")
HEADER_SUFFIXES = (".h", ".hpp")
BACKEND_FOLDERS = ("posix", "win32")
SYSTEM_HEADERS = re.compile(
    r"^(windows|winternl|winioctl|shlobj|shellapi|shlwapi|commctrl|objbase|bcrypt|sddl|aclapi|psapi|winreg|"
    r"versionhelpers|io|direct|process|unistd|fcntl|signal|dirent|pwd|grp|poll|spawn|termios|dlfcn|pthread|"
    r"sys/[a-z_]+|linux/[a-z_]+)\.h$")
QT_HEADER = re.compile(r"^Q[A-Za-z]*(/|$)|^Qt[A-Za-z]*/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
LIBRARY = re.compile(r"\bledgerwick_([A-Za-z0-9_]+)\b")
DOC_ROW = re.compile(r"^\|\s*`([^`]+)/`\s*\|([^|]*)\|", re.MULTILINE)


class TLayers:
    """The layer table: each folder with the folders it builds on directly, or None for a folder outside the
    program that may use every layer."""

    def __init__(self, text):
        self.rows = {}
        for line in text.splitlines():
            cells = line.split("#", 1)[0].split()
            if cells:
                self.rows[cells[0]] = None if cells[1:] == ["*"] else cells[1:]
        self.allowed = {}
        for layer in self.rows:
            self.below(layer)

    def below(self, layer):
        if layer not in self.allowed:
            result = {layer}
            for lower in self.rows[layer] or []:
                result |= self.below(lower)
            self.allowed[layer] = result
        return self.allowed[layer]

    def is_program(self, layer):
        return layer is not None and self.rows[layer] is not None

    def layer_of(self, path):
        """The row a repository path belongs to: the longest row folder that holds it."""
        best = None
        for folder in self.rows:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def library_layers(self):
        return {"ledgerwick_" + posixpath.basename(layer): layer for layer in self.rows if self.is_program(layer)}


def known_files(root):
    """The files git tracks, and the new ones it does not ignore, that exist on disk."""
    try:
        # A run as root over a developer's checkout reads only its index, which git would refuse as another's.
        listed = subprocess.run(["git", "-c", f"safe.directory={os.path.abspath(root)}", "-C", root, "ls-files", "-z",
                                 "--cached", "--others", "--exclude-standard"], check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"cannot list the files of {root} with git: {error}")
    files = {name.decode("utf-8") for name in listed.split(b"\0") if name}
    return sorted(f for f in files if os.path.isfile(os.path.join(root, f)))


def backend_of(layers, path):
    """The layer whose posix/ or win32/ folder holds path directly, or None."""
    folder = posixpath.dirname(path)
    parent = posixpath.dirname(folder)
    if posixpath.basename(folder) in BACKEND_FOLDERS and parent in layers.rows and layers.is_program(parent):
        return parent
    return None


def resolve(rel, kind, header, files):
    """The file of the tree an include names, or None for one from outside (the system's or a library's). A header
    that the build makes from a .h.in file is that file."""
    candidates = [posixpath.normpath(header)]
    if kind == '"':
        candidates.insert(0, posixpath.normpath(posixpath.join(posixpath.dirname(rel), header)))
    for candidate in candidates:
        for name in (candidate, candidate + ".in"):
            if name in files:
                return name
    return None


def own_header(rel, files):
    """The header a .cpp file implements: Name.h beside Name.cpp, Unit.h beside Unit.Part.cpp, and for a backend
    <layer>/posix/NamePosix.cpp the layer's Name.h."""
    folder, name = posixpath.split(rel)
    stem = name[: -len(".cpp")]
    candidates = []
    parts = stem.split(".")
    for count in range(len(parts), 0, -1):
        candidates.append(posixpath.join(folder, ".".join(parts[:count])))
    if posixpath.basename(folder) in BACKEND_FOLDERS:
        for suffix in ("Posix", "Win32"):
            if stem.endswith(suffix):
                candidates.insert(1, posixpath.join(posixpath.dirname(folder), stem[: -len(suffix)]))
    for candidate in candidates:
        for suffix in HEADER_SUFFIXES:
            if candidate + suffix in files:
                return candidate + suffix
    return None


def check_folders(layers, sources):
    problems = set()
    for rel in sources:
        folder = posixpath.dirname(rel)
        layer = layers.layer_of(rel)
        if layer is None or (layers.is_program(layer) and folder != layer and backend_of(layers, rel) != layer):
            problems.add((f"{folder or '.'}/", f"a folder of sources without a row in {TABLE}"))
    return sorted(problems)


def check_file(layers, rel, text, files):
    problems = []
    own = layers.layer_of(rel)
    if own is None:
        return problems
    program = layers.is_program(own)
    in_window = own == "app/window" or rel.startswith("tests/app/window/")
    in_backend = backend_of(layers, rel) is not None
    includes = INCLUDE.findall(text)
    for kind, header in includes:
        where = f"#include {kind}{header}{'>' if kind == '<' else kind}"
        target = resolve(rel, kind, header, files)
        if target is None:
            if ".." in header.split("/"):
                problems.append((rel, f"{where}: names no file of the repository"))
            elif QT_HEADER.match(header) and not in_window:
                problems.append((rel, f"{where}: Qt outside app/window/"))
            elif SYSTEM_HEADERS.match(header) and program and not in_backend:
                problems.append((rel, f"{where}: a system header outside the posix/ and win32/ folders of a layer"))
            continue
        if not program:
            continue
        target_layer = layers.layer_of(target)
        if not layers.is_program(target_layer):
            problems.append((rel, f"{where}: the program includes {target}, which lies outside its layers"))
        elif target_layer not in layers.allowed[own]:
            problems.append((rel, f"{where}: {own}/ may not include {target_layer}/ ({TABLE})"))
        elif backend_of(layers, target) is not None and not in_backend:
            problems.append((rel, f"{where}: a backend's own header outside the backends"))
    if rel.endswith(".cpp"):
        header = own_header(rel, files)
        first = resolve(rel, includes[0][0], includes[0][1], files) if includes else None
        if header is not None and first != header:
            problems.append((rel, f"the file's own header {header} is not its first include"))
    return problems


def check_links(layers, rel, text):
    """The layer libraries a build file of a layer names: only those of the layers it builds on."""
    own = layers.layer_of(rel)
    if not layers.is_program(own) or posixpath.dirname(rel) != own:
        return []
    libraries = layers.library_layers()
    problems = []
    code = "\n".join(line.split("#", 1)[0] for line in text.splitlines())
    for name in sorted(set(LIBRARY.findall(code))):
        lower = libraries.get("ledgerwick_" + name)
        if lower is not None and lower not in layers.allowed[own]:
            problems.append((rel, f"links ledgerwick_{name}, but {own}/ does not build on {lower}/ ({TABLE})"))
    return problems


def folders(names):
    return ", ".join(name + "/" for name in names) or "nothing"


def check_architecture(layers, text):
    """ARCHITECTURE.md's table of layers against the table: the same layers, each building on the same ones."""
    shown = {}
    for folder, builds_on in DOC_ROW.findall(text):
        if posixpath.basename(folder) not in BACKEND_FOLDERS:
            shown[folder] = sorted(re.findall(r"`([^`]+)/`", builds_on))
    problems = []
    for layer in layers.rows:
        if not layers.is_program(layer):
            continue
        if layer not in shown:
            problems.append(("ARCHITECTURE.md", f"the table of layers has no row for {layer}/ of {TABLE}"))
        elif shown[layer] != sorted(layers.rows[layer]):
            problems.append(("ARCHITECTURE.md", f"{layer}/ builds on {folders(shown[layer])} there, "
                                                f"on {folders(layers.rows[layer])} in {TABLE}"))
    for folder in shown:
        if folder not in layers.rows or not layers.is_program(folder):
            problems.append(("ARCHITECTURE.md", f"the table of layers shows {folder}/, which {TABLE} lacks"))
    return problems


def read(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as handle:
        return handle.read()


def check(root):
    """Every problem of the tree at root, each as (the file or folder, what is wrong)."""
    layers = TLayers(read(root, TABLE))
    files = known_files(root)
    known = set(files)
    sources = [f for f in files if f.endswith(SOURCE_SUFFIXES)]
    problems = check_folders(layers, sources)
    for rel in sources:
        problems += check_file(layers, rel, read(root, rel), known)
    for rel in files:
        if posixpath.basename(rel) == "CMakeLists.txt" or rel.endswith(".cmake"):
            problems += check_links(layers, rel, read(root, rel))
    if "ARCHITECTURE.md" in known:
        problems += check_architecture(layers, read(root, "ARCHITECTURE.md"))
    return problems


def architecture_text(layers):
    rows = [f"| `{layer}/` | {', '.join(f'`{lower}/`' for lower in lower_layers)} | |"
            for layer, lower_layers in layers.rows.items() if lower_layers is not None]
    return "| layer | builds on | holds |\n|---|---|---|\n" + "\n".join(rows) + "\n"


def write_tree(root, files):
    for rel, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
        with open(os.path.join(root, rel), "w", encoding="utf-8") as handle:
            handle.write(text)
    subprocess.run(["git", "init", "-q", root], check=True)
    subprocess.run(["git", "-C", root, "add", "-A"], check=True)


def self_test():
    table = read(os.path.dirname(os.path.abspath(__file__)), os.path.join("..", "..", TABLE))
    layers = TLayers(table)
    fine = {
        TABLE: table,
        "ARCHITECTURE.md": architecture_text(layers),
        "catalog/Own.h": "#pragma once\n",
        "catalog/Own.cpp": '#include "catalog/Own.h"\n\n#include <string>\n#include "json/Json.h"\n',
        "catalog/Own.Part.cpp": '#include "catalog/Own.h"\n#include "platform/Path.h"\n',
        "sbom/Relative.cpp": '#include "../catalog/Own.h"\n',
        "sbom/Beside.cpp": '#include "Beside.hpp"\n',
        "sbom/Beside.hpp": '#include <catalog/Own.h>\n',
        "platform/Version.h.in": "#define VERSION @VERSION@\n",
        "pe/Generated.cpp": '#include "platform/Version.h"\n',
        "app/window/Form.cpp": '#include <QWidget>\n#include "app/LibGrid.h"\n',
        "platform/Thing.h": "#pragma once\n",
        "platform/Order.h": "#pragma once\n",
        "platform/posix/ThingPosix.cpp": '#include "platform/Thing.h"\n\n#include <unistd.h>\n'
                                         '#include "platform/posix/Helper.h"\n',
        "platform/posix/Helper.h": "#include <fcntl.h>\n",
        "registry/posix/StandIn.cpp": '#include <sys/stat.h>\n#include "platform/posix/Helper.h"\n',
        "sbom/CMakeLists.txt": "# Builds on catalog/ only, never on ledgerwick_app.\nledgerwick_layer(ledgerwick_sbom)\n",
        "tests/x/Test.cpp": '#include <unistd.h>\n#include "cli/App.h"\n#include "tests/x/Fixture.h"\n',
        "tests/x/deeper/Fixture.inl": '#include "../Fixture.h"\n',
        "tests/x/Fixture.h": "#pragma once\n",
    }
    plants = {
        "json/Up.cpp": '#include "catalog/Own.h"\n',
        "cli/Beside.cpp": '#include "app/window/Form.cpp"\n',
        "sbom/Toolkit.cpp": "#include <QString>\n",
        "pe/System.cpp": "#include <unistd.h>\n",
        "registry/System.cpp": "#include <fcntl.h>\n",
        "catalog/Backend.cpp": '#include "platform/posix/Helper.h"\n',
        "validation/Fixture.cpp": '#include "tests/x/Fixture.h"\n',
        "pe/Relative.cpp": '#include "../catalog/Own.h"\n',
        "elevation/Angle.cpp": "#include <catalog/Own.h>\n",
        "validation/Header.hpp": '#include "catalog/Own.h"\n',
        "json/Inline.inl": '#include "../sbom/Beside.hpp"\n',
        "json/Outside.cpp": '#include "../../elsewhere/Thing.h"\n',
        "platform/Order.cpp": '#include <string>\n#include "platform/Order.h"\n',
        "appsbom/": ("appsbom/Report.cpp", '#include "sbom/Relative.cpp"\n'),
        "sbom/extra/": ("sbom/extra/Part.cpp", "#include <string>\n"),
        "validation/CMakeLists.txt": "ledgerwick_layer(ledgerwick_validation)\n"
                                     "target_link_libraries(ledgerwick_validation PUBLIC ledgerwick_catalog)\n",
        "ARCHITECTURE.md": architecture_text(layers).replace("| `sbom/` | `catalog/` |", "| `sbom/` | `app/` |"),
    }
    failed = False
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, fine)
        for where, problem in check(root):
            print(f"self-test: the clean tree was reported: {where}: {problem}")
            failed = True
    planted = {}
    for key, plant in plants.items():
        rel, text = plant if isinstance(plant, tuple) else (key, plant)
        planted[rel] = text
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {**fine, **planted})
        problems = check(root)
    reported = {where for where, _ in problems}
    for where in sorted(set(plants) - reported):
        print(f"self-test: the problem planted in {where} was not reported")
        failed = True
    for where, problem in problems:
        if where not in plants:
            print(f"self-test: {where} was reported but is allowed: {problem}")
            failed = True
    if failed:
        return 1
    print(f"self-test: the clean tree passes; all {len(plants)} planted problems reported, nothing else")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", nargs="?", help="the repository's top folder")
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    if arguments.root is None:
        parser.error("the repository's top folder is missing")
    problems = check(arguments.root)
    for where, problem in problems:
        print(f"{where}: {problem}")
    if problems:
        print(f"{len(problems)} problem(s) with the layers ({TABLE} lists them, CONTRIBUTING.md says how to add one)")
        return 1
    print("every include and link keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
