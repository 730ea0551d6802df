/*
 * Checks the SBOM that is built for a delivery, and the parsers for the lines that describe its
 * packages, files and bundled parts. A delivery is put together by hand, turned into a JSON
 * document by BuildOwnSbom, passed through the CycloneDX validator and then read back field by
 * field, with small helpers for licences and dependency edges. Components are looked up by
 * position, so the expectations depend on packages coming first and files after them, each in the
 * order of the delivery. Input that contradicts itself or is malformed must throw EArgumentError.
 */
#include "delivery/OwnSbom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {
namespace {

// The file-line parser takes 64 lower-case hexadecimal digits as a hash; the same length in upper
// case is among the lines it refuses.
const std::string Hash(64, 'a');

TDelivery WindowsDelivery()
{
    return {TDeliveryKind::dkWindows,
            "1.0.0.0",
            "",
            {{"qt6-base", "source", "6.4.2+dfsg-10"},
             {"pcre2", "source", "10.42-1+deb12u2"},
             {"gcc-mingw-w64", "source", "25.2", "12.2.0"},
             {"mingw-w64", "source", "10.0.0-3"},
             {"cli11", "source", "2.1.2+ds-1"},
             {"rapidjson", "source", "1.1.0+dfsg2-7.1"}},
            {},
            {{"Qt6Core.dll", Hash, {"qt6-base", "zlib", "tinycbor"}},
             {"libwinpthread-1.dll", Hash, {"mingw-w64"}},
             {"ledgerwick-cli.exe", Hash, {"pcre2", "cli11", "rapidjson"}}},
            {{"qt6-base", "zlib", "zlib", "1.2.13", "Zlib", "", "https://zlib.net/"},
             {"qt6-base", "tinycbor", "TinyCBOR", "", "", "MIT-like (Intel)", ""}}};
}

// A missing array gives an empty list, so an entry without "dependsOn" and one with an empty
// "dependsOn" compare equal.
std::vector<std::string> Texts(const TJsonValue* aArray)
{
    std::vector<std::string> texts;
    if (aArray != nullptr)
        for (const TJsonValue& element : aArray->Elements())
            texts.emplace_back(element.Text());
    return texts;
}

// The document must have a "dependencies" array, as the result of the search is dereferenced at
// once. The first entry with the reference answers.
std::vector<std::string> DependsOn(const TJsonDocument& aSbom, const std::string& aRef)
{
    for (const TJsonValue& entry : aSbom.Root().FindArray("dependencies")->Elements())
        if (entry.FindText("ref") == aRef)
            return Texts(entry.FindArray("dependsOn"));
    // Without this failure a missing entry would look the same as an entry that depends on
    // nothing, since both end in an empty list.
    ADD_FAILURE() << "no dependency entry for " << aRef;
    return {};
}

// "id:", "expression:" or "name:" and the licence a component states, or "none".
std::string StatedLicence(const TJsonValue& aComponent)
{
    // Only the first licence is read. An expression lies directly in the array element, while an
    // identifier or a name lies one level deeper in a "license" object, so the expression is
    // looked for first.
    const TJsonValue* licences = aComponent.FindArray("licenses");
    if (licences == nullptr)
        return "none";
    const TJsonValue& licence = licences->Elements()[0];
    if (const auto expression = licence.FindText("expression"))
        return "expression:" + std::string(*expression);
    const TJsonValue* object = licence.FindObject("license");
    if (const auto id = object->FindText("id"))
        return "id:" + std::string(*id);
    return "name:" + std::string(object->FindText("name").value_or(""));
}

TEST(OwnSbomTest, WindowsDeliveryListsProjectsTheirPartsAndTheFilesAndPassesTheValidator)
{
    const TJsonDocument sbom = BuildOwnSbom(WindowsDelivery());
    // The validator gets the formatted text and not the document in memory, so the output of
    // FormatJson is checked as well. An empty list means that it found nothing to report.
    EXPECT_EQ(TCdxValidator::ValidateText(FormatJson(sbom.Root(), 2)), std::vector<std::string>{});

    const TJsonValue* subject = sbom.Root().FindObject("metadata")->FindObject("component");
    EXPECT_EQ(subject->FindText("version"), "1.0.0.0");
    EXPECT_EQ(subject->FindText("purl"), "pkg:generic/corvanel/ledgerwick@1.0.0.0?platform=win32");
    EXPECT_EQ(subject->FindArray("licenses")->Elements()[0].FindObject("license")->FindText("id"), "Apache-2.0");

    // Each project under its own name and the version built, with the URL of the Debian source it came from.
    const auto components = sbom.Root().FindArray("components")->Elements();
    // An assertion that ends the test, because the lines below index into the components.
    ASSERT_EQ(components.size(), 9u);
    // The version is the upstream one, while the package URL keeps the whole Debian version with
    // its plus sign escaped: "6.4.2+dfsg-10" gives the version 6.4.2 and the URL part
    // 6.4.2%2Bdfsg-10. For GCC the two differ altogether, with 12.2.0 as the version and 25.2 in
    // the URL.
    const struct {
        const char* Name;
        const char* Version;
        const char* Purl;
    } projects[] = {
        {"Qt", "6.4.2", "pkg:deb/debian/qt6-base@6.4.2%2Bdfsg-10?arch=source"},
        {"PCRE2", "10.42", "pkg:deb/debian/pcre2@10.42-1%2Bdeb12u2?arch=source"},
        {"GCC run time", "12.2.0", "pkg:deb/debian/gcc-mingw-w64@25.2?arch=source"},
        {"mingw-w64 winpthreads", "10.0.0", "pkg:deb/debian/mingw-w64@10.0.0-3?arch=source"},
        {"CLI11", "2.1.2", "pkg:deb/debian/cli11@2.1.2%2Bds-1?arch=source"},
        {"RapidJSON", "1.1.0", "pkg:deb/debian/rapidjson@1.1.0%2Bdfsg2-7.1?arch=source"},
    };
    // The rows stand in the order of the packages in WindowsDelivery(), so one index serves both
    // lists.
    for (std::size_t i = 0; i < std::size(projects); ++i) {
        EXPECT_EQ(components[i].FindText("name"), projects[i].Name);
        EXPECT_EQ(components[i].FindText("version"), projects[i].Version) << projects[i].Name;
        EXPECT_EQ(components[i].FindText("purl"), projects[i].Purl) << projects[i].Name;
    }
    // A choice between several licences is one expression and not three licence entries.
    EXPECT_EQ(components[0].FindArray("licenses")->Elements()[0].FindText("expression"),
              "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only");

    // Qt's parts lie within it, with the licence as an identifier where it is one and by name otherwise.
    const auto parts = components[0].FindArray("components")->Elements();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].FindText("name"), "zlib");
    EXPECT_EQ(parts[0].FindText("version"), "1.2.13");
    EXPECT_EQ(StatedLicence(parts[0]), "id:Zlib");
    // TinyCBOR has an empty version in the delivery; the field must then be left out and not
    // written as an empty string.
    EXPECT_EQ(parts[1].FindText("version"), std::nullopt);
    EXPECT_EQ(StatedLicence(parts[1]), "name:MIT-like (Intel)");

    // The files, each with its hash, and the graph from the programs to the files and on to what each holds.
    const TJsonValue& core = components[6];
    EXPECT_EQ(core.FindText("type"), "file");
    EXPECT_EQ(core.FindText("name"), "Qt6Core.dll");
    EXPECT_EQ(core.FindArray("hashes")->Elements()[0].FindText("alg"), "SHA-256");
    EXPECT_EQ(core.FindArray("hashes")->Elements()[0].FindText("content"), Hash);
    // The program depends on its files only; the packages are reached through the files that hold
    // them.
    EXPECT_EQ(DependsOn(sbom, std::string(*subject->FindText("bom-ref"))),
              (std::vector<std::string>{"file:Qt6Core.dll", "file:libwinpthread-1.dll", "file:ledgerwick-cli.exe"}));
    // The file names its contents by short keys, which resolve either to a package URL or to a
    // part reference. The key "zlib" becomes "part:qt6-base/zlib", and the order of the file's
    // list is kept.
    EXPECT_EQ(DependsOn(sbom, "file:Qt6Core.dll"),
              (std::vector<std::string>{"pkg:deb/debian/qt6-base@6.4.2%2Bdfsg-10?arch=source", "part:qt6-base/zlib",
                                        "part:qt6-base/tinycbor"}));
    // The delivery states no edge between packages, so these two come from what the builder itself
    // knows about Qt.
    EXPECT_EQ(DependsOn(sbom, "pkg:deb/debian/qt6-base@6.4.2%2Bdfsg-10?arch=source"),
              (std::vector<std::string>{"pkg:deb/debian/gcc-mingw-w64@25.2?arch=source",
                                        "pkg:deb/debian/mingw-w64@10.0.0-3?arch=source"}));
    // The entry must exist even for a component that depends on nothing, or the helper reports a
    // failure.
    EXPECT_EQ(DependsOn(sbom, "part:qt6-base/zlib"), std::vector<std::string>{});
}

