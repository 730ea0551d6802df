#!/usr/bin/python3
"""Compares the verdict of `ledgerwick-cli validate` with that of an independent JSON Schema validator.

Usage: judge_schema.py --cli PROGRAM --schemas DIR [--mutations N] [--seed S]

The judge is the Python jsonschema package (4.26 or later, draft-07) with rfc3339-validator, over the schema files
in DIR. Its format checker there checks date-time, date and idn-email (only that the text holds an "@"); it checks
neither uri nor iri-reference, which need packages the machine does not carry. There are two corpora for each
CycloneDX version 1.2 to 1.7: a small valid document and mutations of it made by hand, each breaking or keeping
one thing the schemas speak about; and a document made from the version's schema that holds nearly everything the
schema describes, once with the first and once with the last form of each choice (judge_documents.py), with N
of their mutations at values chosen by the seed. For every case the
program must refuse the document (give an error) exactly when the judge does, except where the judge is known to
misread draft-07 or a format's RFC (NOT_THE_JUDGES), and an error of the program on a format the judge does not
check is counted apart.

An interpreter without the judge hands over to one that has it (the pyenv ones of the build machine's image, then
those on the PATH); when none has it the test is skipped (exit status 77). Exit status 0 when every verdict agrees,
1 when one does not, 2 when the check itself could not run.
"""

import argparse
import copy
import glob
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
NEEDED = (4, 26)
PROBE = ("import importlib.metadata as m, jsonschema, referencing, rfc3339_validator; "
         "print(m.version('jsonschema'))")


def version_tuple(text):
    parts = []
    for part in text.strip().split(".")[:2]:
        digits = "".join(c for c in part if c.isdigit())
        parts.append(int(digits or 0))
    return tuple(parts)


def has_judge(interpreter):
    try:
        probe = subprocess.run([interpreter, "-c", PROBE], capture_output=True, text=True, timeout=60)
    except (OSError, subprocess.SubprocessError):
        return False
    return probe.returncode == 0 and version_tuple(probe.stdout) >= NEEDED


def hand_over():
    """Runs this script again under an interpreter that has the judge, or skips."""
    if os.environ.get("LEDGERWICK_JUDGE_HANDED_OVER"):
        return
    candidates = sorted(glob.glob(os.path.expanduser("~/.pyenv/versions/*/bin/python3")), reverse=True)
    candidates += sorted(glob.glob("/root/.pyenv/versions/*/bin/python3"), reverse=True)
    for name in ("python3", "python3.13", "python3.12", "python3.11"):
        found = shutil.which(name)
        if found:
            candidates.append(found)
    for interpreter in candidates:
        if os.path.realpath(interpreter) != os.path.realpath(sys.executable) and has_judge(interpreter):
            os.environ["LEDGERWICK_JUDGE_HANDED_OVER"] = "1"
            os.execv(interpreter, [interpreter, __file__] + sys.argv[1:])
    print(f"SKIPPED: no Python interpreter with jsonschema {'.'.join(map(str, NEEDED))} or later and "
          "rfc3339-validator was found")
    sys.exit(SKIPPED)


try:
    import importlib.metadata

    import jsonschema
    import referencing
    import rfc3339_validator  # noqa: F401  (the date-time format of the checker needs it)

    if version_tuple(importlib.metadata.version("jsonschema")) < NEEDED:
        raise ImportError("jsonschema too old")
except ImportError:
    hand_over()
    print("SKIPPED: the interpreter that was handed over lacks the judge")
    sys.exit(SKIPPED)

from referencing.jsonschema import DRAFT7  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import judge_documents  # noqa: E402

SHA256 = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"
UNCHECKED_FORMAT = re.compile(r" - not an? (uri|iri-reference|idn-email): ")


