/*
 * Checks what validating a whole JSON document reports: the wording, level, place and order of its
 * findings. Most tests pass a table to ExpectFindings, where a row holds a label, a document text
 * and the complete list expected, with an empty list for a document that gives no findings.
 * Documents are written as text, so malformed JSON, repeated members and numbers too large for any
 * type can be tried as well. A text that can't be read gives the root finding alone; otherwise the
 * checks run in a fixed order, so swapping two steps in the validator breaks tests here even when
 * the same findings come out.
 */
#include <gtest/gtest.h>

#include "tests/validation/ValidationCases.h"

namespace Ledgerwick::Testing {
namespace {

const std::string Serial = "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79";
// The finding quotes the pattern in full, so this text has to match the message character for
// character. It is only compared as text here and never run as a regular expression.
const std::string SerialPattern =
    "does not match pattern ^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$";
// The names and their order are part of the expected message, so a phase added or moved in the
// validator must be changed here in the same way.
const std::string Phases = "design, pre-build, build, post-build, operations, discovery, decommission";

// Takes the value as raw JSON, not as plain text: a caller adds its own quotes for a string and
// can also pass null, 5 or [] unquoted. Escapes such as \\n therefore reach the JSON reader still
// escaped and become control characters only there.
std::string Serialed(const std::string& aSerialJson)
{
    return Bom("\"serialNumber\": " + aSerialJson);
}

TEST(DocumentPass, NotAJsonObjectGivesOnlyTheRootFinding)
{
    const std::vector<std::string> root = {"error: <root> - document is not a valid JSON object"};
    // The depth limit is 512 and the root object counts as one level, so 512 arrays inside Bom
    // make 513 and fail. The rows with 100,000 levels and 10 MB of brackets make sure that the
    // depth is refused early, since a reader recursing once per level without a limit could run
    // out of stack. Blank lines around a good document are accepted, while a comment, a comma or a
    // second value is not.
    ExpectFindings({
        {"empty", "", root},
        {"blanks", " \t\r\n ", root},
        {"array", "[]", root},
        {"string", R"("x")", root},
        {"null", "null", root},
        {"second value", "{} {}", root},
        {"trailing garbage", Bom() + ",", root},
        {"comment", "// x\n" + Bom(), root},
        {"nested 513 levels", Bom(R"("x": )" + std::string(512, '[') + std::string(512, ']')), root},
        {"nested 100,000 levels", std::string(100'000, '[') + std::string(100'000, ']'), root},
        {"nested objects 100,000 levels",
         [] {
             // The innermost object gets a value and each opened object its closing brace, so the
             // text is well formed and depth is the one reason to refuse it.
             std::string text;
             for (int i = 0; i < 100'000; ++i)
                 text += R"({"a":)";
             return text + "1" + std::string(100'000, '}');
         }(),
         root},
        {"10 MB of opening brackets", std::string(10'000'000, '['), root},
        {"surrounded by blank lines", "\r\n\n" + Bom() + "\n\n", {}},
    });
}

TEST(DocumentPass, RootFields)
{
    const std::string version = "error: version - must be an integer >= 1";
    // A null or object bomFormat counts as missing rather than wrong, and specVersion only has to
    // be present, so even 0.1 passes. A version must be written as an integer from 1 to
    // 9223372036854775807: 1.0 and 1e2 fail although their values are whole, and -0 fails for
    // being below 1. Values beyond 64 bits or beyond any double must end in the ordinary version
    // finding, not in a failed read or a wrapped number.
    ExpectFindings({
        {"minimal", Bom(), {}},
        {"empty object",
         "{}",
         {"error: bomFormat - required field missing", "error: specVersion - required field missing"}},
        {"lower-case format",
         R"({"bomFormat": "cyclonedx", "specVersion": "1.7"})",
         {"error: bomFormat - must be \"CycloneDX\""}},
        {"format null", R"({"bomFormat": null, "specVersion": "1.7"})", {"error: bomFormat - required field missing"}},
        {"format object", R"({"bomFormat": {}, "specVersion": "1.7"})", {"error: bomFormat - required field missing"}},
        {"any specVersion value", R"({"bomFormat": "CycloneDX", "specVersion": 0.1})", {}},
        {"version 1", Bom(R"("version": 1)"), {}},
        {"version max", Bom(R"("version": 9223372036854775807)"), {}},
        {"version above max", Bom(R"("version": 9223372036854775808)"), {version}},
        {"version far below min", Bom(R"("version": -9223372036854775809)"), {version}},
        {"version 0", Bom(R"("version": 0)"), {version}},
        {"version -0", Bom(R"("version": -0)"), {version}},
        {"version -3", Bom(R"("version": -3)"), {version}},
        {"version 1.0", Bom(R"("version": 1.0)"), {version}},
        {"version 1e2", Bom(R"("version": 1e2)"), {version}},
        {"version string", Bom(R"("version": "1")"), {version}},
        {"version null", Bom(R"("version": null)"), {version}},
        {"version array", Bom(R"("version": [1])"), {version}},
        {"version beyond any double", Bom(R"("version": 1e400)"), {version}},
        {"version of 5000 digits", Bom(R"("version": )" + std::string(5000, '9')), {version}},
    });
}

TEST(DocumentPass, SerialNumber)
{
    std::string upper = Serial;
    // The prefix "urn:uuid:" fills indexes 0 to 8 and the digit 3 index 9, so index 10 is the
    // letter e. If Serial changes, this index must still hold a lower-case hex letter, or the row
    // no longer tests case alone.
    upper[10] = 'E';
    // One line break at the end is let through, be it LF, CR LF or U+2028, but two are not. The
    // value is compared as text: null becomes the empty text and 5 becomes "5", and both fail the
    // pattern, while an array has no text and is skipped. A lone surrogate already fails in the
    // reader, hence the root finding.
    ExpectFindings({
        {"valid", Serialed("\"" + Serial + "\""), {}},
        {"one final line feed", Serialed("\"" + Serial + "\\n\""), {}},
        {"one final CR LF", Serialed("\"" + Serial + "\\r\\n\""), {}},
        {"one final line separator", Serialed("\"" + Serial + "\\u2028\""), {}},
        {"two final line feeds", Serialed("\"" + Serial + "\\n\\n\""), {"error: serialNumber - " + SerialPattern}},
        {"upper-case digit", Serialed("\"" + upper + "\""), {"error: serialNumber - " + SerialPattern}},
        {"empty", Serialed(R"("")"), {"error: serialNumber - " + SerialPattern}},
        {"null is the empty text", Serialed("null"), {"error: serialNumber - " + SerialPattern}},
        {"number", Serialed("5"), {"error: serialNumber - " + SerialPattern}},
        {"array has no text", Serialed("[]"), {}},
        {"text before", Serialed("\"x" + Serial + "\""), {"error: serialNumber - " + SerialPattern}},
        {"lone low surrogate is no text",
         Serialed("\"" + Serial + "\\udc00\""),
         {"error: <root> - document is not a valid JSON object"}},
    });
}

TEST(DocumentPass, DuplicateBomRefsAreReportedOnceAtTheSecondCarrier)
{
    // Of three carriers of "r" only the second is reported; the first is the original and the
    // third adds nothing. These places start with a slash because the walk visits any member,
    // known or not, while the other checks write places such as components[1] without one. An
    // object's own ref is counted before those inside it, so the inner "q" is the duplicate. Refs
    // compare as case-sensitive text, which makes 1 equal to "1" but keeps "X" and "x" apart.
    ExpectFindings({
        {"three components",
         Bom(R"("components": [{"type": "library", "name": "a", "bom-ref": "r"},
                               {"type": "library", "name": "b", "bom-ref": "r"},
                               {"type": "library", "name": "c", "bom-ref": "r"}],
                "dependencies": [{"ref": "r"}])"),
         {"error: /components[1] - duplicate bom-ref \"r\""}},
        {"anywhere in the document, walk path form",
         Bom(R"("metadata": {"component": {"type": "library", "name": "m", "bom-ref": "m"}},
                "services": [{"x": {"bom-ref": "m"}}, {"bom-ref": "s"}, {"bom-ref": "s"}])"),
         {"error: /services[0]/x - duplicate bom-ref \"m\"", "error: /services[2] - duplicate bom-ref \"s\""}},
        {"own ref counted before inner ones",
         Bom(R"("a": {"bom-ref": "q", "b": {"bom-ref": "q"}})"),
         {"error: /a/b - duplicate bom-ref \"q\""}},
        {"on the root itself",
         Bom(R"("bom-ref": "z", "a": {"bom-ref": "z"})"),
         {"error: /a - duplicate bom-ref \"z\""}},
        {"repeated member names are walked",
         Bom(R"("a": {"bom-ref": "w"}, "a": {"bom-ref": "w"})"),
         {"error: /a - duplicate bom-ref \"w\""}},
        {"number refs and case",
         Bom(R"("a": [{"bom-ref": 1}, {"bom-ref": "1"}, {"bom-ref": "X"}, {"bom-ref": "x"}])"),
         {"error: /a[1] - duplicate bom-ref \"1\""}},
        {"empty and null refs are not counted",
         Bom(R"("a": [{"bom-ref": ""}, {"bom-ref": ""}, {"bom-ref": null}])"),
         {}},
    });
}

TEST(DocumentPass, Dependencies)
{
    // Declares exactly two refs, "a" in a component and "svc" in a service, so any other name used
    // in a row is unresolved.
    const auto deps = [](const std::string& aList) {
        return Bom(R"("components": [{"type": "library", "name": "a", "bom-ref": "a"}],
                      "services": [{"bom-ref": "svc"}], "dependencies": )" +
                   aList);
    };
    // Each dependsOn element is turned into text before the lookup: null is looked up as "null", 3
    // as "3" and an object as the empty text, and all of them are reported. An entry may name
    // itself or repeat a target without a finding. When ref is missing, empty or an object, the
    // entry stops there, which is why "nope" beside the empty ref goes unreported.
    ExpectFindings({
        {"resolved, services included", deps(R"([{"ref": "a", "dependsOn": ["svc"]}, {"ref": "svc"}])"), {}},
        {"unresolved",
         deps(R"([{"ref": "b", "dependsOn": ["a", "c", null, 3, {}]}])"),
         {"error: dependencies[0]/ref - \"b\" does not match any bom-ref in this document",
          "error: dependencies[0]/dependsOn[1] - \"c\" does not match any bom-ref in this document",
          "error: dependencies[0]/dependsOn[2] - \"null\" does not match any bom-ref in this document",
          "error: dependencies[0]/dependsOn[3] - \"3\" does not match any bom-ref in this document",
          "error: dependencies[0]/dependsOn[4] - \"\" does not match any bom-ref in this document"}},
        {"duplicate entry",
         deps(R"([{"ref": "a"}, {"ref": "a", "dependsOn": ["a", "a"]}])"),
         {"warning: dependencies[1]/ref - duplicate dependency entry for \"a\""}},
        {"duplicate unresolved entry, error before warning",
         deps(R"([{"ref": "x"}, {"ref": "x"}])"),
         {"error: dependencies[0]/ref - \"x\" does not match any bom-ref in this document",
          "error: dependencies[1]/ref - \"x\" does not match any bom-ref in this document",
          "warning: dependencies[1]/ref - duplicate dependency entry for \"x\""}},
        {"entry shapes",
         deps(R"([[], {}, {"ref": "", "dependsOn": ["nope"]}, {"ref": {}}])"),
         {"error: dependencies[0] - dependency must be an object",
          "error: dependencies[1] - dependency requires \"ref\"",
          "error: dependencies[2] - dependency requires \"ref\"",
          "error: dependencies[3] - dependency requires \"ref\""}},
        {"dependsOn not an array and provides are skipped",
         deps(R"([{"ref": "a", "dependsOn": "nope", "provides": ["nope"]}])"),
         {}},
        {"not an array", deps("{}"), {"error: dependencies - dependencies must be an array"}},
        {"null", deps("null"), {"error: dependencies - dependencies must be an array"}},
    });
}

TEST(DocumentPass, Metadata)
{
    const auto metadata = [](const std::string& aMetadata) { return Bom("\"metadata\": " + aMetadata); };
    // A lifecycle needs a non-empty phase or name, and a phase is checked against the list even
    // when a name is present, with case counting: "Build" fails beside a name. Wrong shapes are
    // treated unevenly on purpose of these rows: metadata and component must be objects, while
    // lifecycles or tools.components of another type are skipped silently. The last row lists its
    // members in reverse, which shows that the findings follow the validator's steps and not the
    // order in the text.
    ExpectFindings({
        {"array", metadata(R"([{"manufacture": 1}])"), {"error: metadata - must be an object"}},
        {"null", metadata("null"), {"error: metadata - must be an object"}},
        {"lifecycles",
         metadata(R"({"lifecycles": [{"phase": "build"}, {"name": "x"}, {"phase": "Build", "name": "x"}, {},
                                     {"phase": "", "name": null}, 1, {"phase": "nope"}]})"),
         {"error: metadata/lifecycles[2]/phase - \"Build\" not in [" + Phases + "]",
          "error: metadata/lifecycles[3] - lifecycle requires \"phase\" or \"name\"",
          "error: metadata/lifecycles[4] - lifecycle requires \"phase\" or \"name\"",
          "error: metadata/lifecycles[5] - lifecycle must be an object",
          "error: metadata/lifecycles[6]/phase - \"nope\" not in [" + Phases + "]"}},
        {"lifecycles not an array", metadata(R"({"lifecycles": {"phase": "nope"}})"), {}},
        {"legacy tools array, entries not examined",
         metadata(R"({"tools": [1, {"name": ""}]})"),
         {"warning: metadata/tools - legacy tools array is deprecated - use tools.components"}},
        {"tool components",
         metadata(R"({"tools": {"components": [{"type": "application", "name": "t"}, {"name": "u"}],
                                "services": [1]}})"),
         {"error: metadata/tools/components[1] - component requires \"type\""}},
        {"tools other shapes", metadata(R"({"tools": 1})"), {}},
        {"tool components not an array", metadata(R"({"tools": {"components": {}}})"), {}},
        {"manufacture, whatever its value",
         metadata(R"({"manufacture": null})"),
         {"warning: metadata/manufacture - deprecated since 1.6 - use \"manufacturer\""}},
        {"component", metadata(R"({"component": "x"})"), {"error: metadata/component - component must be an object"}},
        {"properties",
         metadata(R"({"properties": [{"name": ""}]})"),
         {"warning: metadata/properties[0]/name - property name is empty"}},
        {"order of the steps",
         metadata(R"({"properties": 1, "component": {}, "manufacture": {}, "tools": [], "lifecycles": [2]})"),
         {"error: metadata/lifecycles[0] - lifecycle must be an object",
          "warning: metadata/tools - legacy tools array is deprecated - use tools.components",
          "warning: metadata/manufacture - deprecated since 1.6 - use \"manufacturer\"",
          "error: metadata/component - component requires \"type\"",
          "error: metadata/component - component requires \"name\"",
          "error: metadata/properties - properties must be an array"}},
    });
}

