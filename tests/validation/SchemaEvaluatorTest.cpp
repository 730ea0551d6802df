/*
 * Checks the JSON Schema evaluator keyword by keyword, from a schema text and a document text to
 * the exact findings reported. A case passes through Evaluate, which compiles the schema as the
 * 1.7 one of a small in-memory library, parses the document and gathers what the evaluator hands
 * to its callback. ExpectCases then compares the lines in order, and the kinds against the single
 * kind of the case. Schemas that cannot be compiled are tested apart, since they raise from
 * VersionSchema before a document comes into play.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "validation/SchemaEvaluator.h"
#include "validation/SchemaLibrary.h"
#include "json/JsonReader.h"

namespace Ledgerwick::Testing {
namespace {

// A library whose 1.7 schema is the given text, with small stand-ins for the files it may reference.
class TSmallLibrary {
public:
    // The loader captures this and reads FTexts when the library asks for a text, so the object
    // has to stay where it was built for as long as the library is used.
    explicit TSmallLibrary(std::string aSchema)
        : FTexts{{"CDX_SCHEMA_BOM", std::move(aSchema)},
                 {"CDX_SCHEMA_SPDX", R"({"$id": "http://x/spdx.schema.json", "enum": ["MIT", "0BSD"]})"},
                 {"CDX_SCHEMA_JSF", R"({"definitions": {"five": {"const": 5}}})"}},
          FLibrary([this](const std::string& aName) {
              const auto found = FTexts.find(aName);
              // A name outside the three held texts raises instead of yielding an empty text, so
              // that a missing file cannot be taken for a malformed schema.
              if (found == FTexts.end())
                  throw EResourceNotFound("no " + aName);
              return found->second;
          })
    {
    }

    TSchemaLibrary& Library() { return FLibrary; }

private:
    // Declared before FLibrary, so it is built first and destroyed last; the loader inside
    // FLibrary reads from it.
    std::map<std::string, std::string> FTexts;
    TSchemaLibrary FLibrary;
};

// The two lists run in parallel: the same index in both belongs to the same finding, in the order
// the evaluator reported it.
struct TFound {
    std::vector<std::string> Lines;
    std::vector<std::string> Kinds;
};

// Builds a new library for each call, so no compiled schema carries over between cases. aDocument
// must be valid JSON, as Root() is taken from the parse result. A finding becomes "place -
// message", for example "a - expected a string, found a number".
TFound Evaluate(const std::string& aSchema, const std::string& aDocument)
{
    TSmallLibrary library(aSchema);
    const auto document = ParseJson(aDocument);
    EXPECT_TRUE(document) << aDocument;
    TFound found;
    TSchemaEvaluator::Evaluate(library.Library().VersionSchema(7), document->Root(), [&](TSchemaFinding&& aFinding) {
        found.Lines.push_back(aFinding.Place + " - " + aFinding.Message);
        found.Kinds.push_back(KindInfo(aFinding.Kind).Id);
    });
    return found;
}

// A schema whose member "a" has the given schema.
std::string A(const std::string& aSchema)
{
    // The argument is pasted in as raw JSON, so a boolean schema works too: A("false") gives
    // {"properties": {"a": false}}. Findings about the value itself then have the place "a".
    return R"({"properties": {"a": )" + aSchema + "}}";
}

struct TKeywordCase {
    std::string Name;
    std::string Schema;
    std::string Document;
    // The complete list in reporting order; an empty one means that the document must be accepted.
    std::vector<std::string> Findings;
    // The kind of every finding of the case; empty when there are none.
    std::string Kind;
};

void ExpectCases(const std::vector<TKeywordCase>& aCases)
{
    for (const TKeywordCase& c : aCases) {
        SCOPED_TRACE(c.Name);
        const TFound found = Evaluate(c.Schema, c.Document);
        // Compares whole lists, so an extra finding fails a case just as a missing one does. When
        // nothing was found the loop below has nothing to check, which is why accepted cases carry
        // an empty Kind.
        EXPECT_EQ(found.Lines, c.Findings);
        for (const std::string& kind : found.Kinds)
            EXPECT_EQ(kind, c.Kind);
    }
}

// A wrong type ends the checks of that value: 1 against type string, minLength 5 and an enum gives
// one finding, not three. Numbers are judged by value and not by spelling, so 20e-1 is the integer
// 2 and 1.0 equals the enum's 1. Kinds stay apart, however: the number 1 is not the string "1",
// and 0 is not false.
TEST(SchemaEvaluator, TypesAndValues)
{
    ExpectCases({
        {"string", A(R"({"type": "string"})"), R"({"a": "x"})", {}, ""},
        {"number for a string",
         A(R"({"type": "string"})"),
         R"({"a": 1})",
         {"a - expected a string, found a number"},
         "schema-type"},
        {"one of two types",
         A(R"({"type": ["string", "null"]})"),
         R"({"a": true})",
         {"a - expected a string or null, found a boolean"},
         "schema-type"},
        {"fraction for an integer",
         A(R"({"type": "integer"})"),
         R"({"a": 1.5})",
         {"a - expected an integer, found a number"},
         "schema-type"},
        {"whole numbers of every literal are integers",
         A(R"({"items": {"type": "integer"}})"),
         R"({"a": [2, 2.0, 1e2, 20e-1, -0]})",
         {},
         ""},
        {"a wrong type is the one finding",
         A(R"({"type": "string", "minLength": 5, "enum": ["x"]})"),
         R"({"a": 1})",
         {"a - expected a string, found a number"},
         "schema-type"},
        {"enum of strings", A(R"({"enum": ["a", "b"]})"), R"({"a": "c"})", {"a - must be one of: a, b"}, "schema-enum"},
        {"enum of strings takes no number",
         A(R"({"enum": ["1"]})"),
         R"({"a": 1})",
         {"a - must be one of: 1"},
         "schema-enum"},
        {"enum of several kinds compares values", A(R"({"enum": [1, "a", null]})"), R"({"a": 1.0})", {}, ""},
        {"const", A(R"({"const": "x"})"), R"({"a": "y"})", {"a - must be \"x\""}, "schema-const"},
        {"const false is not 0", A(R"({"const": false})"), R"({"a": 0})", {"a - must be false"}, "schema-const"},
        {"false takes nothing", A("false"), R"({"a": null})", {"a - no value is allowed here"}, "schema-not"},
        {"true takes everything", A("true"), R"({"a": [{}]})", {}, ""},
    });
}

TEST(SchemaEvaluator, Texts)
{
    ExpectCases({
        {"min length counts characters, not bytes",
         A(R"({"minLength": 2})"),
         "{\"a\": \"\xC3\xA9\"}",
         {"a - must be at least 2 characters long"},
         "schema-min-length"},
        {"max length",
         A(R"({"maxLength": 1})"),
         R"({"a": "ab"})",
         {"a - must be at most 1 character long"},
         "schema-max-length"},
        {"pattern is a search", A(R"({"pattern": "b"})"), R"({"a": "abc"})", {}, ""},
        {"pattern",
         A(R"({"pattern": "^[a-z]+$"})"),
         R"({"a": "aB"})",
         {"a - does not match pattern ^[a-z]+$"},
         "schema-pattern"},
        {"$ is the end of the text only",
         A(R"({"pattern": "^a$"})"),
         R"({"a": "a\n"})",
         {"a - does not match pattern ^a$"},
         "schema-pattern"},
        {"an empty match counts", A(R"({"pattern": "^$"})"), R"({"a": ""})", {}, ""},
        {"u-escapes name code points",
         A(R"({"pattern": "^\\u0041\\u{1F600}$"})"),
         "{\"a\": \"A\xF0\x9F\x98\x80\"}",
         {},
         ""},
        {"format",
         A(R"({"format": "date-time"})"),
         R"({"a": "yesterday"})",
         {"a - not a date-time: \"yesterday\""},
         "schema-format"},
        {"format of another type is not checked", A(R"({"format": "date-time"})"), R"({"a": 5})", {}, ""},
        {"unknown format is ignored", A(R"({"format": "string"})"), R"({"a": "anything"})", {}, ""},
    });
}

// Inclusive and exclusive bounds share one kind and differ only in the message, "at least 1"
// against "greater than 1". The literal 1e400 lies beyond the range of a double, yet must still
// compare as greater than 6 and not fail to parse.
TEST(SchemaEvaluator, Numbers)
{
    ExpectCases({
        {"minimum", A(R"({"minimum": 1})"), R"({"a": 0})", {"a - must be at least 1"}, "schema-minimum"},
        {"minimum reached", A(R"({"minimum": 1})"), R"({"a": 1.0})", {}, ""},
        {"exclusive minimum",
         A(R"({"exclusiveMinimum": 1})"),
         R"({"a": 1})",
         {"a - must be greater than 1"},
         "schema-minimum"},
        {"maximum", A(R"({"maximum": 6})"), R"({"a": 1e400})", {"a - must be at most 6"}, "schema-maximum"},
        {"exclusive maximum",
         A(R"({"exclusiveMaximum": 5})"),
         R"({"a": 5})",
         {"a - must be less than 5"},
         "schema-maximum"},
    });
}

// A missing member is reported at the place it would have had, so a root without "b" gives "b" and
// not "<root>". Places join member names with a slash and put array indexes in brackets, as in
// a/b[1]/c. With additionalProperties false, a member is refused only if neither properties nor
// patternProperties covers it: "x-a" passes through ^x-, "y" does not.
TEST(SchemaEvaluator, Objects)
{
    ExpectCases({
        {"required, at the place of the missing member",
         R"({"required": ["b", "c"]})",
         R"({"c": 1})",
         {"b - required member missing"},
         "schema-required"},
        {"unknown member",
         R"({"properties": {"a": {}}, "additionalProperties": false})",
         R"({"a": 1, "colour": 2})",
         {"colour - unknown member \"colour\""},
         "schema-additional-properties"},
        {"additional members of a schema",
         R"({"additionalProperties": {"type": "string"}})",
         R"({"x": 1})",
         {"x - expected a string, found a number"},
         "schema-type"},
        {"pattern properties are known members",
         R"({"patternProperties": {"^x-": {"type": "string"}}, "additionalProperties": false})",
         R"({"x-a": "s", "y": 1})",
         {"y - unknown member \"y\""},
         "schema-additional-properties"},
        {"nested places",
         A(R"({"properties": {"b": {"items": {"required": ["c"]}}}})"),
         R"({"a": {"b": [{}, {}]}})",
         {"a/b[0]/c - required member missing", "a/b[1]/c - required member missing"},
         "schema-required"},
    });
}

// additionalItems counts only beside a list of item schemas, and the limit in its message is the
// length of that list. uniqueItems compares by value and ignores member order: in [1, {...}, "1",
// 1.0] item 3 repeats item 0, as 1.0 equals 1, while "1" is a string. It reports a single repeat,
// the one completed first: in x, y, y, x that is item 2 repeating item 1, before item 3 is
// reached.
TEST(SchemaEvaluator, Arrays)
{
    ExpectCases({
        {"items",
         A(R"({"items": {"type": "string"}})"),
         R"({"a": ["s", 1]})",
         {"a[1] - expected a string, found a number"},
         "schema-type"},
        {"no items beyond the tuple",
         A(R"({"items": [{"type": "string"}], "additionalItems": false})"),
         R"({"a": ["s", "t"]})",
         {"a[1] - no item allowed here (at most 1)"},
         "schema-additional-items"},
        {"additionalItems beside one schema for every item is ignored",
         A(R"({"items": {"type": "string"}, "additionalItems": false})"),
         R"({"a": ["s", "t"]})",
         {},
         ""},
        {"items beyond the tuple",
         A(R"({"items": [{}], "additionalItems": {"type": "number"}})"),
         R"({"a": ["s", "t"]})",
         {"a[1] - expected a number, found a string"},
         "schema-type"},
        {"min items", A(R"({"minItems": 1})"), R"({"a": []})", {"a - must have at least 1 item"}, "schema-min-items"},
        {"max items",
         A(R"({"maxItems": 1})"),
         R"({"a": [1, 2]})",
         {"a - must have at most 1 item"},
         "schema-max-items"},
        {"repeated items, by value",
         A(R"({"uniqueItems": true})"),
         R"({"a": [1, {"x": [1, 2]}, "1", 1.0]})",
         {"a - item [3] repeats item [0]"},
         "schema-unique-items"},
        {"objects whatever the order of their members",
         A(R"({"uniqueItems": true})"),
         R"({"a": [{"p": 1, "q": [2]}, {"q": [2.0], "p": 1}]})",
         {"a - item [1] repeats item [0]"},
         "schema-unique-items"},
        {"the first repeat is told",
         A(R"({"uniqueItems": true})"),
         R"({"a": ["x", "y", "y", "x"]})",
         {"a - item [2] repeats item [1]"},
         "schema-unique-items"},
        {"values of different kinds differ",
         A(R"({"uniqueItems": true})"),
         R"({"a": [1, "1", true, null, [], {}]})",
         {},
         ""},
    });
}

// When no form of oneOf or anyOf fits, only the findings of the closest form are told:
// {"required": ["x", "y"]} misses two members and {"required": ["z"]} one, so z is reported; on a
// tie the earlier form wins. What fails inside "if" merely picks the branch: with k "b" the const
// does not hold, but the one finding is the "e" that else requires.
TEST(SchemaEvaluator, Combinations)
{
    ExpectCases({
        {"oneOf that none fits: the form with the fewest findings",
         R"({"oneOf": [{"required": ["x", "y"]}, {"required": ["z"]}]})",
         "{}",
         {"z - required member missing"},
         "schema-required"},
        {"of equals the first",
         R"({"anyOf": [{"required": ["x"]}, {"required": ["z"]}]})",
         "{}",
         {"x - required member missing"},
         "schema-required"},
        {"oneOf that two fit",
         R"({"oneOf": [{}, {"type": "object"}]})",
         "{}",
         {"<root> - fits 2 of the forms of which exactly one is allowed"},
         "schema-one-of"},
        {"anyOf that one fits", R"({"anyOf": [{"required": ["x"]}, {}]})", "{}", {}, ""},
        {"allOf",
         R"({"allOf": [{"required": ["x"]}, {"required": ["y"]}]})",
         "{}",
         {"x - required member missing", "y - required member missing"},
         "schema-required"},
        {"not",
         R"({"not": {"required": ["x"]}})",
         R"({"x": 1})",
         {"<root> - has a form that is not allowed here"},
         "schema-not"},
        {"if and then",
         R"({"if": {"properties": {"k": {"const": "a"}}}, "then": {"required": ["t"]}, "else": {"required": ["e"]}})",
         R"({"k": "a"})",
         {"t - required member missing"},
         "schema-required"},
        {"if and else",
         R"({"if": {"properties": {"k": {"const": "a"}}}, "then": {"required": ["t"]}, "else": {"required": ["e"]}})",
         R"({"k": "b"})",
         {"e - required member missing"},
         "schema-required"},
    });
}

// A $ref takes the place of its neighbours: "MIT" passes although "type": "number" stands beside
// the reference. An $id that is only a fragment must leave the base alone, or "#/definitions/s"
// inside d would no longer be found. A schema may refer to itself as long as each step goes deeper
// into the document: here "#" is applied to a and then to a/a, where r is missing.
TEST(SchemaEvaluator, References)
{
    ExpectCases({
        {"inside the file",
         R"({"definitions": {"s": {"type": "string"}}, "properties": {"a": {"$ref": "#/definitions/s"}}})",
         R"({"a": 1})",
         {"a - expected a string, found a number"},
         "schema-type"},
        {"to another file by its name",
         A(R"({"$ref": "spdx.schema.json"})"),
         R"({"a": "mit"})",
         {"a - must be one of: MIT, 0BSD"},
         "schema-enum"},
        {"to another file by its URI and a pointer",
         A(R"({"$ref": "http://x/jsf-0.82.schema.json#/definitions/five"})"),
         R"({"a": 4})",
         {"a - must be 5"},
         "schema-const"},
        {"the keywords beside a reference are ignored",
         A(R"({"$ref": "spdx.schema.json", "type": "number"})"),
         R"({"a": "MIT"})",
         {},
         ""},
        {"a fragment $id does not change the base",
         R"({"definitions": {"d": {"$id": "#/definitions/d", "properties": {"a": {"$ref": "#/definitions/s"}}},
                             "s": {"type": "string"}},
             "$ref": "#/definitions/d"})",
         R"({"a": 1})",
         {"a - expected a string, found a number"},
         "schema-type"},
        {"a schema that refers to itself",
         R"({"properties": {"a": {"$ref": "#"}}, "required": ["r"]})",
         R"({"r": 1, "a": {"r": 1, "a": {}}})",
         {"a/a/r - required member missing"},
         "schema-required"},
    });
}

TEST(SchemaEvaluator, SchemasThatCannotBeUsedRaise)
{
    // In order: a pointer to nothing, a file the library does not know, a pattern that does not
    // compile, a reference that leads straight back to itself without going deeper into the
    // document, an unknown type name, and a root that is an array.
    for (const std::string schema : {R"({"$ref": "#/definitions/none"})", R"({"$ref": "other.schema.json"})",
                                     R"({"pattern": "(["})", R"({"$ref": "#"})", R"({"type": "text"})", "[]"}) {
        SCOPED_TRACE(schema);
        // A library for each schema, so the first call below really is the first compile.
        TSmallLibrary library(schema);
        EXPECT_THROW(library.Library().VersionSchema(7), ESchemaError);
        // A failed compile is tried again, and fails the same way.
        EXPECT_THROW(library.Library().VersionSchema(7), ESchemaError);
    }
}

}  // namespace
}  // namespace Ledgerwick::Testing