TEST(OwnSbomTest, FilesAndPartsMustNameWhatTheDeliveryLists)
{
    struct TCase {
        const char* What;
        std::vector<TDeliveredFile> Files;
        std::vector<TBundledPart> Parts;
    };
    // Each row breaks one rule in a delivery whose only package is pcre2, so any reference to
    // openssl points to nothing. Duplicates are refused even where both entries are identical.
    const TCase cases[] = {
        {"a file holding an unlisted package", {{"a.dll", Hash, {"openssl"}}}, {}},
        {"a file listed twice", {{"a.dll", Hash, {"pcre2"}}, {"a.dll", Hash, {"pcre2"}}}, {}},
        {"a part within an unlisted package", {}, {{"openssl", "zlib", "zlib", "", "", "", ""}}},
        {"a part listed twice", {}, {{"pcre2", "x", "x", "", "", "", ""}, {"pcre2", "x", "x", "", "", "", ""}}},
        {"a part without a name", {}, {{"pcre2", "x", "", "", "", "", ""}}},
    };
    for (const TCase& c : cases) {
        // The files and parts of the row are the only things that vary, so an exception can be put
        // down to them.
        const TDelivery delivery{
            TDeliveryKind::dkWindows, "1.0.0.0", "", {{"pcre2", "source", "10.42-1"}}, {}, c.Files, c.Parts};
        EXPECT_THROW(BuildOwnSbom(delivery), EArgumentError) << c.What;
    }
}

