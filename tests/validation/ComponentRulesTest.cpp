/*
 * Pins the findings that validation gives for a single component: its type, name and purl, its
 * licences, external references, hashes and properties, and the components nested in it. Each test
 * is a table of cases, and a case pairs a small JSON document with the exact findings expected for
 * it, in order. A finding is written as its severity, the path to the place and a message; an
 * empty list means that the document passes. Small helpers wrap the part under test in an
 * otherwise passing component, so that it alone can cause a finding.
 */
#include <gtest/gtest.h>

#include "tests/validation/ValidationCases.h"

namespace Ledgerwick::Testing {
namespace {

// The messages quote the allowed values, so these three lists must match them letter for letter.
// This one has 13 names and is shown whole; the two below stop after 13 names and end in "...".
const std::string CompTypes = "application, framework, library, container, platform, operating-system, device, "
                              "device-driver, firmware, file, machine-learning-model, data, cryptographic-asset";
const std::string HashAlgs = "MD5, SHA-1, SHA-256, SHA-384, SHA-512, SHA3-256, SHA3-384, SHA3-512, BLAKE2b-256, "
                             "BLAKE2b-384, BLAKE2b-512, BLAKE3, Streebog-256, ...";
const std::string ExtRefTypes = "vcs, issue-tracker, website, advisories, bom, mailing-list, social, chat, "
                                "documentation, support, source-distribution, distribution, distribution-intake, ...";
// 64 hex digits; joined to itself below it gives the 128 digits of a 512-bit hash.
const std::string Sha256 = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// A component that passes every rule, with the extra members given.
std::string Library(const std::string& aMembers)
{
    // The members follow a comma, so an empty argument would leave a trailing comma and no valid
    // JSON.
    return R"({"type": "library", "name": "x", )" + aMembers + "}";
}

TEST(ComponentRules, ComponentFields)
{
    // Null is treated differently by member: a null type counts as missing and is an error, while
    // a null name or purl is handled like an empty one and is a warning. A value of the wrong kind
    // also varies: an object as name counts as missing, but an array as purl is passed over.
    // Numbers are taken by their literal, so 1.50 keeps its zero and 1e400, beyond the range of a
    // double, is still quoted as written.
    ExpectFindings({
        {"passing component", WithComponent(Library(R"("purl": "pkg:generic/x")")), {}},
        {"string component", WithComponent(R"("lib")"), {"error: components[0] - component must be an object"}},
        {"nothing at all",
         WithComponent("{}"),
         {"error: components[0] - component requires \"type\"", "error: components[0] - component requires \"name\""}},
        {"type null",
         WithComponent(R"({"type": null, "name": "x"})"),
         {"error: components[0] - component requires \"type\""}},
        {"type in capitals",
         WithComponent(R"({"type": "Library", "name": "x"})"),
         {"error: components[0]/type - \"Library\" not in [" + CompTypes + "]"}},
        {"type as number",
         WithComponent(R"({"type": 1.50, "name": "x"})"),
         {"error: components[0]/type - \"1.50\" not in [" + CompTypes + "]"}},
        {"type as a number beyond any double",
         WithComponent(R"({"type": 1e400, "name": "x"})"),
         {"error: components[0]/type - \"1e400\" not in [" + CompTypes + "]"}},
        {"name null",
         WithComponent(R"({"type": "library", "name": null})"),
         {"warning: components[0]/name - component name is empty"}},
        {"name empty",
         WithComponent(R"({"type": "library", "name": ""})"),
         {"warning: components[0]/name - component name is empty"}},
        {"name as object",
         WithComponent(R"({"type": "library", "name": {}})"),
         {"error: components[0] - component requires \"name\""}},
        {"name as number passes", WithComponent(R"({"type": "library", "name": 7})"), {}},
        {"purl in capitals",
         WithComponent(Library(R"("purl": "PKG:generic/x")")),
         {"warning: components[0]/purl - purl should start with \"pkg:\""}},
        {"purl empty",
         WithComponent(Library(R"("purl": "")")),
         {"warning: components[0]/purl - purl should start with \"pkg:\""}},
        {"purl null",
         WithComponent(Library(R"("purl": null)")),
         {"warning: components[0]/purl - purl should start with \"pkg:\""}},
        {"purl as array is not examined", WithComponent(Library(R"("purl": [])")), {}},
        {"repeated name reads the first", WithComponent(R"({"type": "library", "name": "x", "type": "nonsense"})"), {}},
    });
}

TEST(ComponentRules, FindingsFollowTheRuleOrderAndNestedComponentsComeLast)
{
    // The first document lists its members nearly in reverse, yet the findings come as type, name,
    // purl, licences, external references, hashes, properties and then nested components. In the
    // second, the walk goes down before it goes on: c, two levels below a, is reported before the
    // 5 that stands beside b. Nested components that are no array give no finding, unlike the
    // other four lists.
    ExpectFindings({
        {"rule order, not member order",
         WithComponent(R"({"components": [{"type": "library"}], "properties": {}, "hashes": 1,
                          "externalReferences": 1, "licenses": 1, "purl": "x", "name": "", "type": "lib"})"),
         {"error: components[0]/type - \"lib\" not in [" + CompTypes + "]",
          "warning: components[0]/name - component name is empty",
          "warning: components[0]/purl - purl should start with \"pkg:\"",
          "error: components[0]/licenses - licenses must be an array",
          "error: components[0]/externalReferences - externalReferences must be an array",
          "error: components[0]/hashes - hashes must be an array",
          "error: components[0]/properties - properties must be an array",
          "error: components[0]/components[0] - component requires \"name\""}},
        {"nested depth",
         Bom(R"("components": [{"type": "library", "name": "a", "components": [
                  {"type": "library", "name": "b", "components": [{"name": "c"}]}, 5]},
                {"name": "d", "type": "file"}])"),
         {"error: components[0]/components[0]/components[0] - component requires \"type\"",
          "error: components[0]/components[1] - component must be an object"}},
        {"nested components not an array is skipped", WithComponent(Library(R"("components": {"a": 1})")), {}},
    });
}

