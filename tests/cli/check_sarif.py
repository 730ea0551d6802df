#!/usr/bin/python3
"""Runs a command that prints a SARIF log and checks the log against the SARIF 2.1.0 schema (Draft 4).

Usage: check_sarif.py --schema FILE [--results N | --min-results N] -- COMMAND [ARGUMENT...]

An argument of the command that names a folder stands for every "*.cdx.json" file below it (letter case
ignored), sorted. Formats the schema names (uri, uri-reference among them) are checked as far as the installed
checkers go. --results and --min-results check the number of results of the log's one run. Every result must have
a region with its start line and column, counted in Unicode code points.

Exit status: 0 when the log is valid, 1 when it is not, 2 when the check itself could not run.
"""

import argparse
import json
import pathlib
import subprocess
import sys

from jsonschema import Draft4Validator, FormatChecker, SchemaError


def command_line(arguments):
    expanded = []
    for argument in arguments:
        path = pathlib.Path(argument)
        if path.is_dir():
            expanded.extend(sorted(str(p) for p in path.rglob("*")
                                   if p.is_file() and p.name.lower().endswith(".cdx.json")))
        else:
            expanded.append(argument)
    return expanded


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--schema", required=True, metavar="FILE")
    parser.add_argument("--results", type=int, metavar="N")
    parser.add_argument("--min-results", type=int, metavar="N")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if not command:
        print("check_sarif: no command given", file=sys.stderr)
        return 2

    try:
        schema = json.loads(pathlib.Path(options.schema).read_text(encoding="utf-8"))
        Draft4Validator.check_schema(schema)
    except (OSError, ValueError, SchemaError) as error:
        print(f"check_sarif: {options.schema}: not a usable schema: {error}", file=sys.stderr)
        return 2

    completed = subprocess.run(command_line(command), stdout=subprocess.PIPE, check=False)
    try:
        log = json.loads(completed.stdout.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as error:
        print(f"the output is not JSON: {error}")
        return 1

    validator = Draft4Validator(schema, format_checker=FormatChecker())
    errors = sorted(validator.iter_errors(log), key=lambda e: list(map(str, e.absolute_path)))
    for error in errors:
        place = "/" + "/".join(str(part) for part in error.absolute_path)
        print(f"{place}: {error.message}")
    if errors:
        print(f"the SARIF log has {len(errors)} schema error(s)")
        return 1

    results = len(log["runs"][0].get("results", [])) if len(log.get("runs", [])) == 1 else None
    if results is None:
        print("the SARIF log does not hold exactly one run")
        return 1
    # What the schema leaves optional and code-scanning viewers need: where in its file each result is, and how
    # its columns count.
    run = log["runs"][0]
    if run.get("results") and run.get("columnKind") != "unicodeCodePoints":
        print("the run does not say that its columns count Unicode code points")
        return 1
    for index, result in enumerate(run.get("results", [])):
        region = result.get("locations", [{}])[0].get("physicalLocation", {}).get("region", {})
        if region.get("startLine", 0) < 1 or region.get("startColumn", 0) < 1:
            print(f"result {index} has no region with a start line and column")
            return 1
    if options.results is not None and results != options.results:
        print(f"the run has {results} result(s), expected {options.results}")
        return 1
    if options.min_results is not None and results < options.min_results:
        print(f"the run has {results} result(s), expected at least {options.min_results}")
        return 1
    print(f"valid SARIF 2.1.0 log with {results} result(s), exit status {completed.returncode}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