TEST(OwnSbomTest, FileLinesAreNameHashAndWhatTheFileHolds)
{
    const TDeliveredFile file = ParseDeliveredFile("Qt6Core.dll " + Hash + " qt6-base,zlib");
    EXPECT_EQ(file.Name, "Qt6Core.dll");
    EXPECT_EQ(file.Sha256, Hash);
    EXPECT_EQ(file.Contains, (std::vector<std::string>{"qt6-base", "zlib"}));
    // A dash in place of the hash is accepted and read as no hash at all.
    EXPECT_EQ(ParseDeliveredFile("uninstall.exe - nsis").Sha256, "");
    // Refused in turn are a line with only a name, a line without contents, a name with a folder
    // in it, a hash in upper case and a hash that is too short.
    for (const std::string& text :
         std::vector<std::string>{"Qt6Core.dll", "Qt6Core.dll " + Hash, "platforms/qwindows.dll " + Hash + " x",
                                  "a.dll " + std::string(64, 'A') + " x", "a.dll abc x"})
        EXPECT_THROW(ParseDeliveredFile(text), EArgumentError) << text;
}

TEST(OwnSbomTest, PartLinesStateTheirLicenceAsSpdxWhereItIsSpdx)
{
    const auto isSpdxId = [](std::string_view aId) { return aId == "MIT" || aId == "Zlib" || aId == "BSD-3-Clause"; };
    struct TCase {
        const char* Line;
        const char* Licence;
        const char* LicenceName;
    };
    // The seven fields, separated by tabs, are the package, the key, the name, the version, the
    // licence, the licence name and the website; empty ones still need their tab. Either the
    // licence or the licence name is filled, not both: "MIT OR" is no complete expression, so the
    // name "MIT or what" is used instead. If the line gives no name, as with LicenseRef-Intel, the
    // licence text itself serves as the name.
    const TCase cases[] = {
        {"qt6-base\tzlib\tzlib\t1.2.13\tZlib\tzlib License\thttps://zlib.net/", "Zlib", ""},
        {"qt6-base\tx\tX\t\t(MIT OR Zlib) AND BSD-3-Clause\tSeveral\t", "(MIT OR Zlib) AND BSD-3-Clause", ""},
        {"qt6-base\tx\tX\t\tGPL-3.0-only WITH Qt-GPL-exception-1.0\tGPL 3 with an exception\t", "",
         "GPL 3 with an exception"},
        {"qt6-base\tx\tX\t\tLicenseRef-Intel\t\t", "", "LicenseRef-Intel"},
        {"qt6-base\tx\tX\t\tMIT OR\tMIT or what\t", "", "MIT or what"},
    };
    for (const TCase& c : cases) {
        const TBundledPart part = ParseBundledPart(c.Line, isSpdxId);
        EXPECT_EQ(part.Licence, c.Licence) << c.Line;
        EXPECT_EQ(part.LicenceName, c.LicenceName) << c.Line;
    }
    const TBundledPart zlib = ParseBundledPart(cases[0].Line, isSpdxId);
    EXPECT_EQ(zlib.Within, "qt6-base");
    EXPECT_EQ(zlib.Version, "1.2.13");
    EXPECT_EQ(zlib.Website, "https://zlib.net/");
    // The first line has too few fields. The other two have all seven, but the key is empty in one
    // and the name in the other.
    for (const char* text : {"qt6-base\tzlib\tzlib", "qt6-base\t\tzlib\t\t\t\t", "qt6-base\tzlib\t\t\t\t\t"})
        EXPECT_THROW(ParseBundledPart(text, isSpdxId), EArgumentError) << text;
}