def base_document(minor):
    tools = ({"components": [{"type": "application", "name": "tool"}]} if minor >= 5
             else [{"vendor": "v", "name": "tool", "version": "1"}])
    return {
        "bomFormat": "CycloneDX",
        "specVersion": f"1.{minor}",
        "serialNumber": "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79",
        "version": 1,
        "metadata": {
            "timestamp": "2024-05-01T12:00:00Z",
            "tools": tools,
            "authors": [{"name": "Ann", "email": "ann@example.org"}],
            "component": {"type": "application", "name": "app", "version": "1.0", "bom-ref": "app"},
        },
        "components": [{
            "type": "library", "name": "lib", "version": "2.0", "bom-ref": "lib", "purl": "pkg:generic/lib@2.0",
            "hashes": [{"alg": "SHA-256", "content": SHA256}],
            "licenses": [{"license": {"id": "MIT"}}],
            "externalReferences": [{"type": "website", "url": "https://example.org/lib"}],
        }],
        "dependencies": [{"ref": "app", "dependsOn": ["lib"]}, {"ref": "lib"}],
    }


def lib(doc):
    return doc["components"][0]


def setter(function):
    def mutate(doc):
        function(doc)
        return doc
    return mutate


# Each mutation changes one thing; the judge decides, per version, whether the schema still accepts it.
MUTATIONS = {
    "valid": setter(lambda d: None),
    "specVersion as a number": setter(lambda d: d.update(specVersion=float(d["specVersion"]))),
    "component name a number": setter(lambda d: lib(d).update(name=42)),
    "component type in capitals": setter(lambda d: lib(d).update(type="Library")),
    "component without name": setter(lambda d: lib(d).pop("name")),
    "unknown top-level member": setter(lambda d: d.update(colour="red")),
    "unknown component member": setter(lambda d: lib(d).update(colour="red")),
    "timestamp yesterday": setter(lambda d: d["metadata"].update(timestamp="yesterday")),
    "timestamp without offset": setter(lambda d: d["metadata"].update(timestamp="2024-05-01T12:00:00")),
    "timestamp on 30 February": setter(lambda d: d["metadata"].update(timestamp="2024-02-30T12:00:00Z")),
    "timestamp in lower case": setter(lambda d: d["metadata"].update(timestamp="2024-05-01t12:00:00z")),
    "e-mail without @": setter(lambda d: d["metadata"]["authors"][0].update(email="nobody")),
    "serial number in capitals": setter(lambda d: d.update(serialNumber=d["serialNumber"].upper())),
    "hash content not hexadecimal": setter(lambda d: lib(d)["hashes"][0].update(content="xyz")),
    "hash algorithm in lower case": setter(lambda d: lib(d)["hashes"][0].update(alg="sha-256")),
    "licence id in lower case": setter(lambda d: lib(d)["licenses"][0]["license"].update(id="mit")),
    "licence and expression mixed": setter(lambda d: lib(d)["licenses"].append({"expression": "MIT OR 0BSD"})),
    "two expressions": setter(lambda d: lib(d).update(licenses=[{"expression": "MIT"}, {"expression": "0BSD"}])),
    "one expression": setter(lambda d: lib(d).update(licenses=[{"expression": "MIT OR 0BSD"}])),
    "licence with id and name": setter(lambda d: lib(d)["licenses"][0]["license"].update(name="MIT")),
    "external reference without url": setter(lambda d: lib(d)["externalReferences"][0].pop("url")),
    "external reference of unknown type": setter(lambda d: lib(d)["externalReferences"][0].update(type="x")),
    "version 0": setter(lambda d: d.update(version=0)),
    "version a string": setter(lambda d: d.update(version="1")),
    "metadata component a string": setter(lambda d: d["metadata"].update(component="app")),
    "components an object": setter(lambda d: d.update(components={})),
    "a component twice": setter(lambda d: d["components"].extend(
        [{"type": "library", "name": "twin"}, {"type": "library", "name": "twin"}])),
    "dependsOn twice the same": setter(lambda d: d["dependencies"][0].update(dependsOn=["lib", "lib"])),
    "bom-ref empty": setter(lambda d: lib(d).update({"bom-ref": ""})),
    "nested component without name": setter(lambda d: lib(d).update(components=[{"type": "library"}])),
    "property name a number": setter(lambda d: lib(d).update(properties=[{"name": 1, "value": "v"}])),
    "scope unknown": setter(lambda d: lib(d).update(scope="sometimes")),
    "tools entry name a number": setter(
        lambda d: (d["metadata"]["tools"]["components"][0] if isinstance(d["metadata"]["tools"], dict)
                   else d["metadata"]["tools"][0]).update(name=5)),
    "lifecycle with phase and name": setter(lambda d: d["metadata"].update(lifecycles=[{"phase": "build",
                                                                                          "name": "x"}])),
    "lifecycle of unknown phase": setter(lambda d: d["metadata"].update(lifecycles=[{"phase": "someday"}])),
    "version and range": setter(lambda d: lib(d).update(versionRange="vers:generic/>=1")),
    "mime type in capitals": setter(lambda d: lib(d).update({"mime-type": "Text/Plain"})),
    "dependencies not an array": setter(lambda d: d.update(dependencies={})),
    "bomFormat in lower case": setter(lambda d: d.update(bomFormat="cyclonedx")),
    "specVersion 2.0": setter(lambda d: d.update(specVersion="2.0")),
    "specVersion with a trailing space": setter(lambda d: d.update(specVersion=d["specVersion"] + " ")),
    "specVersion 1.1": setter(lambda d: d.update(specVersion="1.1")),
    "specVersion missing": setter(lambda d: d.pop("specVersion")),
    "$schema of its version": setter(lambda d: d.update({"$schema": f"http://cyclonedx.org/schema/bom-"
                                                                    f"{d['specVersion']}.schema.json"})),
    "$schema of another version": setter(lambda d: d.update({"$schema": "http://cyclonedx.org/schema/bom-1.0"})),
    "signature by a named algorithm": setter(lambda d: d.update(signature={"algorithm": "ES256", "value": "c2ln"})),
    "signature by an algorithm URI": setter(lambda d: d.update(
        signature={"algorithm": "https://example.org/alg#x", "value": "c2ln", "keyId": "k",
                   "publicKey": {"kty": "EC", "crv": "P-256", "x": "eA", "y": "eQ"}, "excludes": ["x"]})),
    "signature by an algorithm that is neither": setter(lambda d: d.update(
        signature={"algorithm": "ES 256", "value": "c2ln"})),
    "signature with an unknown member": setter(lambda d: d.update(
        signature={"algorithm": "ES256", "value": "c2ln", "colour": "red"})),
    "signers": setter(lambda d: d.update(signature={"signers": [{"algorithm": "RS256", "value": "c2ln"}]})),
    "legacy manufacture": setter(lambda d: d["metadata"].update(manufacture={"name": "Maker"})),
    "manufacturer": setter(lambda d: d["metadata"].update(manufacturer={"name": "Maker"})),
    "description over two lines": setter(lambda d: lib(d).update(description="one\ntwo")),
    "description with a vertical tab": setter(lambda d: lib(d).update(description="one\vtwo")),
    "description with a final line feed": setter(lambda d: lib(d).update(description="one\n")),
    "description with a carriage return": setter(lambda d: lib(d).update(description="one\rtwo")),
    "description with a line separator": setter(lambda d: lib(d).update(description="one\u2028two")),
    "description with a next line": setter(lambda d: lib(d).update(description="one\u0085two")),
    "timestamp at a leap second": setter(lambda d: d["metadata"].update(timestamp="2016-12-31T23:59:60Z")),
    "timestamp at a leap second west of UTC": setter(
        lambda d: d["metadata"].update(timestamp="2016-12-31T15:59:60-08:00")),
    "timestamp at second 60 of another minute": setter(
        lambda d: d["metadata"].update(timestamp="2016-12-31T22:59:60Z")),
    "timestamp in the year 0": (lambda minor: False, "RFC 3339's year is any four digits; the judge has no 0"),
    "timestamp with a final line feed": setter(lambda d: d["metadata"].update(timestamp="2024-05-01T12:00:00Z\n")),
    "version 1.0": setter(lambda d: d.update(version=1.0)),
    "range of an external component": setter(lambda d: lib(d).pop("version") and lib(d).update(
        versionRange="vers:generic/>=1", isExternal=True)),
    "range of a component not said to be external": setter(lambda d: lib(d).pop("version") and lib(d).update(
        versionRange="vers:generic/>=1")),
    "range of a component said not to be external": setter(lambda d: lib(d).pop("version") and lib(d).update(
        versionRange="vers:generic/>=1", isExternal=False)),
    "timestamp in the year 0": setter(lambda d: d["metadata"].update(timestamp="0000-01-01T00:00:00Z")),
}


