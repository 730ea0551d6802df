#!/usr/bin/env python3
"""Runs the Windows build of the command-line tool (under an emulator such as Wine) and the build for the host on
two copies of the same Studio root, and fails unless they agree: scan --json gives the same libraries and log,
generate writes the same SBOM texts apart from serial numbers and time stamps and reports the same lines, and
validate --json gives the same findings. Paths are compared below the root, with either separator.

usage: compare_with_host.py --windows EXE --emulator CMD --host EXE --root STUDIO_ROOT
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SERIAL = re.compile(r'"serialNumber": "urn:uuid:[0-9a-f-]{36}"')
TIMESTAMP = re.compile(r'"timestamp": "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"')


class Side:
    """One build of the tool with its own copy of the installation."""

    def __init__(self, name, command, scratch, source_root, windows):
        self.name = name
        self.command = command
        folder = os.path.join(scratch, name, "Studio", os.path.basename(source_root.rstrip("/")))
        shutil.copytree(source_root, folder)
        self.folder = folder
        self.root = to_windows_path(folder) if windows else folder
        self.environment = dict(os.environ, LEDGERWICK_REGISTRY=os.path.join(scratch, name, "registry.json"))

    def run(self, *args):
        done = subprocess.run(self.command + list(args) + ["--root", self.root], capture_output=True,
                              env=self.environment, check=False)
        out = done.stdout.decode("utf-8").replace("\r\n", "\n")
        return done.returncode, out

    def neutral(self, text):
        """The text with this side's root as <root> and the separators after it as "/"."""
        pattern = re.escape(self.root) + r"([^\n]*)"
        return re.sub(pattern, lambda m: "<root>" + m.group(1).replace("\\", "/"), text)


def to_windows_path(path):
    return subprocess.run(["winepath", "-w", path], capture_output=True, check=True, text=True).stdout.strip()


def neutral_json(side, text):
    def walk(value):
        if isinstance(value, str):
            return side.neutral(value)
        if isinstance(value, list):
            return [walk(element) for element in value]
        if isinstance(value, dict):
            return {name: walk(member) for name, member in value.items()}
        return value
    return walk(json.loads(text))


def compare(what, windows, host, failures):
    if windows != host:
        failures.append(f"{what} differ:\n  windows: {windows}\n  host:    {host}")


def sbom_texts(side):
    texts = {}
    for folder, _, files in os.walk(os.path.join(side.folder, "source")):
        for name in files:
            if name.lower().endswith(".cdx.json"):
                path = os.path.join(folder, name)
                with open(path, "rb") as sbom:
                    text = sbom.read().decode("utf-8")
                relative = os.path.relpath(path, side.folder)
                texts[relative] = TIMESTAMP.sub('"timestamp": ""', SERIAL.sub('"serialNumber": ""', text))
    return texts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows", required=True)
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--host", required=True)
    parser.add_argument("--root", required=True)
    args = parser.parse_args()

    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        windows = Side("windows", args.emulator.split(";") + [args.windows], scratch, args.root, True)
        host = Side("host", [args.host], scratch, args.root, False)

        scans = {side.name: side.run("scan", "--json") for side in (windows, host)}
        compare("scan exit codes", scans["windows"][0], scans["host"][0], failures)
        reports = {side.name: neutral_json(side, scans[side.name][1]) for side in (windows, host)}
        for report in reports.values():
            # The libraries follow the folder enumeration, which is the file system's own order.
            report["libraries"].sort(key=lambda library: library["folder"])
            for entry in report["log"]:
                entry.pop("time", None)
        compare("scan reports", reports["windows"], reports["host"], failures)

        generated = {side.name: side.run("generate") for side in (windows, host)}
        compare("generate exit codes", generated["windows"][0], generated["host"][0], failures)
        compare("generate lines", sorted(windows.neutral(generated["windows"][1]).splitlines()),
                sorted(host.neutral(generated["host"][1]).splitlines()), failures)
        texts = {side.name: sbom_texts(side) for side in (windows, host)}
        compare("SBOM files", sorted(texts["windows"]), sorted(texts["host"]), failures)
        for path in sorted(set(texts["windows"]) & set(texts["host"])):
            compare(f"SBOM texts of {path}", texts["windows"][path], texts["host"][path], failures)

        validated = {side.name: side.run("validate", "--json") for side in (windows, host)}
        compare("validate exit codes", validated["windows"][0], validated["host"][0], failures)
        findings = {}
        for side in (windows, host):
            report = neutral_json(side, validated[side.name][1])
            findings[side.name] = sorted(json.dumps(entry, sort_keys=True) for entry in report["files"])
        compare("validation findings", findings["windows"], findings["host"], failures)

    for failure in failures:
        print(failure)
    print(f"{len(texts['host'])} SBOM(s) compared; {len(failures)} difference(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