TEST(OwnSbomTest, UpstreamVersionsLeaveOutEpochRevisionAndRepackMarks)
{
    // "1:2.36-9" loses its epoch up to the colon and its revision from the hyphen on, which leaves
    // 2.36. "1.1.0+dfsg2-7.1" loses the revision 7.1 and then the repack mark with its number. A
    // mark may also follow a tilde, and a version with none of these, such as 25.2, stays as it
    // is.
    const std::pair<const char*, const char*> cases[] = {
        {"6.4.2+dfsg-10", "6.4.2"},   {"1:2.36-9", "2.36"}, {"2.1.2+ds-1", "2.1.2"}, {"1.1.0+dfsg2-7.1", "1.1.0"},
        {"10.42-1+deb12u2", "10.42"}, {"25.2", "25.2"},     {"1.0~dfsg1-2", "1.0"},
    };
    for (const auto& [debian, upstream] : cases)
        EXPECT_EQ(UpstreamVersion(debian), upstream) << debian;
}

TEST(OwnSbomTest, DebianPackageListsTheLinkedProjectsAndTheProgramsAsInstalled)
{
    // The architecture given here goes into the package URL of the program itself, while the
    // packages keep their own, "source". Qt carries an epoch so that its escaping in the URL is
    // covered too.
    const TDelivery delivery{TDeliveryKind::dkDebian,
                             "1.0.0.0",
                             "amd64",
                             {{"gcc-12", "source", "12.2.0-14+deb12u1"},
                              {"glibc", "source", "2.36-9+deb12u15"},
                              {"qt6-base", "source", "1:6.4.2+dfsg-10"}},
                             {},
                             {{"ledgerwick", Hash, {"qt6-base", "gcc-12", "glibc"}}}};
    const TJsonDocument sbom = BuildOwnSbom(delivery);
    EXPECT_EQ(TCdxValidator::ValidateText(FormatJson(sbom.Root(), 2)), std::vector<std::string>{});
    const TJsonValue* subject = sbom.Root().FindObject("metadata")->FindObject("component");
    EXPECT_EQ(subject->FindText("purl"), "pkg:deb/corvanel/ledgerwick@1.0.0.0?arch=amd64");

    const auto components = sbom.Root().FindArray("components")->Elements();
    // Three packages and one file, with the file last.
    ASSERT_EQ(components.size(), 4u);
    const struct {
        const char* Name;
        const char* Version;
    } projects[] = {{"GCC run time", "12.2.0"}, {"glibc", "2.36"}, {"Qt", "6.4.2"}};
    for (std::size_t i = 0; i < std::size(projects); ++i) {
        EXPECT_EQ(components[i].FindText("name"), projects[i].Name);
        EXPECT_EQ(components[i].FindText("version"), projects[i].Version) << projects[i].Name;
    }
    EXPECT_EQ(components[3].FindText("name"), "ledgerwick");
    EXPECT_EQ(components[3].FindArray("hashes")->Elements()[0].FindText("content"), Hash);

    // Only the packages the delivery lists stand in the graph; GCC's source is named by its release.
    const std::string gcc = "pkg:deb/debian/gcc-12@12.2.0-14%2Bdeb12u1?arch=source";
    const std::string glibc = "pkg:deb/debian/glibc@2.36-9%2Bdeb12u15?arch=source";
    // The colon of the epoch is escaped as %3A, yet the version stated for Qt above is plain
    // 6.4.2.
    const std::string qt = "pkg:deb/debian/qt6-base@1%3A6.4.2%2Bdfsg-10?arch=source";
    EXPECT_EQ(DependsOn(sbom, std::string(*subject->FindText("bom-ref"))), std::vector<std::string>{"file:ledgerwick"});
    // The order is that in which the file names its contents, not that of the package list, where
    // gcc-12 comes first.
    EXPECT_EQ(DependsOn(sbom, "file:ledgerwick"), (std::vector<std::string>{qt, gcc, glibc}));
    EXPECT_EQ(DependsOn(sbom, gcc), std::vector<std::string>{glibc});
    EXPECT_EQ(DependsOn(sbom, qt), (std::vector<std::string>{gcc, glibc}));
}

