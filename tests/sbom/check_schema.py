#!/usr/bin/python3
"""Checks JSON documents against a JSON Schema (draft-07) with every $ref resolved from local schema files.

Usage: check_schema.py --schemas DIR [--schemas DIR ...] [--root NAME] DOCUMENT_OR_FOLDER...

Every "*.schema.json" file in the given folders is loaded and known by its "$id"; nothing is ever fetched from
the network, and a reference that none of the files answers is an error before any document is checked. A
folder among the documents stands for every "*.cdx.json" file below it (letter case ignored). Documents must be
UTF-8 without a byte-order mark and may not repeat a name inside one object.

Exit status: 0 when every document passed, 1 when at least one did not, 2 when the check itself could not run.
"""

import argparse
import datetime
import json
import pathlib
import re
import sys
import urllib.parse

import jsonschema
from jsonschema import Draft7Validator, FormatChecker, RefResolver
from jsonschema.exceptions import RefResolutionError

DEFAULT_ROOT = "bom-1.7.schema.json"


class SetupError(Exception):
    pass


def refuse_remote(uri):
    raise RefResolutionError(f"{uri} is not among the local schema files (nothing is fetched)")


def reject_duplicates(pairs):
    seen = set()
    for name, _ in pairs:
        if name in seen:
            raise ValueError(f"the name {name!r} appears twice in one object")
        seen.add(name)
    return dict(pairs)


def reject_constant(name):
    raise ValueError(f"{name} is not JSON")


def read_json(path):
    data = path.read_bytes()
    if data.startswith(b"\xef\xbb\xbf"):
        raise ValueError("starts with a byte-order mark")
    text = data.decode("utf-8")
    return json.loads(text, object_pairs_hook=reject_duplicates, parse_constant=reject_constant)


def load_schemas(folders):
    by_id = {}
    by_name = {}
    for folder in folders:
        folder = pathlib.Path(folder)
        if not folder.is_dir():
            raise SetupError(f"schema folder {folder} does not exist")
        for path in sorted(folder.glob("*.schema.json")):
            try:
                schema = read_json(path)
                Draft7Validator.check_schema(schema)
            except (ValueError, jsonschema.SchemaError) as error:
                raise SetupError(f"{path}: not a usable schema: {error}") from None
            schema_id = schema.get("$id") if isinstance(schema, dict) else None
            if not isinstance(schema_id, str) or not schema_id:
                raise SetupError(f"{path}: the schema has no $id")
            schema_id, _ = urllib.parse.urldefrag(schema_id)
            if schema_id in by_id and by_id[schema_id][1] != schema:
                raise SetupError(f"{path}: another file already gave the schema {schema_id}")
            by_id[schema_id] = (path, schema)
            by_name.setdefault(path.name, schema)
    return by_id, by_name


def references(node):
    """Every $ref of a schema, except inside values that are data rather than schema."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "$ref" and isinstance(value, str):
                yield value
            elif key not in ("enum", "const", "examples", "default"):
                yield from references(value)
    elif isinstance(node, list):
        for item in node:
            yield from references(item)


def make_resolver(by_id, root):
    store = {schema_id: schema for schema_id, (_, schema) in by_id.items()}
    handlers = {scheme: refuse_remote for scheme in ("http", "https", "ftp", "file", "urn")}
    resolver = RefResolver(root["$id"], root, store=store, handlers=handlers)
    for schema_id, (path, schema) in sorted(by_id.items()):
        for reference in references(schema):
            try:
                resolver.resolve(urllib.parse.urljoin(schema_id, reference))
            except RefResolutionError as error:
                raise SetupError(f"{path}: $ref {reference!r} does not resolve: {error}") from None
    return resolver


RFC3339 = re.compile(
    r"\d{4}-\d\d-\d\d[Tt]\d\d:\d\d:\d\d(\.\d+)?([Zz]|[+-]\d\d:\d\d)\Z", re.ASCII)


def is_date_time(value):
    if not isinstance(value, str):
        return True
    if not RFC3339.match(value):
        return False
    text = value.upper().replace("Z", "+00:00")
    try:
        datetime.datetime.fromisoformat(re.sub(r":60(?=[.+-])", ":59", text))
    except ValueError:
        return False
    return True


def make_format_checker():
    checker = FormatChecker()
    checker.checkers = dict(Draft7Validator.FORMAT_CHECKER.checkers)
    checker.checks("date-time")(is_date_time)
    return checker


def documents(arguments):
    found = []
    for argument in arguments:
        path = pathlib.Path(argument)
        if path.is_dir():
            found.extend(sorted(p for p in path.rglob("*") if p.is_file() and p.name.lower().endswith(".cdx.json")))
        elif path.is_file():
            found.append(path)
        else:
            raise SetupError(f"{path} does not exist")
    if not found:
        raise SetupError("no documents to check")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--schemas", action="append", required=True, metavar="DIR",
                        help="folder of *.schema.json files; may be given more than once")
    parser.add_argument("--root", default=DEFAULT_ROOT, metavar="NAME",
                        help=f"file name of the schema documents must follow (default {DEFAULT_ROOT})")
    parser.add_argument("documents", nargs="+", metavar="DOCUMENT_OR_FOLDER")
    options = parser.parse_args()

    try:
        by_id, by_name = load_schemas(options.schemas)
        if options.root not in by_name:
            raise SetupError(f"no schema file {options.root} in {', '.join(options.schemas)}")
        root = by_name[options.root]
        validator = Draft7Validator(root, resolver=make_resolver(by_id, root), format_checker=make_format_checker())
        paths = documents(options.documents)
    except SetupError as error:
        print(f"check_schema: {error}", file=sys.stderr)
        return 2

    failed = 0
    for path in paths:
        try:
            document = read_json(path)
        except (ValueError, UnicodeDecodeError) as error:
            print(f"{path}: not a JSON document: {error}")
            failed += 1
            continue
        try:
            errors = sorted(validator.iter_errors(document), key=lambda e: list(map(str, e.absolute_path)))
        except RefResolutionError as error:
            print(f"check_schema: {path}: {error}", file=sys.stderr)
            return 2
        for error in errors:
            place = "/" + "/".join(str(part) for part in error.absolute_path)
            print(f"{path}: {place}: {error.message}")
        if errors:
            failed += 1
        else:
            print(f"{path}: valid")
    print(f"{len(paths)} document(s) checked against {options.root}, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
