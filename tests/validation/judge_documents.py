"""Documents made from the schemas themselves, for judge_schema.py.

`full_document` walks a version's schema and fills in every member it describes (to a bounded depth), taking
the first form of a choice that the judge accepts, then drops whatever the judge still refuses, so that the
document holds as much of the schema as one document can. `mutations` changes that document in one place at a
time, at every value: a member of the wrong type, an unknown member, a missing member, an emptied or repeated
list, texts that break formats and patterns. The judge decides each verdict; nothing here assumes one.
"""

import copy
import random

# Texts that fit the patterns of the schemas; a pattern not listed gets "x".
PATTERN_TEXTS = {
    "^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$":
        "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79",
    "^[-+a-z0-9.]+/[-+a-z0-9.]+$": "text/plain",
    "^([a-fA-F0-9]{32}|[a-fA-F0-9]{40}|[a-fA-F0-9]{64}|[a-fA-F0-9]{96}|[a-fA-F0-9]{128})$":
        "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "^urn:cdx:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/[1-9][0-9]*$":
        "urn:cdx:3e671687-395b-41f5-a30f-a58921a69b79/1",
    "^urn:cdx:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/[1-9][0-9]*#.+$":
        "urn:cdx:3e671687-395b-41f5-a30f-a58921a69b79/1#lib",
    "^([a-z]{2})(-[A-Z]{2})?$": "en-GB",
    "^CRE:[0-9]+-[0-9]+$": "CRE:764-507",
    "^[A-Za-z0-9][A-Za-z0-9\\-/.()\\s]{0,28}[A-Za-z0-9]$": "US 2024/0001",
    "^[A-Z]{2}$": "DE",
    "^(.*)$": "text",
}

FORMAT_TEXTS = {
    "date-time": "2024-05-01T12:00:00Z",
    "date": "2024-05-01",
    "idn-email": "ann@example.org",
    "iri-reference": "https://example.org/x",
    "uri": "https://example.org/alg",
}

# Members whose values hold the document's main structures again; below the first level they are left out, so
# that the document stays of a size one can read.
FORMAT_TAG = " (in a format the judge does not check)"

RECURSIVE = {"components", "services", "formulation", "workflows", "tasks", "steps", "signers", "chain"}
MAX_DEPTH = 9