TEST(ComponentRules, Licenses)
{
    // 1.6, one of the two versions whose licence choice rules out mixed lists.
    const auto licenses = [](const std::string& aList) {
        // Names the version outright, because whether a mixed list is refused depends on it.
        return BomOf("1.6", R"("components": [)" + Library("\"licenses\": " + aList) + "]");
    };
    const std::string at = "error: components[0]/licenses";
    // An entry's own findings carry its index, and the one about the mix is on the list itself and
    // comes after them. An empty expression still counts as an expression, but an empty id or a
    // null name counts as not given. In "entry shapes" the last entry has both a licence and an
    // expression: it gets no finding of its own and is caught by the rule on the list.
    ExpectFindings({
        {"one id", licenses(R"([{"license": {"id": "MIT"}}])"), {}},
        {"several ids and names", licenses(R"([{"license": {"id": "MIT"}}, {"license": {"name": "Own"}}])"), {}},
        {"one expression", licenses(R"([{"expression": "MIT OR Apache-2.0"}])"), {}},
        {"expression text is not examined", licenses(R"([{"expression": "no such thing"}])"), {}},
        {"two expressions",
         licenses(R"([{"expression": "MIT"}, {"expression": "0BSD"}])"),
         {at + " - must be either a list of {license} objects or exactly one {expression} entry"}},
        {"expression and licence, findings of the entries first",
         licenses(R"([{"license": {"id": "mit"}}, {"expression": "MIT"}])"),
         {at + "[0]/license/id - \"mit\" is not a valid SPDX license id",
          at + " - must be either a list of {license} objects or exactly one {expression} entry"}},
        {"empty expression counts",
         licenses(R"([{"expression": ""}, {"license": {"id": "MIT"}}])"),
         {at + " - must be either a list of {license} objects or exactly one {expression} entry"}},
        {"both id and name",
         licenses(R"([{"license": {"id": "MIT", "name": "MIT"}}])"),
         {at + "[0]/license - exactly one of \"id\" or \"name\" is required"}},
        {"neither id nor name",
         licenses(R"([{"license": {"id": "", "name": null}}])"),
         {at + "[0]/license - exactly one of \"id\" or \"name\" is required"}},
        {"lower-case id",
         licenses(R"([{"license": {"id": "mit"}}])"),
         {at + "[0]/license/id - \"mit\" is not a valid SPDX license id"}},
        {"acknowledgement",
         licenses(R"([{"license": {"id": "MIT", "acknowledgement": "declared"}},
                                        {"license": {"name": "x", "acknowledgement": ""}}])"),
         {at + "[1]/license/acknowledgement - \"\" not in [declared, concluded]"}},
        {"acknowledgement of an expression is not examined",
         licenses(R"([{"expression": "MIT", "acknowledgement": "nope"}])"),
         {}},
        {"entry shapes",
         licenses(R"([1, {}, {"license": "MIT"}, {"license": {"id": "MIT"}, "expression": "MIT"}])"),
         {at + "[0] - license entry must be an object",
          at + "[1] - license entry requires \"license\" or \"expression\"",
          at + "[2] - license entry requires \"license\" or \"expression\"",
          at + " - must be either a list of {license} objects or exactly one {expression} entry"}},
        {"not an array", licenses("null"), {at + " - licenses must be an array"}},
    });
}