TEST(DocumentPass, DeprecationsNameOnlyReplacementsTheDeclaredVersionHas)
{
    const std::string tools = "warning: metadata/tools - legacy tools array is deprecated - use tools.components";
    const std::string manufacture = "warning: metadata/manufacture - deprecated since 1.6 - use \"manufacturer\"";
    // Both deprecated members are present for each version, so the difference between rows comes
    // from the declared version alone.
    const auto document = [](const std::string& aVersion) {
        return BomOf(aVersion, R"("metadata": {"tools": [], "manufacture": {}})");
    };
    // A warning is held back while the declared version lacks the replacement: tools.components
    // counts from 1.5 and manufacturer from 1.6, so 1.4 gives nothing and 1.5 gives one warning.
    // An unknown or missing version gets both.
    ExpectFindings({
        {"1.2", document("1.2"), {}},
        {"1.3", document("1.3"), {}},
        {"1.4", document("1.4"), {}},
        {"1.5", document("1.5"), {tools}},
        {"1.6", document("1.6"), {tools, manufacture}},
        {"1.7", document("1.7"), {tools, manufacture}},
        {"a version not carried gets both", document("1.8"), {tools, manufacture}},
        {"no version gets both",
         R"({"bomFormat": "CycloneDX", "metadata": {"tools": [], "manufacture": {}}})",
         {"error: specVersion - required field missing", tools, manufacture}},
    });
}