class Generator:
    def __init__(self, validator_for, resolver, last_forms=False):
        self.validator_for = validator_for
        self.resolver = resolver
        self.counter = 0
        self.last_forms = last_forms

    def resolve(self, schema, resolver):
        while isinstance(schema, dict) and "$ref" in schema:
            resolved = resolver.lookup(schema["$ref"])
            schema, resolver = resolved.contents, resolved.resolver
        return schema, resolver

    def fits(self, schema, resolver, value):
        return self.validator_for(schema, resolver).is_valid(value)

    def make(self, schema, resolver, depth, name=""):
        schema, resolver = self.resolve(schema, resolver)
        if schema is True or schema == {}:
            return "x"
        if schema is False:
            raise ValueError("no value")
        for keyword in ("oneOf", "anyOf"):
            if keyword in schema:
                rest = {k: v for k, v in schema.items() if k != keyword}
                for form in (reversed(schema[keyword]) if self.last_forms else schema[keyword]):
                    try:
                        value = self.make({"allOf": [rest, form]} if rest else form, resolver, depth, name)
                    except ValueError:
                        continue
                    # The members that only the other forms ask for would make this one fit them too.
                    own = set(self.resolve(form, resolver)[0].get("required", []))
                    if isinstance(value, dict):
                        for other in schema[keyword]:
                            for member in self.resolve(other, resolver)[0].get("required", []):
                                if member not in own:
                                    value.pop(member, None)
                    value = self.prune(schema, resolver, value)
                    if value is not None:
                        return value
                raise ValueError("no form fits")
        if "allOf" in schema:
            merged = {}
            for part in schema["allOf"]:
                part, _ = self.resolve(part, resolver)
                for key, value in part.items():
                    if key == "properties" and key in merged:
                        merged[key] = {**merged[key], **value}
                    elif key == "required" and key in merged:
                        merged[key] = merged[key] + value
                    else:
                        merged[key] = value
            merged.update({k: v for k, v in schema.items() if k != "allOf"})
            return self.make(merged, resolver, depth, name)
        if "const" in schema:
            return copy.deepcopy(schema["const"])
        if "enum" in schema:
            self.counter += 1
            return copy.deepcopy(schema["enum"][self.counter % len(schema["enum"])])
        kind = schema.get("type")
        if isinstance(kind, list):
            kind = kind[0]
        if kind is None:
            kind = "object" if "properties" in schema else "array" if "items" in schema else "string"
        if kind == "object":
            value = {}
            for member, member_schema in schema.get("properties", {}).items():
                required = member in schema.get("required", [])
                if not required and (depth >= MAX_DEPTH or (depth > 1 and member in RECURSIVE)):
                    continue
                try:
                    value[member] = self.make(member_schema, resolver, depth + 1, member)
                except ValueError:
                    if required:
                        raise
            return self.settle(schema, resolver, value)
        if kind == "array":
            items = schema.get("items", {})
            if isinstance(items, list):
                return [self.make(item, resolver, depth + 1, name) for item in items]
            count = max(1, schema.get("minItems", 1))
            return [self.make(items, resolver, depth + 1, name) for _ in range(count)]
        if kind == "string":
            if "examples" in schema and all(isinstance(e, str) for e in schema["examples"]):
                for example in schema["examples"]:
                    if self.fits(schema, resolver, example):
                        return example
            if "pattern" in schema:
                return PATTERN_TEXTS.get(schema["pattern"], "x")
            if schema.get("format") in FORMAT_TEXTS:
                return FORMAT_TEXTS[schema["format"]]
            self.counter += 1
            return f"{name or 'text'}-{self.counter}"
        if kind == "integer":
            return max(1, schema.get("minimum", 1))
        if kind == "number":
            low = schema.get("minimum", 0)
            high = schema.get("maximum", low + 10)
            return (low + high) / 2
        if kind == "boolean":
            return True
        if kind == "null":
            return None
        raise ValueError(f"type {kind}")

    def settle(self, schema, resolver, value):
        """Drops the optional members, from the last, that keep the object itself from fitting."""
        def own_errors(candidate):
            return sum(1 for e in self.validator_for(schema, resolver).iter_errors(candidate) if not e.absolute_path)
        errors = own_errors(value)
        required = set(schema.get("required", []))
        for member in reversed(list(value)):
            if errors == 0:
                break
            if member in required:
                continue
            candidate = {k: v for k, v in value.items() if k != member}
            fewer = own_errors(candidate)
            if fewer < errors:
                value, errors = candidate, fewer
        return value

    def prune(self, schema, resolver, value):
        """Drops what the judge refuses, from the deepest place up; None when the value itself is refused."""
        for _ in range(200):
            errors = list(self.validator_for(schema, resolver).iter_errors(value))
            if not errors:
                return value
            path = max((list(e.absolute_path) for e in errors), key=len)
            if not path or not drop(value, path):
                return None
        return None


def drop(value, path):
    """Removes the member or item at path, or the nearest that holds it and may go; False when none may."""
    while path:
        parent = value
        for step in path[:-1]:
            parent = parent[step]
        last = path[-1]
        if isinstance(parent, dict):
            del parent[last]
            return True
        if isinstance(parent, list) and len(parent) > 1:
            del parent[last]
            return True
        path = path[:-1]
    return False


def full_document(minor, validator_for, resolver, schema, last_forms=False):
    """With last_forms, each choice takes the last form that fits instead of the first."""
    generator = Generator(validator_for, resolver, last_forms)
    document = generator.make(schema, resolver, 0)
    document["bomFormat"] = "CycloneDX"
    document["specVersion"] = f"1.{minor}"
    document["version"] = 1
    document.pop("$schema", None)
    document.pop("signature", None)
    pruned = generator.prune(schema, resolver, document)
    if pruned is None:
        raise ValueError(f"no full document of 1.{minor}")
    link_dependencies(pruned)
    return pruned