TEST(ComponentRules, OnlyTheVersionsThatRuleItOutRefuseAMixedLicenceList)
{
    const std::string mixed = Library(R"("licenses": [{"license": {"id": "MIT"}}, {"expression": "MIT"}])");
    const std::string refused =
        "error: components[0]/licenses - must be either a list of {license} objects or exactly one {expression} entry";
    // The same component goes into each document, so a difference in the findings comes from the
    // version alone.
    const auto document = [&](const std::string& aVersion) {
        return BomOf(aVersion, R"("components": [)" + mixed + "]");
    };
    // The rule holds for 1.5 and 1.6 but not for 1.7, so a plain "from 1.5 on" would be wrong. A
    // version that is not known, 2.0, is treated like those two and not like the newest.
    ExpectFindings({
        {"1.2", document("1.2"), {}},
        {"1.3", document("1.3"), {}},
        {"1.4", document("1.4"), {}},
        {"1.5", document("1.5"), {refused}},
        {"1.6", document("1.6"), {refused}},
        {"1.7", document("1.7"), {}},
        {"a version not carried is held to the rule", document("2.0"), {refused}},
    });
}

TEST(ComponentRules, ExternalReferences)
{
    const auto references = [](const std::string& aList) {
        return WithComponent(Library("\"externalReferences\": " + aList));
    };
    const std::string at = "error: components[0]/externalReferences";
    // An empty url and a null type count as missing, and an entry lacking both gets two findings,
    // url first. The type "other" passes although the message's list stops before it, so the check
    // uses more values than the message shows. Letter case matters: "VCS" is refused.
    ExpectFindings({
        {"vcs and other", references(R"([{"url": "x", "type": "vcs"}, {"url": "y", "type": "other"}])"), {}},
        {"url is not examined", references(R"([{"url": "not a url at all", "type": "website"}])"), {}},
        {"missing fields",
         references(R"([{}, {"url": "", "type": null}, 3])"),
         {at + "[0] - external reference requires \"url\"", at + "[0] - external reference requires \"type\"",
          at + "[1] - external reference requires \"url\"", at + "[1] - external reference requires \"type\"",
          at + "[2] - external reference must be an object"}},
        {"unknown type",
         references(R"([{"url": "x", "type": "VCS"}])"),
         {at + "[0]/type - \"VCS\" not in [" + ExtRefTypes + "]"}},
        {"not an array", references("{}"), {at + " - externalReferences must be an array"}},
    });
}