# Cases where this judge is known to answer otherwise than draft-07 and the RFCs of its formats, with the verdict
# those give for 1.minor (True: refused) and why. The program must give that verdict.
NOT_THE_JUDGES = {
    "specVersion 2.0": (lambda minor: True, "no known version is declared, so no schema applies: an error"),
    "specVersion 1.1": (lambda minor: True, "no known version is declared, so no schema applies: an error"),
    "specVersion with a trailing space": (lambda minor: True, "not exactly a known version: an error"),
    "timestamp at a leap second": (lambda minor: False, "RFC 3339 has second 60 at 23:59 UTC; the judge has none"),
    "timestamp at a leap second west of UTC": (lambda minor: False, "23:59:60 UTC; the judge has no leap seconds"),
    "timestamp in the year 0": (lambda minor: False, "RFC 3339's year is any four digits; the judge has no 0"),
    "timestamp with a final line feed": (lambda minor: True, "the judge's \"$\" also matches before a final LF"),
    "description with a final line feed": (lambda minor: minor == 2,
                                           "ECMA-262's \"$\" matches at the end only; Python's also before a LF"),
    "description with a carriage return": (lambda minor: minor == 2, "ECMA-262's \".\" takes no CR; Python's does"),
    "description with a line separator": (lambda minor: minor == 2,
                                          "ECMA-262's \".\" takes no U+2028; Python's does"),
    "signature by a named algorithm": (lambda minor: False, "not a uri (RFC 3986), so one form fits; the judge "
                                                            "checks no uri and finds two"),
    "signers": (lambda minor: False, "not a uri (RFC 3986), so one form fits; the judge checks no uri"),
    "signature by an algorithm that is neither": (lambda minor: minor >= 4,
                                                  "\"ES 256\" is no uri (RFC 3986); the judge checks no uri"),
}


