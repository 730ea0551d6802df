#!/usr/bin/python3
"""Checks Ledgerwick's own SBOM of a delivery against what was built and packed.

Usage: check_own_sbom.py SBOM --version VERSION [--dpkg] [--files FOLDER [--nested NAME]... | --program FILE...]
                         [--sources LIST] --expect NAME[=VERSION] ...

The library components must be exactly the expected packages. An expected VERSION must be the component's version or
its upstream part (the component's version continuing with "+", "-" or "~"). With --dpkg, every component that
is a binary package carries the version that dpkg has installed, and every one that is a source package is the
source of an installed package of that version. With --sources, the components' package URLs name exactly the
source packages of LIST's "name:source=version" lines. The subject is Ledgerwick under Apache-2.0 with
the given version and depends on every component, and every component has an entry in the dependency graph.
An empty VERSION after "=" is refused. With --files (the Windows delivery), the components are the projects built
from Debian source packages, whose package URLs name those, and the files: every .exe and .dll below FOLDER is
exactly one file component of its name whose SHA-256 is the file's, computed again here, and which depends on what
it holds; the subject depends on exactly the files; each --nested NAME has components within it, each with a
licence and held by a file. --program FILE (the Debian package) checks the same of the given files instead of the
.exe and .dll files of a folder. Exit status: 0 when everything holds, 1 otherwise (2 for bad arguments).
"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import urllib.parse


def shipped_in(folder):
    shipped = {}
    for root, _, names in os.walk(folder):
        for name in names:
            if name.lower().endswith((".exe", ".dll")):
                shipped[name] = os.path.join(root, name)
    return shipped


def check_sources(components, listed):
    problems = []
    with open(listed, encoding="utf-8") as file:
        lines = [line.strip() for line in file if line.strip()]
    wanted = set()
    for line in lines:
        name, _, version = line.partition(":source=")
        wanted.add(f"pkg:deb/debian/{name}@{urllib.parse.quote(version, safe='.-_~')}?arch=source")
    purls = {component.get("purl") for component in components.values()}
    for purl in sorted(wanted - purls):
        problems.append(f"{purl} is listed in {listed} but is no component")
    for purl in sorted(purls - wanted):
        problems.append(f"{purl} is a component but not listed in {listed}")
    return problems


def installed_from(source, version):
    lines = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}\\n"], capture_output=True,
                           text=True).stdout.splitlines()
    return f"{source} {version}" in lines


def check_files(sbom, graph, shipped, nested):
    problems = []
    files = [component for component in sbom["components"] if component["type"] == "file"]
    by_name = {component["name"]: component for component in files}
    if len(by_name) != len(files):
        problems.append("a file is listed twice")
    for name in sorted(set(shipped) ^ set(by_name)):
        problems.append(f"{name}: {'shipped but not listed' if name in shipped else 'listed but not shipped'}")
    refs = {component["bom-ref"] for component in sbom["components"]}
    for component in sbom["components"]:
        refs |= {part["bom-ref"] for part in component.get("components", [])}
    for name in sorted(set(shipped) & set(by_name)):
        with open(shipped[name], "rb") as file:
            digest = hashlib.sha256(file.read()).hexdigest()
        if by_name[name].get("hashes") != [{"alg": "SHA-256", "content": digest}]:
            problems.append(f"{name}: the SBOM's SHA-256 is not the file's {digest}")
        held = graph.get(by_name[name]["bom-ref"], [])
        if not held or not set(held) <= refs:
            problems.append(f"{name}: holds {held}, not components of the SBOM")
    subject = sbom["metadata"]["component"]["bom-ref"]
    if sorted(graph.get(subject, [])) != sorted(component["bom-ref"] for component in files):
        problems.append("the subject does not depend on exactly the files")
    held_anywhere = {ref for component in files for ref in graph.get(component["bom-ref"], [])}
    for name in nested:
        owners = [component for component in sbom["components"] if component["name"] == name]
        parts = owners[0].get("components", []) if owners else []
        if not parts:
            problems.append(f"{name}: no components within it")
        for part in parts:
            if not part.get("licenses"):
                problems.append(f"{name}/{part['name']}: no licence")
            if part["bom-ref"] not in held_anywhere:
                problems.append(f"{name}/{part['name']}: held by no shipped file")
    print(f"check_own_sbom: {len(files)} files, their hashes computed again")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sbom")
    parser.add_argument("--version", required=True)
    parser.add_argument("--dpkg", action="store_true")
    parser.add_argument("--expect", action="append", default=[], metavar="NAME[=VERSION]")
    parser.add_argument("--files", metavar="FOLDER")
    parser.add_argument("--nested", action="append", default=[], metavar="NAME")
    parser.add_argument("--program", action="append", default=[], metavar="FILE")
    parser.add_argument("--sources", metavar="LIST")
    options = parser.parse_args()
    # An empty version after "=" means the caller failed to find it; checking nothing then would pass silently.
    for item in options.expect:
        if item.endswith("="):
            parser.error(f"--expect {item}: the version after '=' is empty")

    with open(options.sbom, encoding="utf-8") as file:
        sbom = json.load(file)
    problems = []
    subject = sbom["metadata"]["component"]
    if subject.get("name") != "ledgerwick" or subject.get("version") != options.version:
        problems.append(f"the subject is {subject.get('name')} {subject.get('version')}, not ledgerwick "
                        f"{options.version}")
    if subject.get("licenses") != [{"license": {"id": "Apache-2.0", "acknowledgement": "declared"}}]:
        problems.append("the subject is not under Apache-2.0")

    expected = dict(item.partition("=")[::2] for item in options.expect)
    libraries = [component for component in sbom["components"] if component["type"] != "file"]
    components = {component["name"]: component for component in libraries}
    if len(components) != len(libraries):
        problems.append("a component is listed twice")
    for name in sorted(set(expected) - set(components)):
        problems.append(f"{name} is not listed")
    for name in sorted(set(components) - set(expected)):
        problems.append(f"{name} is listed but not expected")

    graph = {entry["ref"]: entry.get("dependsOn", []) for entry in sbom["dependencies"]}
    with_files = bool(options.files or options.program)
    if options.files and options.program:
        parser.error("--files and --program exclude each other")
    if with_files:
        shipped = shipped_in(options.files) if options.files else {os.path.basename(p): p for p in options.program}
        problems += check_files(sbom, graph, shipped, options.nested)
    else:
        refs = [component["bom-ref"] for component in sbom["components"]]
        if graph.get(subject["bom-ref"]) != refs:
            problems.append("the subject does not depend on exactly the components")

    for name, component in sorted(components.items()):
        version = component.get("version", "")
        purl = f"pkg:deb/debian/{name}@{urllib.parse.quote(version, safe='.-_~')}?arch="
        if with_files:
            if not re.fullmatch(r"pkg:deb/debian/[a-z0-9][a-z0-9.+-]+@[^?]+\?arch=source", component.get("purl", "")):
                problems.append(f"{name}: purl {component.get('purl')} names no Debian source package")
        elif not component.get("purl", "").startswith(purl):
            problems.append(f"{name}: purl {component.get('purl')} does not name {name} {version}")
        if not component.get("licenses"):
            problems.append(f"{name}: no licence")
        if component["bom-ref"] not in graph:
            problems.append(f"{name}: no entry in the dependency graph")
        wanted = expected.get(name)
        if wanted and version != wanted and not any(version.startswith(wanted + c) for c in "+-~"):
            problems.append(f"{name}: version {version}, but {wanted} was built")
        arch = component.get("purl", "").rpartition("?arch=")[2]
        if options.dpkg and arch == "source":
            source, _, rest = component.get("purl", "")[len("pkg:deb/debian/"):].partition("@")
            source_version = urllib.parse.unquote(rest.partition("?")[0])
            if not installed_from(source, source_version):
                problems.append(f"{name}: no installed package is built from {source} {source_version}")
        elif options.dpkg:
            query = name if arch == "all" else f"{name}:{arch}"
            installed = subprocess.run(["dpkg-query", "-W", "-f=${Version}", query], capture_output=True,
                                       text=True).stdout
            if installed != version:
                problems.append(f"{name}: version {version}, but dpkg has {installed or 'nothing'}")
        print(f"{name} {version}")

    if options.sources:
        problems += check_sources(components, options.sources)

    for problem in problems:
        print(f"check_own_sbom: {problem}")
    print(f"check_own_sbom: {options.sbom}: {len(components)} components, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
