/*
 * Tests the schema pass as part of whole validation, with the real schemas and
 * TCdxValidator::ValidateText. It first checks that the carried schema files equal those in the
 * resource directory and compile, then how schema findings combine with those of the rule pass.
 * Rule findings come first; schema findings follow, except at or below a place where the rule pass
 * has already reported an error. Most tests compare the complete list of lines, so a change of
 * wording or order in either pass shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/TempDir.h"
#include "tests/validation/ValidationCases.h"
#include "validation/SchemaLibrary.h"
#include "validation/SchemaStore.h"
#include "json/JsonReader.h"

namespace Ledgerwick::Testing {
namespace {

// The tail shared by both specVersion messages. It spells out the versions, so it has to change
// together with the range from FirstKnownMinor to LastKnownMinor.
const std::string Known = "; the known versions are 1.2, 1.3, 1.4, 1.5, 1.6, 1.7";

// Each name is used twice, to find the resource through SchemaFileResource and to open the file of
// that name in the resource directory, so the two have to agree.
const char* const CarriedFiles[] = {
    "bom-1.2.schema.json", "bom-1.3.schema.json",  "bom-1.4.schema.json",
    "bom-1.5.schema.json", "bom-1.6.schema.json",  "bom-1.7.schema.json",
    "spdx.schema.json",    "jsf-0.82.schema.json", "cryptography-defs.schema.json",
};

// Every text under a key "pattern" of a parsed schema.
void CollectPatterns(const TJsonValue& aValue, std::vector<std::string>& aPatterns)
{
    // Members and elements are both walked for every value, whatever its kind; the recursion ends
    // at values that have neither.
    for (const TJsonMember& member : aValue.Members()) {
        // The type is checked because a schema can also describe a member that is called
        // "pattern". Its value is then an object, which is not taken as a pattern but still
        // searched.
        if (member.Name() == "pattern" && member.Value().IsString())
            aPatterns.emplace_back(member.Value().Text());
        CollectPatterns(member.Value(), aPatterns);
    }
    for (const TJsonValue& element : aValue.Elements())
        CollectPatterns(element, aPatterns);
}

TEST(SchemaPass, TheCarriedFilesAreThePublishedOnesAndEveryPatternCompiles)
{
    for (const char* name : CarriedFiles) {
        SCOPED_TRACE(name);
        const std::string text = LoadResourceText(SchemaFileResource(name));
        // Compared as whole texts, so even a difference in line ends or white space fails.
        EXPECT_EQ(text, ReadAll(std::string(LEDGERWICK_RESOURCE_DIR) + "/" + name));
        const auto schema = ParseJson(text);
        ASSERT_TRUE(schema);
        std::vector<std::string> patterns;
        CollectPatterns(schema->Root(), patterns);
        // Compiled in the schema dialect, since a pattern may be valid in one dialect and not in
        // the other. CompileError() is empty for a pattern that compiled, which reports a failure
        // without a throw.
        for (const std::string& pattern : patterns)
            EXPECT_EQ(TPattern(pattern, TPatternDialect::pdSchema).CompileError(), "") << pattern;
    }
    // Goes through the library shared by the process, so references between the carried files have
    // to resolve as well.
    for (int minor = FirstKnownMinor; minor <= LastKnownMinor; ++minor)
        EXPECT_NO_THROW(ProcessSchemas().Library().VersionSchema(minor)) << "1." << minor;
}

TEST(SchemaPass, ASpecVersionThatIsNoneOfTheCarriedGivesOneFinding)
{
    // aVersion is pasted in as raw JSON, which lets a case pass a number, null or a quoted string.
    // The unknown member "colour" is there as a probe: no finding about it may appear, as there is
    // no schema to judge it by.
    const auto withVersion = [](const std::string& aVersion) {
        return R"({"bomFormat": "CycloneDX", "specVersion": )" + aVersion + R"(, "colour": 1})";
    };
    // A wrong version is told by the schema pass, with the known versions listed. A missing, empty
    // or null one is already an error of the rule pass, and the schema pass must not add a second
    // line.
    const std::vector<TValidationCase> cases = {
        {"a number", withVersion("1.7"), {"error: specVersion - specVersion must be a string" + Known}},
        {"not a version", withVersion(R"("2.0")"), {"error: specVersion - unknown specVersion \"2.0\"" + Known}},
        {"with a blank", withVersion(R"("1.7 ")"), {"error: specVersion - unknown specVersion \"1.7 \"" + Known}},
        {"1.1, whose schema is not carried",
         withVersion(R"("1.1")"),
         {"error: specVersion - unknown specVersion \"1.1\"" + Known}},
        {"missing: the rule pass has told it",
         R"({"bomFormat": "CycloneDX"})",
         {"error: specVersion - required field missing"}},
        {"empty: likewise", withVersion(R"("")"), {"error: specVersion - required field missing"}},
        {"null: likewise", withVersion("null"), {"error: specVersion - required field missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCdxValidator::ValidateText(c.Document), c.Findings);
    }
}

// A document of the version that its schema accepts, with the two warnings the rule pass gives it.
std::string AcceptedDocument(int aMinor)
{
    const std::string version = "1." + std::to_string(aMinor);
    // From 1.5 on, tools are given here as an object with components; earlier versions get the
    // plain list of tools.
    const std::string tools = aMinor >= 5 ? R"({"components": [{"type": "application", "name": "t"}]})"
                                          : R"([{"vendor": "v", "name": "t", "version": "1"}])";
    // The empty name and the purl without "pkg:" are deliberate: both satisfy the schema and draw
    // a warning from the rule pass, so the expected list is not empty and would reveal a lost rule
    // finding.
    return BomOf(version, R"(
        "serialNumber": "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79", "version": 1,
        "metadata": {"timestamp": "2024-05-01T12:00:00Z", "tools": )" +
                              tools + R"(,
                     "component": {"type": "application", "name": "app", "version": "1", "bom-ref": "app"}},
        "components": [{"type": "library", "name": "", "version": "2", "bom-ref": "lib", "purl": "generic/lib",
                        "hashes": [{"alg": "SHA-256",
                                    "content": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}],
                        "licenses": [{"license": {"id": "MIT"}}],
                        "externalReferences": [{"type": "website", "url": "https://example.org/lib"}]}],
        "dependencies": [{"ref": "app", "dependsOn": ["lib"]}, {"ref": "lib"}])");
}

TEST(SchemaPass, DocumentsTheirSchemaAcceptsGiveTheRulePassOutputAlone)
{
    for (int minor = FirstKnownMinor; minor <= LastKnownMinor; ++minor) {
        SCOPED_TRACE(minor);
        const std::string document = AcceptedDocument(minor);
        const std::vector<std::string> expected = {"warning: components[0]/name - component name is empty",
                                                   "warning: components[0]/purl - purl should start with \"pkg:\""};
        EXPECT_EQ(TCdxValidator::ValidateText(document), expected);
        // The rule pass run alone must give the same list, which proves that the schema pass added
        // nothing and removed nothing.
        EXPECT_EQ(RuleFindings(document), expected);
    }
    const std::string mixed = R"({"type": "library", "name": "x", "licenses": [{"license": {"id": "MIT"}},
                                                                           {"expression": "MIT"}]})";
    EXPECT_EQ(TCdxValidator::ValidateText(WithComponent(mixed)), std::vector<std::string>{})
        << "1.7 allows a licence list that mixes both forms";
    EXPECT_EQ(TCdxValidator::ValidateText(BomOf("1.3", R"("version": 1, "metadata": {"tools": [{"name": "t"}]})")),
              std::vector<std::string>{})
        << "1.3 has no other form of tools";
}

TEST(SchemaPass, FindingsFollowTheRulePassAndAreLeftOutWhereItHasReported)
{
    // An error of the rule pass hides schema findings at its place and below it: the error at
    // components[0] covers the missing type and name. Places above stay open, so "components -
    // item [1] repeats item [0]" is still told, and a warning hides nothing. The bom-ref error has
    // a leading slash, /components[1], and must cover components[1]/colour all the same. The
    // serial number with a final line feed passes the rule's `$` but not the schema's, which is
    // the very end of the text.
    const std::vector<TValidationCase> cases = {
        {"the same place",
         WithComponent(R"({"type": "Library", "name": "x"})"),
         {"error: components[0]/type - \"Library\" not in [application, framework, library, container, platform, "
          "operating-system, device, device-driver, firmware, file, machine-learning-model, data, "
          "cryptographic-asset]"}},
        {"below the place",
         WithComponent("{}"),
         {"error: components[0] - component requires \"type\"", "error: components[0] - component requires \"name\""}},
        {"below a bom-ref finding",
         Bom(R"("components": [{"type": "library", "name": "a", "bom-ref": "r"},
                               {"type": "library", "name": "b", "bom-ref": "r", "colour": 1}])"),
         {"error: /components[1] - duplicate bom-ref \"r\""}},
        {"elsewhere, after the rule pass's",
         Bom(R"("colour": 1, "components": [{"type": "Library", "name": 5}])"),
         {"error: components[0]/type - \"Library\" not in [application, framework, library, container, platform, "
          "operating-system, device, device-driver, firmware, file, machine-learning-model, data, "
          "cryptographic-asset]",
          "error: colour - unknown member \"colour\"",
          "error: components[0]/name - expected a string, found a number"}},
        {"above the place",
         Bom(R"("components": [{"type": "library", "name": ""}, {"type": "library", "name": ""}])"),
         {"warning: components[0]/name - component name is empty",
          "warning: components[1]/name - component name is empty", "error: components - item [1] repeats item [0]"}},
        {"a serial number that ends in a line feed, which the rule's pattern lets pass",
         Bom(R"("serialNumber": "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79\n")"),
         {"error: serialNumber - does not match pattern "
          "^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"}},
        {"a timestamp",
         Bom(R"("metadata": {"timestamp": "yesterday"})"),
         {"error: metadata/timestamp - not a date-time: \"yesterday\""}},
        {"at the place of a warning, which hides no error",
         WithComponent(R"({"type": "library", "name": null})"),
         {"warning: components[0]/name - component name is empty",
          "error: components[0]/name - expected a string, found null"}},
        {"below the place of a warning",
         Bom(R"("metadata": {"manufacture": {"name": "m", "url": [null]}})"),
         {"warning: metadata/manufacture - deprecated since 1.6 - use \"manufacturer\"",
          "error: metadata/manufacture/url[0] - expected a string, found null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCdxValidator::ValidateText(c.Document), c.Findings);
    }
}

TEST(SchemaPass, EachVersionHasItsOwnSchema)
{
    // Unknown members are refused from 1.4 on; 1.2 and 1.3 let them be.
    for (int minor = FirstKnownMinor; minor <= LastKnownMinor; ++minor) {
        SCOPED_TRACE(minor);
        // "version" is supplied so that "colour" is the only possible cause of a finding; the last
        // check shows that 1.3 reports a document without it.
        const auto findings =
            TCdxValidator::ValidateText(BomOf("1." + std::to_string(minor), R"("version": 1, "colour": 1)"));
        EXPECT_EQ(findings, minor >= 4 ? std::vector<std::string>{"error: colour - unknown member \"colour\""}
                                       : std::vector<std::string>{});
    }
    EXPECT_EQ(TCdxValidator::ValidateText(BomOf("1.3")),
              std::vector<std::string>{"error: version - required member missing"});
}

}  // namespace
}  // namespace Ledgerwick::Testing