def load_registry(folder):
    registry = referencing.Registry()
    schemas = {}
    for path in sorted(pathlib.Path(folder).glob("*.schema.json")):
        schema = json.loads(path.read_text(encoding="utf-8"))
        resource = referencing.Resource.from_contents(schema, default_specification=DRAFT7)
        registry = registry.with_resource(schema["$id"], resource)
        schemas[path.name] = schema
    return registry, schemas


def program_errors(cli, paths):
    """The errors of each file, as (rule id, message) pairs, from the program's SARIF log."""
    run = subprocess.run([cli, "validate", "--format", "sarif", *paths], capture_output=True, text=True)
    if run.returncode not in (0, 1):
        raise RuntimeError(f"the program failed ({run.returncode}): {run.stderr}")
    errors = {path: [] for path in paths}
    by_uri = {pathlib.Path(path).resolve().as_uri(): path for path in paths}
    for result in json.loads(run.stdout)["runs"][0]["results"]:
        if result["level"] != "error":
            continue
        uri = result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]
        path = by_uri.get(uri) or by_uri.get(pathlib.Path(uri).resolve().as_uri())
        if path is None:
            raise RuntimeError(f"a result names a file that was not checked: {uri}")
        errors[path].append((result["ruleId"], result["message"]["text"]))
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--schemas", required=True)
    parser.add_argument("--mutations", type=int, default=150,
                        help="mutations of each version's full document (0: none)")
    parser.add_argument("--seed", type=int, default=1)
    arguments = parser.parse_args()
    registry, schemas = load_registry(arguments.schemas)
    checker = jsonschema.Draft7Validator.FORMAT_CHECKER
    print(f"judge: jsonschema {importlib.metadata.version('jsonschema')} under {sys.executable}; formats "
          f"checked: {', '.join(f for f in ('date-time', 'date', 'idn-email', 'iri-reference', 'uri') if f in checker.checkers)}")

    cases = []
    with tempfile.TemporaryDirectory() as folder:
        for minor in range(2, 8):
            schema = schemas[f"bom-1.{minor}.schema.json"]
            validator = jsonschema.Draft7Validator(schema, registry=registry, format_checker=checker)
            for name, mutate in MUTATIONS.items():
                document = mutate(copy.deepcopy(base_document(minor)))
                path = os.path.join(folder, f"1.{minor} {name}.cdx.json")
                with open(path, "w", encoding="utf-8") as file:
                    json.dump(document, file, ensure_ascii=False)
                errors = [error.message for error in validator.iter_errors(document)]
                if name in NOT_THE_JUDGES:
                    refused, why = NOT_THE_JUDGES[name]
                    if bool(errors) != refused(minor):
                        print(f"1.{minor} {name}: the judge {'refuses' if errors else 'accepts'}, wrongly: {why}")
                    errors = [why] if refused(minor) else []
                cases.append((minor, name, path, errors))
            if arguments.mutations > 0:
                resolver = registry.resolver(base_uri=schema["$id"])
                corpus = judge_documents.version_corpus(
                    minor, lambda part, where: validator.evolve(schema=part, _resolver=where), resolver, schema,
                    arguments.mutations, arguments.seed)
                for index, (name, changed) in enumerate(corpus):
                    if not judge_documents.judge_reads_right(name, changed):
                        continue
                    path = os.path.join(folder, f"1.{minor} full {index}.cdx.json")
                    with open(path, "w", encoding="utf-8") as file:
                        json.dump(changed, file, ensure_ascii=False)
                    errors = [error.message for error in validator.iter_errors(changed)]
                    cases.append((minor, name if name == "full document" else f"full document, {name}", path,
                                  errors))
        verdicts = program_errors(arguments.cli, [path for _, _, path, _ in cases])

    # A document the judge refuses must get an error, of the schema or of a rule that reported the same fault
    # first; one it accepts must get no error of the schema (the rules are narrower than the schema in places,
    # such as the bom-refs that dependencies name, and keep their findings).
    # The judge checks no uri and no iri-reference, and of an idn-email only its "@": an error of the program on
    # such a format alone is beyond what the judge can say.
    disagreements = 0
    refused = 0
    beyond = 0
    for minor, name, path, errors in cases:
        program = verdicts[path]
        refused += bool(errors)
        schema_errors = [error for error in program if error[0].startswith("schema-")]
        if not errors and schema_errors and (name.endswith(judge_documents.FORMAT_TAG) or all(
                error[0] == "schema-format" and UNCHECKED_FORMAT.search(error[1]) for error in schema_errors)):
            beyond += 1
            continue
        if (errors and not program) or (not errors and schema_errors):
            disagreements += 1
            print(f"1.{minor} {name}: judge {'refuses' if errors else 'accepts'} ({errors[:2]}), program "
                  f"gives {program[:2]}")
    if any(errors for minor, name, _, errors in cases if name in ("valid", "full document")):
        print("a base document is not valid for the judge")
        return 2
    for minor in range(2, 8):
        for path in [path for case_minor, name, path, _ in cases if case_minor == minor and name == "full document"]:
            if verdicts[path]:
                print(f"1.{minor} full document: the program gives {verdicts[path][:2]}")
                disagreements += 1
    print(f"{len(cases)} documents, {refused} refused by the judge, {beyond} refused by the program for a format "
          f"the judge does not check, {disagreements} verdicts differ")
    return 1 if disagreements else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, RuntimeError, ValueError) as error:
        print(f"judge_schema.py: {error}", file=sys.stderr)
        sys.exit(2)
