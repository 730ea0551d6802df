#!/usr/bin/python3
"""Checks Ledgerwick's own SBOM of a delivery against what was built and packed.

Usage: check_own_sbom.py SBOM --version VERSION [--dpkg] --expect NAME[=VERSION] ...

The components must be exactly the expected packages. An expected VERSION must be the component's version or
its upstream part (the component's version continuing with "+", "-" or "~"). With --dpkg, every component that
is a binary package carries the version that dpkg has installed. The subject is Ledgerwick under Apache-2.0 with
the given version and depends on every component, and every component has an entry in the dependency graph.
An empty VERSION after "=" is refused. Exit status: 0 when everything holds, 1 otherwise (2 for bad arguments).
"""

import argparse
import json
import subprocess
import sys
import urllib.parse


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sbom")
    parser.add_argument("--version", required=True)
    parser.add_argument("--dpkg", action="store_true")
    parser.add_argument("--expect", action="append", default=[], metavar="NAME[=VERSION]")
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
    components = {component["name"]: component for component in sbom["components"]}
    if len(components) != len(sbom["components"]):
        problems.append("a component is listed twice")
    for name in sorted(set(expected) - set(components)):
        problems.append(f"{name} is not listed")
    for name in sorted(set(components) - set(expected)):
        problems.append(f"{name} is listed but not expected")

    graph = {entry["ref"]: entry.get("dependsOn", []) for entry in sbom["dependencies"]}
    refs = [component["bom-ref"] for component in sbom["components"]]
    if graph.get(subject["bom-ref"]) != refs:
        problems.append("the subject does not depend on exactly the components")

    for name, component in sorted(components.items()):
        version = component.get("version", "")
        purl = f"pkg:deb/debian/{name}@{urllib.parse.quote(version, safe='.-_~')}?arch="
        if not component.get("purl", "").startswith(purl):
            problems.append(f"{name}: purl {component.get('purl')} does not name {name} {version}")
        if not component.get("licenses"):
            problems.append(f"{name}: no licence")
        if component["bom-ref"] not in graph:
            problems.append(f"{name}: no entry in the dependency graph")
        wanted = expected.get(name)
        if wanted and version != wanted and not any(version.startswith(wanted + c) for c in "+-~"):
            problems.append(f"{name}: version {version}, but {wanted} was built")
        arch = component.get("purl", "").rpartition("?arch=")[2]
        if options.dpkg and arch != "source":
            query = name if arch == "all" else f"{name}:{arch}"
            installed = subprocess.run(["dpkg-query", "-W", "-f=${Version}", query], capture_output=True,
                                       text=True).stdout
            if installed != version:
                problems.append(f"{name}: version {version}, but dpkg has {installed or 'nothing'}")
        print(f"{name} {version}")

    for problem in problems:
        print(f"check_own_sbom: {problem}")
    print(f"check_own_sbom: {options.sbom}: {len(components)} components, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