def link_dependencies(document):
    """Makes the dependencies name the metadata's component and the first component, as the rules ask."""
    source = document["metadata"]["component"]["bom-ref"]
    target = document["components"][0]["bom-ref"]
    for dependency in document.get("dependencies", []):
        dependency["ref"] = source
        for member in ("dependsOn", "provides"):
            if member in dependency:
                dependency[member] = [target]


def places(value, path=()):
    yield path, value
    if isinstance(value, dict):
        for name, member in value.items():
            yield from places(member, path + (name,))
    elif isinstance(value, list):
        for index, item in enumerate(value):
            yield from places(item, path + (index,))


def replaced(document, path, new):
    changed = copy.deepcopy(document)
    if not path:
        return new
    parent = changed
    for step in path[:-1]:
        parent = parent[step]
    parent[path[-1]] = new
    return changed


def removed(document, path):
    changed = copy.deepcopy(document)
    parent = changed
    for step in path[:-1]:
        parent = parent[step]
    del parent[path[-1]]
    return changed


TEXT_CHANGES = [
    ("a number", lambda text: 42),
    ("empty", lambda text: ""),
    ("with a trailing line feed", lambda text: text + "\n"),
    ("with a line feed inside", lambda text: text[:1] + "\n" + text[1:]),
    ("with a carriage return inside", lambda text: text[:1] + "\r" + text[1:]),
    ("with a trailing space", lambda text: text + " "),
    ("in capitals", lambda text: text.upper()),
    ("in lower case", lambda text: text.lower()),
    ("yesterday", lambda text: "yesterday"),
    ("with a space", lambda text: text[:1] + " " + text[1:]),
    ("with a line separator", lambda text: text + "\u2028"),
    ("with a non-ASCII letter", lambda text: text + "\u00e9"),
    ("null", lambda text: None),
]

DATE_TIMES = [
    "2024-13-01T00:00:00Z", "2024-02-29T00:00:00Z", "2023-02-29T00:00:00Z", "2016-12-31T23:59:60Z",
    "2016-12-31T22:59:60Z", "2016-12-31T15:59:60-08:00", "2024-05-01T12:00:60Z", "2024-05-01T12:00:00+01:00",
    "2024-05-01T12:00:00+0100", "2024-05-01T12:00:00+01", "2024-05-01 12:00:00Z", "2024-05-01t12:00:00z",
    "2024-05-01T12:00:00.123456Z", "2024-05-01T12:00:00.Z", "2024-05-01T24:00:00Z", "2024-05-01T12:00:00-24:00",
    "2024-05-01T12:00:00+23:59", "0000-01-01T00:00:00Z", "2024-05-01T12:00:00Z\n", "2024-05-01", "2024-5-1T1:2:3Z",
    "2024-05-01T12:00:00\u0660Z", "2024-05-01T12:00:00z ", "+2024-05-01T12:00:00Z",
]
DATES = ["2024-02-30", "2024-02-29", "2023-02-29", "2024-1-01", "20240501", "2024-W01-1", "0000-01-01",
         "2024-05-01T00:00:00Z", "2024-05-01\n"]
RESOURCES = [
    "https://example.org/a b", "https://example.org/%zz", "https://example.org/%41", "relative/path", "#fragment",
    "", "//host/only", "https://example.org/\u00e9", "https://[::1]/x", "https://ex[ample.org/", "mailto:a@b",
    "urn:isbn:0451450523", "1http://x", "http://x/#a#b", "https://example.org/\u2028", "a:b:c", ":x",
    "https://example.org/{x}", "https://example.org/\\x", "http://example.org/?q=\ue000", "file:///C:/x",
]
EMAILS = ["nobody", "a@b", "a@", "@b.org", "a.@b.org", "a..b@b.org", "\u00e9@b.org", "a@b.org.", "a@-b.org",
          "\"a b\"@b.org", "a@[1.2.3.4]", "a@b@c.org", "a b@c.org", "a@b_c.org"]


