/*
 * Checks what HandAddedMembers reports for SBOM texts that hold more than the writer puts there.
 * The main test builds the golden SBOM in memory, inserts one piece of JSON per case as text,
 * parses the result and compares places, count and summary. The other tests cover values of a
 * different kind than the writer's, and input for which nothing may be reported. They all go
 * through one helper that parses a text and hands over its root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sbom/HandAddedMembers.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "tests/fixtures/TempDir.h"
#include "tests/sbom/SampleLibraries.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

THandAddedMembers Of(const std::string& aText)
{
    // A text that fails to parse is recorded as a test failure here. Without that, the empty
    // result below would satisfy the cases that expect a count of 0.
    const std::optional<TJsonDocument> document = ParseJson(aText);
    EXPECT_TRUE(document) << aText;
    return document ? HandAddedMembers(document->Root()) : THandAddedMembers{};
}

TEST(HandAddedMembers, WhatTheWriterNeverWritesIsNamedByItsPlace)
{
    // Has to outlive lib, which refers to an entry in this object's catalog.
    Testing::TSampleInstallation installation;
    const TRadLib& lib = installation.AddGoldenLibrary();
    // The anchors below contain the line breaks and indentation of this text, so a change in its
    // layout makes them miss.
    const std::string written = FormatJson(BuildSbomDocument({"37.0", "37.0.1.2", "(c)"}, lib).Root(), 2);
    const std::string longName(300, 'x');
    std::string manyMembers;
    // Each member ends in a comma, so the run can stand directly before the first key of the
    // document.
    for (int i = 0; i < 12; ++i)
        manyMembers += "\"extra" + std::to_string(i) + "\": 1, ";
    struct TCase {
        const char* What;
        std::string Anchor;
        std::string Inserted;
        // Holds at most ten places, while Count goes on: twelve extra members give ten places, a
        // count of 12 and a text ending in "and 2 more".
        std::vector<std::string> Places;
        std::size_t Count;
        std::string Text;
    };
    // Insertions end in a comma because something of the writer's follows them. The four blanks
    // before "{" in the anchor for a dependency's component keep it from matching the tools'
    // components, which are indented deeper.
    const TCase cases[] = {
        {"nothing added", "", "", {}, 0, ""},
        {"a member of the document",
         "{\r\n  \"bomFormat\"",
         "\"annotations\": [{\"text\": \"checked\"}],",
         {"annotations"},
         1,
         "annotations"},
        {"a member of a dependency's component",
         "\"components\": [\r\n    {\r\n",
         "\"hashes\": [],",
         {"components[0]/hashes"},
         1,
         "components[0]/hashes"},
        {"a property of a name the writer does not give",
         "\"properties\": [\r\n",
         "{\"name\": \"corp:owner\", \"value\": \"me\"},",
         {"metadata/properties[0]"},
         1,
         "metadata/properties[0]"},
        {"an external reference of another type",
         "\"externalReferences\": [\r\n",
         "{\"type\": \"vcs\", \"url\": \"https://example.org\"},",
         {"metadata/component/externalReferences[0]"},
         1,
         "metadata/component/externalReferences[0]"},
        {"a tool of another publisher",
         "\"tools\": {\r\n      \"components\": [\r\n",
         "{\"type\": \"application\", \"name\": \"scanner\", \"publisher\": \"Other\"},",
         {"metadata/tools/components[0]"},
         1,
         "metadata/tools/components[0]"},
        {"a member below which nothing more is counted",
         "\"component\": {\r\n",
         "\"pedigree\": {\"notes\": \"x\", \"patches\": []},",
         {"metadata/component/pedigree"},
         1,
         "metadata/component/pedigree"},
        {"a long name, cut",
         "{\r\n  \"bomFormat\"",
         "\"" + longName + "\": 1,",
         {std::string(256, 'x') + "\xE2\x80\xA6"},
         1,
         std::string(256, 'x') + "\xE2\x80\xA6"},
        {"more than are listed",
         "{\r\n  \"bomFormat\"",
         manyMembers,
         {"extra0", "extra1", "extra2", "extra3", "extra4", "extra5", "extra6", "extra7", "extra8", "extra9"},
         12,
         "extra0, extra1, extra2, extra3, extra4, extra5, extra6, extra7, extra8, extra9 and 2 more"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::string text = written;
        if (!c.Anchor.empty()) {
            // Takes the first match, so an anchor that occurs several times stands for its
            // earliest place in the document.
            const std::size_t at = text.find(c.Anchor);
            ASSERT_NE(at, std::string::npos) << c.Anchor;
            // An anchor that opens a container takes the insertion after itself; "{" + the first key before
            // that key.
            const std::size_t after = c.Anchor.back() == '\n' ? at + c.Anchor.size() : at + 1;
            // The "bomFormat" anchor ends in a quote, so its insertion goes right after "{", ahead
            // of the line break.
            text.insert(after, c.Inserted);
        }
        const THandAddedMembers found = Of(text);
        EXPECT_EQ(found.Places, c.Places);
        EXPECT_EQ(found.Count, c.Count);
        EXPECT_EQ(HandAddedText(found), c.Text);
    }
}

TEST(HandAddedMembers, AContainerOfAnotherKindThanTheWritersGoesWhole)
{
    // The tools as an array, the form before CycloneDX 1.5, where the writer writes an object.
    const std::string text = R"({"bomFormat": "CycloneDX", "metadata": {"tools": [{"vendor": "x", "name": "y"}],
        "component": {"name": ["a"], "version": "1"}}})";
    // The tools array counts once at its own place, without a descent to vendor and name, and the
    // name array counts once too, which makes 2.
    const THandAddedMembers found = Of(text);
    EXPECT_EQ(found.Places, (std::vector<std::string>{"metadata/tools", "metadata/component/name"}));
    EXPECT_EQ(found.Count, 2u);
    EXPECT_EQ(Of(R"({"version": "1", "metadata": {"tools": "none"}})").Count, 0u)
        << "a text where the writer writes a number or an object holds no member of its own";
}

TEST(HandAddedMembers, NoneInWhatTheWriterWritesOrInADocumentThatIsNoObject)
{
    Testing::TSampleInstallation installation;
    for (const auto& sbom : installation.WriteEveryShape())
        EXPECT_EQ(Of(Testing::ReadAll(sbom.Path)).Count, 0u) << sbom.Shape;
    // These are valid JSON whose root is no object, so they must parse and still yield nothing.
    for (const char* text : {"[]", "1", "\"CycloneDX\"", "null"})
        EXPECT_EQ(Of(text).Count, 0u) << text;
}

}  // namespace
}  // namespace Ledgerwick
