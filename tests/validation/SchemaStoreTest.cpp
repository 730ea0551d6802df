/*
 * Drives a schema store through a fake resource loader and checks what the validator reports when
 * schema texts are missing, malformed, supplied late or asked for by several threads. A typical
 * case fills TFakeResources, hands its Loader() to a TSchemaStore and validates a small document
 * against that store: the findings show which vocabulary was in force, the counter how often a
 * text was loaded. A store remembers what it has loaded, so the order of the runs on one store is
 * part of what is checked. Two cases do without the fake, one comparing the carried resources with
 * files on disk, the other validating without naming a store.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "platform/Exceptions.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TextEdit.h"
#include "tests/validation/ValidationCases.h"
#include "validation/SchemaStore.h"
#include "validation/ValidationEntry.h"

namespace Ledgerwick::Testing {
namespace {

const std::string MitOnly =
    WithComponent(R"({"type": "library", "name": "x", "licenses": [{"license": {"id": "mit"}}]})");
const std::string MitFinding = "error: components[0]/licenses[0]/license/id - \"mit\" is not a valid SPDX license id";

// The vocabulary these cases are about is the rule pass's; the schema pass reads files these stores lack.
std::vector<std::string> RuleFindingsWith(TSchemaStore& aStore, const std::string& aDocument)
{
    return ValidateTextWith(aStore, aDocument, TValidationScope::vsRulesOnly).Lines();
}

// Reads the schema from the resource directory and not through LoadResourceText, which gives the
// byte comparison a second, independent source.
std::string ResourceFile(const std::string& aName)
{
    return ReadAll(std::string(LEDGERWICK_RESOURCE_DIR) + "/" + aName);
}

using Testing::Replaced;

// Schema texts by resource name; a name that is not there fails as a missing resource does, and each load is
// counted.
class TFakeResources {
public:
    explicit TFakeResources(std::map<std::string, std::string> aTexts) : FTexts(std::move(aTexts)) {}

    // The loader holds a pointer to this object, so the fake must outlive the store that uses it;
    // the cases declare it before the store for that reason.
    TSchemaStore::TTextLoader Loader()
    {
        return [this](const std::string& aName) {
            // Counted before the lookup, so a load that fails counts as well.
            ++Loads;
            if (Delay.count() > 0)
                std::this_thread::sleep_for(Delay);
            // find leaves the map as it is; operator[] would add an empty text and turn a missing
            // resource into a malformed one.
            const auto found = FTexts.find(aName);
            if (found == FTexts.end())
                throw EResourceNotFound("no " + aName);
            return found->second;
        };
    }
    // Takes no lock against a running Loader(), so it must be called while no validation uses the
    // store.
    void Set(const std::string& aName, std::string aText) { FTexts[aName] = std::move(aText); }

    // Atomic because threads sharing a store may reach the loader from any of them.
    std::atomic<int> Loads = 0;
    std::chrono::milliseconds Delay{0};

private:
    std::map<std::string, std::string> FTexts;
};

TEST(SchemaStore, ResourcesAreTheCarriedFilesByteForByte)
{
    EXPECT_EQ(LoadResourceText(BomSchemaResource), ResourceFile("bom-1.7.schema.json"));
    EXPECT_EQ(LoadResourceText(SpdxSchemaResource), ResourceFile("spdx.schema.json"));
    try {
        LoadResourceText("CDX_SCHEMA_NONE");
        // Reached only when the call returns. ADD_FAILURE records the failure without throwing, so
        // the handler below cannot hide it.
        ADD_FAILURE() << "no failure";
    } catch (const EResourceNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource not found: \"CDX_SCHEMA_NONE\"");
    }
}

TEST(SchemaStore, LoadFailuresGiveOneSchemaFinding)
{
    const std::string bom = ResourceFile("bom-1.7.schema.json");
    const std::string spdx = ResourceFile("spdx.schema.json");
    struct {
        const char* Name;
        std::map<std::string, std::string> Texts;
        // Expected of the first run on a new store, and in Later of the second run on that same
        // store.
        std::vector<std::string> First;
        std::vector<std::string> Later;
    } const cases[] = {
        {"no CycloneDX schema",
         {{"CDX_SCHEMA_SPDX", spdx}},
         {"error: <schema> - no CDX_SCHEMA_BOM"},
         {"error: <schema> - no CDX_SCHEMA_BOM"}},
        {"CycloneDX schema not JSON",
         {{"CDX_SCHEMA_BOM", bom + "}"}, {"CDX_SCHEMA_SPDX", spdx}},
         {"error: <schema> - Bundled CycloneDX schema resource could not be parsed"},
         {"error: <schema> - Bundled CycloneDX schema resource could not be parsed"}},
        {"CycloneDX schema an array",
         {{"CDX_SCHEMA_BOM", "[" + bom + "]"}, {"CDX_SCHEMA_SPDX", spdx}},
         {"error: <schema> - Resource CDX_SCHEMA_BOM holds an array where a JSON object is required"},
         {"error: <schema> - Resource CDX_SCHEMA_BOM holds an array where a JSON object is required"}},
        {"no SPDX schema: later runs go without identifiers",
         {{"CDX_SCHEMA_BOM", bom}},
         {"error: <schema> - no CDX_SCHEMA_SPDX"},
         {}},
        {"SPDX schema a string",
         {{"CDX_SCHEMA_BOM", bom}, {"CDX_SCHEMA_SPDX", R"("MIT")"}},
         {"error: <schema> - Resource CDX_SCHEMA_SPDX holds a string where a JSON object is required"},
         {}},
        {"SPDX schema not JSON, no failure", {{"CDX_SCHEMA_BOM", bom}, {"CDX_SCHEMA_SPDX", "{"}}, {}, {}},
        {"SPDX schema without enum, no failure",
         {{"CDX_SCHEMA_BOM", bom}, {"CDX_SCHEMA_SPDX", Replaced(spdx, "\"enum\"", "\"enum-x\"")}},
         {},
         {}},
        {"SPDX enum not an array", {{"CDX_SCHEMA_BOM", bom}, {"CDX_SCHEMA_SPDX", R"({"enum": {"MIT": 1}})"}}, {}, {}},
        {"both carried", {{"CDX_SCHEMA_BOM", bom}, {"CDX_SCHEMA_SPDX", spdx}}, {MitFinding}, {MitFinding}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets its own fake and store, as a store that had already loaded would hide the
        // row's failure.
        TFakeResources resources(c.Texts);
        TSchemaStore store(resources.Loader());
        EXPECT_EQ(RuleFindingsWith(store, MitOnly), c.First);
        EXPECT_EQ(RuleFindingsWith(store, MitOnly), c.Later);
    }
}

// Covers recovery: a store whose first load failed must pick up a text that appears afterwards,
// then stop asking the loader.
TEST(SchemaStore, AFailedCycloneDxLoadIsTriedAgainAndASuccessfulOneNever)
{
    TFakeResources resources({{"CDX_SCHEMA_SPDX", ResourceFile("spdx.schema.json")}});
    TSchemaStore store(resources.Loader());
    EXPECT_EQ(ValidateTextWith(store, Bom()).Lines(), std::vector<std::string>{"error: <schema> - no CDX_SCHEMA_BOM"});
    EXPECT_EQ(resources.Loads, 1);

    resources.Set("CDX_SCHEMA_BOM", ResourceFile("bom-1.7.schema.json"));
    EXPECT_EQ(RuleFindingsWith(store, MitOnly), std::vector<std::string>{MitFinding});
    // The failed load, then one for each schema: 1 + 2 = 3. The three further runs below must
    // leave it there.
    EXPECT_EQ(resources.Loads, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RuleFindingsWith(store, MitOnly), std::vector<std::string>{MitFinding});
    EXPECT_EQ(resources.Loads, 3);
}

TEST(SchemaStore, ConcurrentValidationsLoadOnce)
{
    TFakeResources resources({{"CDX_SCHEMA_BOM", ResourceFile("bom-1.7.schema.json")},
                              {"CDX_SCHEMA_SPDX", ResourceFile("spdx.schema.json")}});
    // The slow loader keeps the first thread inside the load while the others arrive.
    resources.Delay = std::chrono::milliseconds(50);
    TSchemaStore store(resources.Loader());
    // Sized before the threads start, so each thread writes an element of its own and no growth
    // moves one under a running thread.
    std::vector<std::vector<std::string>> results(8);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&store, &result] { result = RuleFindingsWith(store, MitOnly); });
    for (auto& thread : threads)
        thread.join();
    // One load for each of the two schemas, where eight threads loading for themselves would make
    // 16.
    EXPECT_EQ(resources.Loads, 2);
    for (const auto& result : results)
        EXPECT_EQ(result, std::vector<std::string>{MitFinding});
}

// No store is passed here and so no loader can be counted; only the findings tell whether the
// threads got complete schemas.
TEST(SchemaStore, TheProcessSchemasServeThreadsAtOnce)
{
    std::vector<std::vector<std::string>> results(8);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&result] { result = TCdxValidator::ValidateText(MitOnly); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, std::vector<std::string>{MitFinding});
}

TEST(SchemaStore, VocabularyThatTheSchemaDoesNotGiveIsNotChecked)
{
    const std::string bom = ResourceFile("bom-1.7.schema.json");
    // Breaks both hash rules at once, "MD4" the list of algorithms and "zz" the content pattern,
    // so each row shows which of the two checks is still active.
    const std::string hashes =
        WithComponent(R"({"type": "library", "name": "x", "hashes": [{"alg": "MD4", "content": "zz"}]})");
    // Renaming a key, as "hash-alg" to "hash-alg-x", keeps the text valid JSON but takes that one
    // vocabulary away. The last row allows exactly "MD4" and "zz", which shows that the rules
    // follow the loaded schema and not a built-in list.
    struct {
        const char* Name;
        std::string Schema;
        std::vector<std::string> Findings;
    } const cases[] = {
        {"carried",
         bom,
         {"error: components[0]/hashes[0]/alg - \"MD4\" not in [MD5, SHA-1, SHA-256, SHA-384, SHA-512, SHA3-256, "
          "SHA3-384, SHA3-512, BLAKE2b-256, BLAKE2b-384, BLAKE2b-512, BLAKE3, Streebog-256, ...]",
          "error: components[0]/hashes[0]/content - not a valid hash value"}},
        {"no hash-content pattern",
         Replaced(bom, "\"hash-content\":", "\"hash-content-x\":"),
         {"error: components[0]/hashes[0]/alg - \"MD4\" not in [MD5, SHA-1, SHA-256, SHA-384, SHA-512, SHA3-256, "
          "SHA3-384, SHA3-512, BLAKE2b-256, BLAKE2b-384, BLAKE2b-512, BLAKE3, Streebog-256, ...]"}},
        {"no hash-alg enum",
         Replaced(bom, "\"hash-alg\":", "\"hash-alg-x\":"),
         {"error: components[0]/hashes[0]/content - not a valid hash value"}},
        {"empty object", "{}", {}},
        {"own small vocabulary",
         R"({"definitions": {"hash-alg": {"enum": ["MD4"]}, "hash-content": {"pattern": "^z+$"}}})",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeResources resources({{"CDX_SCHEMA_BOM", c.Schema}, {"CDX_SCHEMA_SPDX", "{}"}});
        TSchemaStore store(resources.Loader());
        EXPECT_EQ(RuleFindingsWith(store, hashes), c.Findings);
    }
}

// The store accepts the schema, since no <schema> finding appears; the bad pattern shows up as an
// internal error once the rule pass is under way.
TEST(SchemaStore, APatternThatDoesNotCompileEndsThePassWithTheValidatorFinding)
{
    TFakeResources resources(
        {{"CDX_SCHEMA_BOM", R"({"definitions": {"hash-content": {"pattern": "(["}}})"}, {"CDX_SCHEMA_SPDX", "{}"}});
    TSchemaStore store(resources.Loader());
    // The first and third components both lack a name. Only the first is reported, because the
    // hash of the second ends the pass before the third is reached.
    const auto findings = RuleFindingsWith(store, Bom(R"("components": [{"type": "library"},
                                     {"type": "library", "name": "x", "hashes": [{"alg": "MD5", "content": "a"}]},
                                     {"type": "library"}])"));
    // ASSERT stops the case here on a wrong count, since the lines below index both findings.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0], "error: components[0] - component requires \"name\"");
    // rfind from position 0 equal to 0 means "starts with"; the rest of the message is left open
    // and printed on failure.
    EXPECT_EQ(
        findings[1].rfind("error: <validator> - internal error: EPatternError - pattern \"([\" does not compile", 0),
        0u)
        << findings[1];
}

}  // namespace
}  // namespace Ledgerwick::Testing