TEST(DocumentPass, TopLevelComponentsMustBeAnArray)
{
    // Unlike tools.components, where a wrong type is skipped, the top-level list must be an array
    // once it is present, and null counts as present.
    ExpectFindings({
        {"object", Bom(R"("components": {})"), {"error: components - must be an array"}},
        {"null", Bom(R"("components": null)"), {"error: components - must be an array"}},
    });
}

TEST(DocumentPass, FindingsComeInTheOrderOfTheSteps)
{
    // The members stand in the reverse order of the checks. The duplicate search alone depends on
    // document order: components comes before metadata here, so the ref "d" is first seen in the
    // component list and the one in metadata is reported.
    ExpectFindings({
        {"every stage once",
         R"({"dependencies": [{"ref": "nowhere"}], "components": [{"type": "library", "name": "", "bom-ref": "d"}],
             "metadata": {"manufacture": 1, "component": {"type": "library", "name": "m", "bom-ref": "d"}},
             "serialNumber": "", "version": 0, "bomFormat": "x"})",
         {"error: bomFormat - must be \"CycloneDX\"", "error: specVersion - required field missing",
          "error: version - must be an integer >= 1", "error: serialNumber - " + SerialPattern,
          "error: /metadata/component - duplicate bom-ref \"d\"",
          "warning: metadata/manufacture - deprecated since 1.6 - use \"manufacturer\"",
          "warning: components[0]/name - component name is empty",
          "error: dependencies[0]/ref - \"nowhere\" does not match any bom-ref in this document"}},
    });
}