TEST(OwnSbomTest, FactsOfGccNameTheSourceOfEveryRelease)
{
    // The suffix must be a hyphen followed by digits and nothing else, so "gcc-12x" and "gcc-" do
    // not match. This keeps gcc-mingw-w64, a package with facts of its own, from being taken for a
    // GCC release.
    const struct {
        const char* Package;
        bool Named;
    } cases[] = {{"gcc", true},      {"gcc-12", true},         {"gcc-14", true}, {"gcc-", false},
                 {"gcc-12x", false}, {"gcc-mingw-w64", false}, {"gcc12", false}};
    for (const auto& c : cases)
        EXPECT_EQ(NamesPackage("gcc", c.Package), c.Named) << c.Package;
    // The release suffix is not a general rule: a glibc with a number behind it is another
    // package.
    EXPECT_FALSE(NamesPackage("glibc", "glibc-2"));
    EXPECT_EQ(FindComponentFacts(TDeliveryKind::dkDebian, "gcc-14")->Project, "GCC run time");
    // Facts belong to one kind of delivery, and a package known to Debian deliveries gives a null
    // pointer for Windows ones. Callers have to expect that.
    EXPECT_EQ(FindComponentFacts(TDeliveryKind::dkWindows, "gcc-14"), nullptr);
}

TEST(OwnSbomTest, PackageLinesNoDebianPackageCouldHaveAreRefused)
{
    struct TCase {
        const char* What;
        TDeliveredPackage Package;
    };
    // Each package joins a delivery that already lists pcre2, which is what makes the first row a
    // duplicate although it is valid by itself.
    const TCase cases[] = {
        {"a package listed twice", {"pcre2", "source", "10.42-1"}},
        {"an upper-case name", {"Qt6-base", "source", "6.4.2"}},
        {"a version without a leading digit", {"libcli11-dev", "all", "v2.1.2"}},
        {"a version with a blank", {"libcli11-dev", "all", "2.1.2 beta"}},
        {"an empty architecture", {"libcli11-dev", "", "2.1.2"}},
    };
    for (const TCase& c : cases) {
        // A new delivery for every row, so that a refused package does not stay in the list and
        // cause the next exception.
        TDelivery delivery{TDeliveryKind::dkWindows, "1.0.0.0", "", {{"pcre2", "source", "10.42-1"}}};
        delivery.Packages.push_back(c.Package);
        EXPECT_THROW(BuildOwnSbom(delivery), EArgumentError) << c.What;
    }
    // The architecture may be empty for Windows, as in the deliveries above, but not for Debian.
    TDelivery debian{TDeliveryKind::dkDebian, "1.0.0.0", "", {}};
    EXPECT_THROW(BuildOwnSbom(debian), EArgumentError) << "a Debian delivery without an architecture";
}

