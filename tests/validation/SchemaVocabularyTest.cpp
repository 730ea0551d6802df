/*
 * Checks the helpers that read vocabulary out of a JSON schema: lookup of a string or array by
 * dotted path, the shortened list text for messages and the membership test. Small documents
 * written in the tests cover the rules and edge cases. The schemas from EnsureSchemas then show
 * that the paths lead to the expected lists and patterns in the carried files.
 */
#include <gtest/gtest.h>

#include "validation/SchemaStore.h"
#include "validation/SchemaVocabulary.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

// Text that does not parse is recorded as a failure and gives an empty document, so the test can
// run on. Keep the returned document while using pointers found in it.
TJsonDocument Parse(const std::string& aText)
{
    std::optional<TJsonDocument> document = ParseJson(aText);
    EXPECT_TRUE(document) << aText;
    return document ? std::move(*document) : TJsonDocument();
}

TEST(SchemaVocabulary, DottedPathLookup)
{
    // The key "b" stands twice in "a" and the first one wins: "a.b[0].c" finds "x", while "a.b.c"
    // finds nothing because that "b" is an array.
    const auto schema = Parse(R"({"a": {"b": [{"c": "x"}, {"c": [1, 2]}], "b": "second", "n": 1.50, "t": true,
                                  "z": null, "o": {}}, "a.b": 1})");
    struct {
        const char* Path;
        // Empty for whatever has no single text: a missing key, a bad or too large index, null, an
        // object or an array. Numbers keep their written form, so 1.50 does not become 1.5.
        const char* Text;
        bool IsArray;
    } const cases[] = {
        {"a.b[0].c", "x", false}, {"a.b[1].c", "", true},   {"a.b[2].c", "", false},     {"a.b[x].c", "", false},
        {"a.b[0", "", false},     {"a.n", "1.50", false},   {"a.t", "true", false},      {"a.z", "", false},
        {"a.o", "", false},       {"a.missing", "", false}, {"A.b", "", false},          {"a.n.x", "", false},
        {"a.b.c", "", false},     {"a.o[0]", "", false},    {"a.b[1].c[1]", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(FindSchemaString(&schema.Root(), c.Path), c.Text);
        EXPECT_EQ(FindSchemaArray(&schema.Root(), c.Path) != nullptr, c.IsArray);
    }
    EXPECT_EQ(FindSchemaArray(nullptr, "a"), nullptr);
    EXPECT_EQ(FindSchemaString(nullptr, "a"), "");
}

TEST(SchemaVocabulary, ListTextShowsThirteenEntriesAtMost)
{
    const auto lists = Parse(R"({"empty": [], "one": ["a"], "mixed": ["a", 1.0, true, null],
        "twelve": ["1","2","3","4","5","6","7","8","9","10","11","12"],
        "thirteen": ["1","2","3","4","5","6","7","8","9","10","11","12","13"],
        "fourteen": ["1","2","3","4","5","6","7","8","9","10","11","12","13","14"]})");
    // Find is dereferenced unchecked, so aName must be a key of lists.
    const auto text = [&](const char* aName) { return EnumText(*lists.Root().Find(aName)); };
    EXPECT_EQ(text("empty"), "");
    EXPECT_EQ(text("one"), "a");
    EXPECT_EQ(text("mixed"), "a, 1.0, true, null");
    EXPECT_EQ(text("twelve"), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");
    EXPECT_EQ(text("thirteen"), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13");
    // The dots replace the fourteenth entry; a list of exactly thirteen, as above, is shown whole.
    EXPECT_EQ(text("fourteen"), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, ...");
}

TEST(SchemaVocabulary, MembershipIsExactAndCaseSensitive)
{
    const TSchemaView schemas = EnsureSchemas();
    const TJsonValue* hashAlgs = FindSchemaArray(schemas.BomSchema, "definitions.hash-alg.enum");
    // Both pointers are dereferenced below, so the test must stop here when one is null.
    ASSERT_NE(hashAlgs, nullptr);
    ASSERT_NE(schemas.SpdxIds, nullptr);
    EXPECT_TRUE(EnumContains(*hashAlgs, "SHA-256"));
    // This entry lies beyond the thirteen that the list text shows, so membership must look at the
    // whole list.
    EXPECT_TRUE(EnumContains(*hashAlgs, "Streebog-512"));
    EXPECT_FALSE(EnumContains(*hashAlgs, "sha-256"));
    EXPECT_FALSE(EnumContains(*hashAlgs, "SHA-256 "));
    EXPECT_FALSE(EnumContains(*hashAlgs, ""));
    EXPECT_TRUE(EnumContains(*schemas.SpdxIds, "MIT"));
    EXPECT_FALSE(EnumContains(*schemas.SpdxIds, "mit"));
    EXPECT_EQ(schemas.SpdxIds->Elements().size(), 811u);
    EXPECT_EQ(FindSchemaString(schemas.BomSchema, "properties.serialNumber.pattern"),
              "^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    EXPECT_EQ(FindSchemaString(schemas.BomSchema, "definitions.hash-content.pattern"),
              "^([a-fA-F0-9]{32}|[a-fA-F0-9]{40}|[a-fA-F0-9]{64}|[a-fA-F0-9]{96}|[a-fA-F0-9]{128})$");

    // The temporary document lives until the end of the full expression, long enough for the call.
    EXPECT_FALSE(EnumContains(Parse("[]").Root(), ""));
}

TEST(SchemaVocabulary, ListTextsOfTheCarriedSchema)
{
    const TJsonValue* schema = EnsureSchemas().BomSchema;
    const auto text = [&](const char* aPath) {
        const TJsonValue* list = FindSchemaArray(schema, aPath);
        return list != nullptr ? EnumText(*list) : "<none>";
    };
    // Exactly thirteen types, so the text is complete and ends without dots.
    EXPECT_EQ(text("definitions.component.properties.type.enum"),
              "application, framework, library, container, platform, operating-system, device, device-driver, "
              "firmware, file, machine-learning-model, data, cryptographic-asset");
    EXPECT_EQ(text("definitions.hash-alg.enum"),
              "MD5, SHA-1, SHA-256, SHA-384, SHA-512, SHA3-256, SHA3-384, SHA3-512, BLAKE2b-256, BLAKE2b-384, "
              "BLAKE2b-512, BLAKE3, Streebog-256, ...");
    EXPECT_EQ(text("definitions.externalReference.properties.type.enum"),
              "vcs, issue-tracker, website, advisories, bom, mailing-list, social, chat, documentation, support, "
              "source-distribution, distribution, distribution-intake, ...");
    // An index inside the path picks one alternative of oneOf, here the first, whose phase holds
    // the enum.
    EXPECT_EQ(text("definitions.metadata.properties.lifecycles.items.oneOf[0].properties.phase.enum"),
              "design, pre-build, build, post-build, operations, discovery, decommission");
    EXPECT_EQ(text("definitions.licenseAcknowledgementEnumeration.enum"), "declared, concluded");
}

}  // namespace
}  // namespace Ledgerwick