TEST(DocumentPass, ExactlySixFindingsAreWarnings)
{
    // One document triggers all six warnings, and comparing the complete list fixes their level,
    // their order and the absence of errors. The dependency entries must use the declared ref "a",
    // or unresolved errors would join the list.
    const std::vector<std::string> findings = RuleFindings(Bom(R"(
        "metadata": {"tools": [], "manufacture": {}},
        "components": [{"type": "library", "name": "", "purl": "x", "properties": [{"name": ""}], "bom-ref": "a"}],
        "dependencies": [{"ref": "a"}, {"ref": "a"}])"));
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "warning: metadata/tools - legacy tools array is deprecated - use tools.components",
                            "warning: metadata/manufacture - deprecated since 1.6 - use \"manufacturer\"",
                            "warning: components[0]/name - component name is empty",
                            "warning: components[0]/purl - purl should start with \"pkg:\"",
                            "warning: components[0]/properties[0]/name - property name is empty",
                            "warning: dependencies[1]/ref - duplicate dependency entry for \"a\"",
                        }));
}

TEST(DocumentPass, TheDeepestNestingTheReaderAcceptsIsWalked)
{
    // The root and each component level take two of the 512 levels (an array and an object).
    constexpr int levels = 255;
    std::string document = Bom(R"("components": )");
    // Drops the closing brace that Bom put after the unfinished member, so that the nested lists
    // can be appended as its value.
    document.pop_back();
    std::string path = "components[0]";
    // Opens 254 components that share the ref "r", while path grows from the second one on and
    // ends up naming the 254th.
    for (int i = 1; i < levels; ++i) {
        document += R"([{"type": "library", "bom-ref": "r", "name": "n", "components": )";
        if (i > 1)
            path += "/components[0]";
    }
    // The 255th component leaves out its name, so a finding for it proves that the checks got to
    // the bottom.
    document += R"([{"type": "library"}])";
    for (int i = 1; i < levels; ++i)
        document += "}]";
    document += "}";
    const auto findings = TCdxValidator::ValidateText(document);
    // The 254 equal refs give one finding, at the second carrier, and it comes first because the
    // duplicate search runs before the component checks.
    ASSERT_EQ(findings.size(), 2u) << findings.at(0);
    EXPECT_EQ(findings[0], "error: /components[0]/components[0] - duplicate bom-ref \"r\"");
    EXPECT_EQ(findings[1], "error: " + path + "/components[0] - component requires \"name\"");
}

TEST(DocumentPass, RepeatedValidationGivesTheSameFindings)
{
    const std::string document = WithComponent(R"({"type": "Library"})");
    const auto first = TCdxValidator::ValidateText(document);
    // Two empty lists would also be equal, so the document has to give findings for the comparison
    // to show that nothing carries over between calls.
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(TCdxValidator::ValidateText(document), first);
}

}  // namespace
}  // namespace Ledgerwick::Testing