TEST(OwnSbomTest, PackagesWithoutKnownFactsAreDescribedFromTheirCopyrightFile)
{
    struct TCase {
        const char* What;
        const char* Copyright;
        const char* Name;
        const char* Licence;
    };
    const TCase cases[] = {
        {"an SPDX identifier",
         "Format: x\nUpstream-Name: libglvnd\nSource: https://example.org/glvnd\n\nFiles: *\nLicense: Expat\n",
         "libglvnd", "id:MIT"},
        {"an SPDX expression", "Format: x\n\nFiles: *\nLicense: LGPL-3 or GPL-2\n", "libglx0",
         "expression:LGPL-3.0-only OR GPL-2.0-only"},
        {"a licence without an SPDX identifier", "Format: x\n\nFiles: *\nLicense: public-domain\n", "libglx0",
         "name:public-domain"},
        {"no copyright file", "", "libglx0", "none"},
    };
    // The other kind's package is as unknown to this kind as any.
    for (const TDeliveryKind kind : {TDeliveryKind::dkDebian, TDeliveryKind::dkWindows}) {
        for (const TCase& c : cases) {
            const TDelivery delivery{
                kind, "1.0.0.0", "amd64", {{"libglx0", "amd64", "1.6.0-1"}}, {{"libglx0", c.Copyright}}};
            const TJsonDocument sbom = BuildOwnSbom(delivery);
            EXPECT_EQ(TCdxValidator::ValidateText(FormatJson(sbom.Root(), 2)), std::vector<std::string>{}) << c.What;
            const TJsonValue& component = sbom.Root().FindArray("components")->Elements()[0];
            // The architecture in the URL is that of the package line, here amd64 and not
            // "source".
            EXPECT_EQ(component.FindText("purl"), "pkg:deb/debian/libglx0@1.6.0-1?arch=amd64") << c.What;
            EXPECT_EQ(component.FindText("description"),
                      std::string(c.Name) + " (the Debian package libglx0, described from its copyright file)")
                << c.What;
            EXPECT_EQ(StatedLicence(component), c.Licence) << c.What;
        }
    }
}

TEST(OwnSbomTest, PackageLinesAreNameArchitectureAndVersion)
{
    // The colon before the equals sign ends the name, while the one after it is the epoch and
    // stays in the version.
    const TDeliveredPackage package = ParseDeliveredPackage("libc6:amd64=1:2.36-9");
    EXPECT_EQ(package.Name, "libc6");
    EXPECT_EQ(package.Architecture, "amd64");
    EXPECT_EQ(package.Version, "1:2.36-9");
    EXPECT_EQ(package.Upstream, "");
    // A second version after a blank is the upstream version that was built. It is left empty when
    // the line does not have one.
    const TDeliveredPackage built = ParseDeliveredPackage("gcc-mingw-w64:source=25.2 12.2.0");
    EXPECT_EQ(built.Version, "25.2");
    EXPECT_EQ(built.Upstream, "12.2.0");
    // The first line has no version and the next two have no architecture; the colons of "2:36:x"
    // come after the equals sign and do not supply one. The last has an upstream version that is
    // not a version.
    for (const char* text : {"libc6", "libc6=2.36", "libc6=2:36:x", "gcc-mingw-w64:source=25.2 twelve"})
        EXPECT_THROW(ParseDeliveredPackage(text), EArgumentError) << text;
}

}  // namespace
}  // namespace Ledgerwick
