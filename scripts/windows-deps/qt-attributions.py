#!/usr/bin/python3
"""Records which third-party code each DLL of a Qt build carries inside, for the delivery's SBOM.

Usage: qt-attributions.py SOURCE BUILD OUTPUT

Qt's source describes each piece of code it took from others in a qt_attribution.json file in that code's
folder. What went into the objects of a DLL (or plugin) the build makes in its bin and plugins folders, compiled
or included, is what ninja's record of the build's dependencies shows. The
objects of a DLL are the inputs of its link and those of the static libraries it links, not those of the other
DLLs whose import libraries it links. An entry describes the files it names (Files, Path) or else its folder; it
is carried when one of its source files was compiled or included, or, for an entry of headers alone, when one of
them was included. OUTPUT receives every qt_attribution.json below its folder of the source tree and
carried.json: {"Qt6Core.dll": ["src/3rdparty/zlib#zlib", ...], ...}, each entry as its folder and Id, the DLLs
by file name.
"""

import json
import os
import shutil
import subprocess
import sys


def ninja(build, *arguments):
    return subprocess.run(["ninja", "-C", build, *arguments], check=True, capture_output=True, text=True).stdout


def query(build, target):
    """The rule and the explicit and implicit inputs of the edge that makes the target."""
    rule, inputs, reading = "", [], False
    for line in ninja(build, "-t", "query", target).splitlines():
        if line.startswith("  input: "):
            rule, reading = line.split(":", 1)[1].strip(), True
        elif line.startswith("    ") and reading:
            item = line.strip()
            if item.startswith("||"):
                continue
            inputs.append(item.lstrip("| ").strip())
        elif line.startswith("  "):
            reading = False
    return rule, inputs


def objects_of(build, target, seen):
    rule, inputs = query(build, target)
    found = []
    for item in inputs:
        if item in seen:
            continue
        seen.add(item)
        if item.endswith((".obj", ".o")):
            found.append(item)
        elif item.endswith(".a") or rule == "phony":
            inner_rule, _ = query(build, item)
            # An import library comes from the link of another DLL: its code is not in this one.
            if "STATIC_LIBRARY" in inner_rule or inner_rule == "phony":
                found += objects_of(build, item, seen)
    return found


def dependencies(build, objects):
    files = set()
    for start in range(0, len(objects), 200):
        for line in ninja(build, "-t", "deps", *objects[start:start + 200]).splitlines():
            if line.startswith("    "):
                files.add(os.path.normpath(os.path.join(build, line.strip())))
    return files


SOURCES = (".c", ".cc", ".cpp", ".cxx")


def entries(path):
    # Some of Qt's files hold raw tabs inside strings, which a strict reader refuses.
    with open(path, encoding="utf-8") as file:
        data = json.loads(file.read(), strict=False)
    return data if isinstance(data, list) else [data]


def scope(source, folder, entry):
    """The files and folders an entry describes, as absolute paths: its Files, else its Path, else its folder."""
    base = os.path.join(source, folder)
    if entry.get("Files"):
        return [os.path.normpath(os.path.join(base, name)) for name in entry["Files"].split()]
    if entry.get("Path"):
        return [os.path.normpath(os.path.join(base, entry["Path"]))]
    return [base]


def inside(path, places):
    return any(path == place or path.startswith(place + os.sep) for place in places)


def has_sources(places):
    for place in places:
        if os.path.isfile(place) and place.endswith(SOURCES):
            return True
        for _, _, names in os.walk(place):
            if any(name.endswith(SOURCES) for name in names):
                return True
    return False


def carries(files, places):
    """Code is carried when a source file of the entry was compiled or included; an entry of headers alone (API
    definitions) when one of its headers was included."""
    touched = [path for path in files if inside(path, places)]
    if any(path.endswith(SOURCES) for path in touched):
        return True
    return bool(touched) and not has_sources(places)


def main():
    source, build, output = (os.path.abspath(argument) for argument in sys.argv[1:4])
    described = []
    for root, _, names in os.walk(source):
        if "qt_attribution.json" in names:
            folder = os.path.relpath(root, source)
            os.makedirs(os.path.join(output, folder), exist_ok=True)
            shutil.copyfile(os.path.join(root, "qt_attribution.json"),
                            os.path.join(output, folder, "qt_attribution.json"))
            for entry in entries(os.path.join(root, "qt_attribution.json")):
                described.append((f"{folder}#{entry.get('Id', '')}", scope(source, folder, entry)))
    carried = {}
    # The libraries and plugins the build makes; the configuration's test projects have DLLs of their own.
    for root, _, names in [entry for top in ("bin", "plugins") for entry in os.walk(os.path.join(build, top))]:
        for name in sorted(names):
            if not name.endswith(".dll"):
                continue
            target = os.path.relpath(os.path.join(root, name), build)
            files = dependencies(build, objects_of(build, target, set()))
            if not files:
                sys.exit(f"qt-attributions: no compiled file of {target} is known to ninja")
            carried[name] = sorted(key for key, places in described if carries(files, places))
    if not carried:
        sys.exit(f"qt-attributions: {build} holds no DLL")
    with open(os.path.join(output, "carried.json"), "w", encoding="utf-8") as file:
        json.dump(carried, file, indent=1, sort_keys=True)


if __name__ == "__main__":
    main()