def changer(document, path, new):
    return lambda: replaced(document, path, new)


def mutations(document):
    """(name, maker) pairs: each maker gives a copy of the document changed in one place."""
    for path, value in places(document):
        where = "/".join(map(str, path)) or "<root>"
        if isinstance(value, dict):
            yield f"{where}: unknown member", changer(document, path, {**value, "colour": "red"})
            yield f"{where}: an array", changer(document, path, [value])
            yield f"{where}: empty", changer(document, path, {})
            for name in value:
                yield f"{where}: without {name}", lambda name=name, path=path: removed(document, path + (name,))
        elif isinstance(value, list):
            yield f"{where}: an object", changer(document, path, {})
            yield f"{where}: empty", changer(document, path, [])
            if value:
                yield f"{where}: first item twice", changer(document, path, value + [copy.deepcopy(value[0])])
            if value and isinstance(value[0], dict) and len(value[0]) > 1:
                reordered = dict(reversed(list(copy.deepcopy(value[0]).items())))
                yield f"{where}: first item again, members reordered", changer(document, path, value + [reordered])
        elif isinstance(value, str):
            # A change of a text in a format the judge cannot check may break that format where the judge sees
            # nothing, and where a choice holds the text, make the program report another form.
            tag = FORMAT_TAG if "://" in value or "@" in value or value.startswith("urn:") else ""
            for name, change in TEXT_CHANGES:
                yield f"{where}: {name}{tag}", changer(document, path, change(value))
            texts = []
            if looks_like_date_time(value):
                texts = DATE_TIMES
            elif len(value) == 10 and value[4:5] == "-" and value[:4].isdigit():
                texts = DATES
            elif "://" in value or value.startswith("urn:"):
                texts = RESOURCES
            elif "@" in value:
                texts = EMAILS
            for text in texts:
                yield f"{where}: {text!r}{tag}", changer(document, path, text)
        elif isinstance(value, bool):
            yield f"{where}: a string", changer(document, path, "true")
        elif isinstance(value, (int, float)):
            for new in (str(value), -1, 0, 1.5, 1.0, 1e2, 10**20, -0.0, 1000):
                yield f"{where}: {new!r}", changer(document, path, new)


def looks_like_date_time(text):
    return len(text) >= 20 and text[4:5] == "-" and text[10:11] == "T"


def sampled(items, limit, rng):
    items = list(items)
    if len(items) > limit:
        items = rng.sample(items, limit)
    return [(name, make()) for name, make in items]


def version_corpus(minor, validator_for, resolver, schema, limit, seed):
    """The two full documents of 1.minor, of the first and of the last forms of each choice, and up to limit of
    their mutations, chosen by seed."""
    rng = random.Random(seed * 10 + minor)
    corpus = []
    for last_forms in (False, True):
        document = full_document(minor, validator_for, resolver, schema, last_forms)
        corpus.append(("full document", document))
        corpus += sampled(mutations(document), limit // 2, rng)
    return corpus


# What the judge misreads, shown by the hand-made cases of judge_schema.py instead: its "$" also matches before a
# final line feed and its "." takes CR and the Unicode line separators, it has no leap seconds and no year 0, and
# as it checks no uri, a JSF algorithm name fits both of the forms of which exactly one is allowed. A changed
# specVersion is the program's own refusal, also shown there.
MISREAD_TEXTS = ("\r", "\u2028", "\u2029")


def judge_reads_right(name, document):
    where = name.split(":")[0].split("/")
    if "signature" in where or where == ["specVersion"] or ":60" in name or "'0000-" in name:
        return False
    for _, value in places(document):
        if isinstance(value, str) and (value.endswith("\n") or any(c in value for c in MISREAD_TEXTS)):
            return False
    return True
