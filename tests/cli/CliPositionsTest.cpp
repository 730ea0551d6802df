// Where a finding is, in each of the tool's forms: the text line as it always was, the JSON detail's line,
// column and pointer, and the SARIF region, for faults at known places of small documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliRun.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TestRegistry.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::Element;
using Testing::RunTool;
using Testing::SplitLines;

// The result refers into the document aObject belongs to, so it must not be used after that
// document is gone. A missing name throws instead of giving back null: GoogleTest reports the
// exception as a failure of the running test, and its text names the member the report lacks.
const TJsonValue& Member(const TJsonValue& aObject, std::string_view aName)
{
    const TJsonValue* member = aObject.Find(aName);
    if (member == nullptr)
        throw std::out_of_range("no member " + std::string(aName));
    return *member;
}

// GoogleTest builds a new fixture for each test, so neither test works in the folder object the
// other one used.
class CliPositions : public ::testing::Test {
protected:
    Testing::TTempDir FDir;
    Testing::TTestRegistry FRegistry;
};

// Each case is written to disk once and validated three times, as text, JSON and SARIF, and the
// three answers are held against the same row of the table. A position that is right in one form
// and wrong in another thus fails. Only the first finding is compared, so a document may lead to
// further findings without failing its case.
TEST_F(CliPositions, EveryFormCarriesTheLineAndColumnWhereTheValueBeginsAndItsPointer)
{
    const struct {
        const char* Name;
        std::string Text;
        std::string Line;  // the text form's first finding line, as it always was
        const char* Rule;
        // A JSON pointer: an array index is a plain segment, and inside a name "~" becomes "~0"
        // and "/" becomes "~1". The name a/b~c is therefore a~1b~0c here, while the text line
        // keeps it as it was written. The empty pointer means the whole document.
        const char* Pointer;
        std::size_t LineNumber;
        std::size_t Column;
    } cases[] = {
        {"a nested member, in a file with CRLF line ends",
         "{\r\n  \"bomFormat\": \"CycloneDX\",\r\n  \"specVersion\": \"1.7\",\r\n  \"components\": [\r\n    {\r\n"
         "      \"type\": \"library\",\r\n      \"name\": \"a\",\r\n"
         "      \"licenses\": [{\"license\": {\"id\": \"Nope\"}}]\r\n    }\r\n  ]\r\n}\r\n",
         "error: components[0]/licenses[0]/license/id - \"Nope\" is not a valid SPDX license id",
         "unknown-spdx-license", "/components/0/licenses/0/license/id", 8, 39},
        {"a member after characters of two, three and four bytes",
         "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.7\", \"components\": [{\"name\": "
         "\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\", \"type\": \"bogus\"}]}",
         "error: components[0]/type - \"bogus\" not in [application, framework, library, container, platform, "
         "operating-system, device, device-driver, firmware, file, machine-learning-model, data, "
         "cryptographic-asset]",
         "not-in-vocabulary", "/components/0/type", 1, 89},
        {"a value with escapes", "{\"specVersion\": \"1.7\",\n \"bomFormat\": \"Cyclone\\u0044X \\\"\\\\\"}",
         "error: bomFormat - must be \"CycloneDX\"", "bom-format", "/bomFormat", 2, 15},
        {"an array item",
         "{\n  \"bomFormat\": \"CycloneDX\",\n  \"specVersion\": \"1.7\",\n  \"components\": [\n"
         "    {\"type\": \"library\", \"name\": \"a\"},\n    42\n  ]\n}\n",
         "error: components[1] - component must be an object", "not-an-object", "/components/1", 6, 5},
        {"a member missing from an object: where the object begins",
         "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.7\",\n  \"components\": [\n  {\"type\": \"library\"}]}",
         "error: components[0] - component requires \"name\"", "required-member", "/components/0", 3, 3},
        {"a member missing from the root", "\n\n  {\"specVersion\": \"1.7\"}",
         "error: bomFormat - required field missing", "required-member", "/bomFormat", 3, 3},
        {"names that a pointer escapes",
         "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.7\",\n\"a/b~c\": [{\"bom-ref\": \"r\"},\n"
         "           {\"bom-ref\": \"r\"}]}",
         "error: /a/b~c[1] - duplicate bom-ref \"r\"", "duplicate-bom-ref", "/a~1b~0c/1", 3, 12},
        {"the schema: a value of the wrong type in a component",
         "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.7\",\n  \"components\": [\n"
         "    {\"type\": \"library\", \"name\": \"a\", \"version\": 5}]}",
         "error: components[0]/version - expected a string, found a number", "schema-type", "/components/0/version", 3,
         49},
        {"the schema: a member of the root it does not know, whose name a pointer escapes",
         "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.7\",\n  \"a/b~c\": true}",
         "error: a/b~c - unknown member \"a/b~c\"", "schema-additional-properties", "/a~1b~0c", 2, 12},
        {"the schema: a member missing from a nested object: where the object begins",
         "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.7\",\n  \"services\": [{\"name\": \"s\",\n"
         "    \"data\": [{\"classification\": \"x\"}]}]}",
         "error: services[0]/data[0]/flow - required member missing", "schema-required", "/services/0/data/0/flow", 3,
         14},
        {"the schema: a version it does not know", "{\"bomFormat\": \"CycloneDX\",\n \"specVersion\": \"9.9\"}",
         "error: specVersion - unknown specVersion \"9.9\"; the known versions are 1.2, 1.3, 1.4, 1.5, 1.6, 1.7",
         "schema-version", "/specVersion", 2, 17},
        {"a document cut short: where reading stopped", "{\n  \"bomFormat\": \"CycloneDX\",\n  \"specVersion\": \"1.",
         "error: <root> - document is not a valid JSON object", "not-a-json-object", "", 3, 21},
        {"a document that is no object: where its value begins", "\n  [1]",
         "error: <root> - document is not a valid JSON object", "not-a-json-object", "", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = FDir.Write("case.cdx.json", c.Text);

        const auto text = RunTool({"validate", file});
        const auto lines = SplitLines(text.Out);
        // The log starts with a headline for the file and ends with a summary, so one finding
        // makes at least three lines. Without this check lines[1] could be read beyond the end.
        ASSERT_GE(lines.size(), 3u) << text.Out;
        EXPECT_EQ(lines[1], "[Error] " + file + ":     " + c.Line);

        const auto json = RunTool({"validate", "--format", "json", file});
        const auto report = ParseJson(json.Out);
        ASSERT_TRUE(report) << json.Out;
        const TJsonValue& fileReport = Element(Member(report->Root(), "files"), 0);
        // The same index in "findings" and "details" means the same finding: the first has it as
        // one line, the second in parts.
        EXPECT_EQ(Element(Member(fileReport, "findings"), 0).Text(), c.Line);
        const TJsonValue& detail = Element(Member(fileReport, "details"), 0);
        EXPECT_EQ(Member(detail, "level").Text(), "error");
        EXPECT_EQ(Member(detail, "rule").Text(), c.Rule);
        // The parts must join up to the text line exactly. For the empty root these are
        // "bomFormat" and "required field missing", with "error: " before and " - " between them.
        EXPECT_EQ("error: " + std::string(Member(detail, "place").Text()) + " - " +
                      std::string(Member(detail, "message").Text()),
                  c.Line);
        EXPECT_EQ(Member(detail, "pointer").Text(), c.Pointer);
        // The value is compared as text, so the expected number is turned into text first.
        EXPECT_EQ(Member(detail, "line").Text(), std::to_string(c.LineNumber));
        EXPECT_EQ(Member(detail, "column").Text(), std::to_string(c.Column));

        const auto sarif = RunTool({"validate", "--format", "sarif", file});
        const auto log = ParseJson(sarif.Out);
        ASSERT_TRUE(log) << sarif.Out;
        const TJsonValue& run = Element(Member(log->Root(), "runs"), 0);
        // A reader of the log counts columns in the unit declared here, so it has to agree with
        // the numbers in the regions. The case with characters of two, three and four bytes tells
        // the units apart: "bogus" begins at column 89 in code points, but at 90 in UTF-16 units
        // and at 95 in bytes.
        EXPECT_EQ(Member(run, "columnKind").Text(), "unicodeCodePoints");
        const TJsonValue& result = Element(Member(run, "results"), 0);
        EXPECT_EQ(Member(result, "ruleId").Text(), c.Rule);
        const TJsonValue& region =
            Member(Member(Element(Member(result, "locations"), 0), "physicalLocation"), "region");
        EXPECT_EQ(Member(region, "startLine").Text(), std::to_string(c.LineNumber));
        EXPECT_EQ(Member(region, "startColumn").Text(), std::to_string(c.Column));
    }
}

TEST_F(CliPositions, FindingsAboutTheFileAsAWholeStandAtItsStart)
{
    const std::string missing = FDir / "missing.cdx.json";
    const auto json = RunTool({"validate", "--format", "json", missing});
    const auto report = ParseJson(json.Out);
    ASSERT_TRUE(report) << json.Out;
    const TJsonValue& detail = Element(Member(Element(Member(report->Root(), "files"), 0), "details"), 0);
    EXPECT_EQ(Member(detail, "rule").Text(), "file-unreadable");
    EXPECT_EQ(Member(detail, "place").Text(), "<file>");
    EXPECT_EQ(Member(detail, "pointer").Text(), "");
    EXPECT_EQ(Member(detail, "line").Text(), "1");
    EXPECT_EQ(Member(detail, "column").Text(), "1");
}

}  // namespace
}  // namespace Ledgerwick