TEST(ComponentRules, Hashes)
{
    const auto hashes = [](const std::string& aList) { return WithComponent(Library("\"hashes\": " + aList)); };
    const std::string at = "error: components[0]/hashes";
    // The content must have the length of some hash, but not that of the algorithm named: 64
    // digits pass under MD5, whose hashes have 32. The three wrong contents have 31 digits, a "g",
    // and a space in front. A single line feed at the end is let through. Empty content is
    // reported as missing only, without a second finding about its form.
    ExpectFindings({
        {"SHA-256", hashes(R"([{"alg": "SHA-256", "content": ")" + Sha256 + R"("}])"), {}},
        {"length is not tied to the algorithm", hashes(R"([{"alg": "MD5", "content": ")" + Sha256 + R"("}])"), {}},
        {"upper-case digits pass", hashes(R"([{"alg": "MD5", "content": "D41D8CD98F00B204E9800998ECF8427E"}])"), {}},
        {"MD4",
         hashes(R"([{"alg": "MD4", "content": "d41d8cd98f00b204e9800998ecf8427e"}])"),
         {at + "[0]/alg - \"MD4\" not in [" + HashAlgs + "]"}},
        {"lower-case algorithm",
         hashes(R"([{"alg": "sha-256", "content": ")" + Sha256 + R"("}])"),
         {at + "[0]/alg - \"sha-256\" not in [" + HashAlgs + "]"}},
        {"last algorithm beyond the list text passes",
         hashes(R"([{"alg": "Streebog-512", "content": ")" + Sha256 + Sha256 + R"("}])"),
         {}},
        {"empty content has no pattern finding",
         hashes(R"([{"alg": "MD5", "content": ""}])"),
         {at + "[0] - hash requires \"content\""}},
        {"wrong lengths and digits",
         hashes(R"([{"alg": "MD5", "content": "d41d8cd98f00b204e9800998ecf8427"},
                    {"alg": "MD5", "content": "g41d8cd98f00b204e9800998ecf8427e"},
                    {"alg": "MD5", "content": " d41d8cd98f00b204e9800998ecf8427e"}])"),
         {at + "[0]/content - not a valid hash value", at + "[1]/content - not a valid hash value",
          at + "[2]/content - not a valid hash value"}},
        {"one final line feed passes",
         hashes(R"([{"alg": "MD5", "content": "d41d8cd98f00b204e9800998ecf8427e\n"}])"),
         {}},
        {"missing fields",
         hashes(R"([{}, [], {"alg": {}, "content": []}])"),
         {at + "[0] - hash requires \"alg\"", at + "[0] - hash requires \"content\"",
          at + "[1] - hash must be an object", at + "[2] - hash requires \"alg\"",
          at + "[2] - hash requires \"content\""}},
        {"not an array", hashes(R"("x")"), {at + " - hashes must be an array"}},
    });
}

TEST(ComponentRules, Properties)
{
    const auto properties = [](const std::string& aList) { return WithComponent(Library("\"properties\": " + aList)); };
    // Has no severity in front, unlike its counterparts in the other tests, because properties
    // give both errors and warnings.
    const std::string at = "components[0]/properties";
    // A name that is absent or an array is an error, and one that is empty or null is a warning.
    // The number 3 passes as a name, and that entry also shows that a property needs no value.
    ExpectFindings({
        {"named, value not examined", properties(R"([{"name": "a", "value": {}}, {"name": 3}])"), {}},
        {"shapes",
         properties(R"([{"value": "v"}, {"name": ""}, {"name": null}, {"name": []}, true])"),
         {"error: " + at + "[0] - property requires \"name\"", "warning: " + at + "[1]/name - property name is empty",
          "warning: " + at + "[2]/name - property name is empty", "error: " + at + "[3] - property requires \"name\"",
          "error: " + at + "[4] - property must be an object"}},
        {"not an array", properties("1"), {"error: " + at + " - properties must be an array"}},
    });
}

}  // namespace
}  // namespace Ledgerwick::Testing
