#!/usr/bin/python3
"""Checks that no recursion of the carried CycloneDX schemas passes through anyOf, oneOf, not or if.

Usage: check_schema_recursion.py SCHEMA_DIR

The validator asks first whether a value fits each form of such a keyword, and then builds the findings of the
forms again when none fits; along a recursion that passed through one, each level of a document's nesting would
multiply that work. The schema's recursions (components in components, and the like) must therefore run through
properties, items and allOf only. Exit status 0 when they do, 1 when one does not.
"""

import json
import pathlib
import sys

COMBINATIONS = ("anyOf", "oneOf")
CONDITIONS = ("not", "if")


def main(folder):
    files = {path.name: json.loads(path.read_text(encoding="utf-8"))
             for path in pathlib.Path(folder).glob("*.schema.json")}
    edges = {}

    def resolve(name, pointer):
        value = files[name]
        for step in [s for s in pointer.split("/") if s]:
            step = step.replace("~1", "/").replace("~0", "~")
            value = value[int(step)] if isinstance(value, list) else value[step]
        return value

    # Every schema of a file by its pointer, with edges to the schemas it applies to its value or parts of it;
    # an edge into a form of a combination or a condition is marked.
    pending = [(f"bom-1.{minor}.schema.json", "") for minor in range(2, 8)]
    while pending:
        name, pointer = pending.pop()
        node = (name, pointer)
        if node in edges:
            continue
        edges[node] = []
        schema = resolve(name, pointer)
        if not isinstance(schema, dict):
            continue

        def add(target_name, target_pointer, marked):
            edges[node].append(((target_name, target_pointer), marked))
            pending.append((target_name, target_pointer))

        if "$ref" in schema:
            target, _, fragment = schema["$ref"].partition("#")
            add(target.rsplit("/", 1)[-1] or name, fragment, False)
            continue
        for keyword in ("properties", "patternProperties"):
            for member in schema.get(keyword, {}):
                add(name, f"{pointer}/{keyword}/{member.replace('~', '~0').replace('/', '~1')}", False)
        for keyword in ("additionalProperties", "additionalItems", "items", "then", "else") + CONDITIONS:
            if isinstance(schema.get(keyword), dict):
                add(name, f"{pointer}/{keyword}", keyword in CONDITIONS)
        for keyword in ("items", "allOf") + COMBINATIONS:
            if isinstance(schema.get(keyword), list):
                for index in range(len(schema[keyword])):
                    add(name, f"{pointer}/{keyword}/{index}", keyword in COMBINATIONS)

    # A marked edge lies on a recursion when its end leads back to its start.
    def reaches(start, goal):
        seen, stack = set(), [start]
        while stack:
            node = stack.pop()
            if node == goal:
                return True
            if node not in seen:
                seen.add(node)
                stack.extend(target for target, _ in edges[node])
        return False

    offending = [(node, target) for node, out in edges.items() for target, marked in out
                 if marked and reaches(target, node)]
    for node, target in offending:
        print(f"a recursion passes from {node[0]}#{node[1]} into {target[0]}#{target[1]}")
    print(f"{len(edges)} schemas, {len(offending)} recursions through anyOf, oneOf, not or if")
    return 1 if offending else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
