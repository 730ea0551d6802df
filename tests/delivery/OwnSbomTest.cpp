/*
 * Checks BuildOwnSbom, which turns a delivery (kind, version, architecture and package list) into
 * a CycloneDX document, and ParseDeliveredPackage, which reads one package from a line of text.
 * The built documents are formatted as JSON and passed to the validator, then examined for
 * versions, package URLs, licences and the dependency graph. Deliveries and lines that break the
 * rules must raise EArgumentError.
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

// The order of the packages matters: the tests address components by position, and the document
// keeps this order. The delivery's own architecture is empty, which is accepted for Windows.
TDelivery WindowsDelivery()
{
    return {TDeliveryKind::dkWindows,
            "1.0.0.0",
            "",
            {{"qt6-base", "source", "6.4.2+dfsg-10"},
             {"pcre2", "source", "10.42-1+deb12u2"},
             {"gcc-mingw-w64-i686-posix-runtime", "amd64", "12.2.0-14+deb12u1+25.2+b1"},
             {"mingw-w64-i686-dev", "all", "10.0.0-3"},
             {"libcli11-dev", "all", "2.1.2+ds-1"},
             {"rapidjson-dev", "all", "1.1.0+dfsg2-7.1"}}};
}

// A null array gives an empty list, so an entry without dependsOn reads the same as one that
// depends on nothing.
std::vector<std::string> Texts(const TJsonValue* aArray)
{
    std::vector<std::string> texts;
    if (aArray != nullptr)
        for (const TJsonValue& element : aArray->Elements())
            texts.emplace_back(element.Text());
    return texts;
}

// Returns the list of the first entry whose ref matches. A missing entry is recorded as a failure
// rather than passed off as an empty list, since callers also expect empty lists.
std::vector<std::string> DependsOn(const TJsonDocument& aSbom, const std::string& aRef)
{
    for (const TJsonValue& entry : aSbom.Root().FindArray("dependencies")->Elements())
        if (entry.FindText("ref") == aRef)
            return Texts(entry.FindArray("dependsOn"));
    ADD_FAILURE() << "no dependency entry for " << aRef;
    return {};
}

TEST(OwnSbomTest, WindowsDeliveryListsEachPackageWithItsVersionAndPassesTheValidator)
{
    const TJsonDocument sbom = BuildOwnSbom(WindowsDelivery());
    // The validator returns its findings as lines, so an empty list means it found nothing.
    EXPECT_EQ(TCdxValidator::ValidateText(FormatJson(sbom.Root(), 2)), std::vector<std::string>{});

    const TJsonValue* subject = sbom.Root().FindObject("metadata")->FindObject("component");
    EXPECT_EQ(subject->FindText("version"), "1.0.0.0");
    EXPECT_EQ(subject->FindText("purl"), "pkg:generic/corvanel/ledgerwick@1.0.0.0?platform=win32");
    EXPECT_EQ(subject->FindArray("licenses")->Elements()[0].FindObject("license")->FindText("id"), "Apache-2.0");

    const auto components = sbom.Root().FindArray("components")->Elements();
    ASSERT_EQ(components.size(), 6u);
    EXPECT_EQ(components[0].FindText("name"), "qt6-base");
    EXPECT_EQ(components[0].FindText("version"), "6.4.2+dfsg-10");
    // The plus sign of the version is percent-encoded as %2B in the package URL, while the version
    // member above keeps it as it is.
    EXPECT_EQ(components[0].FindText("purl"), "pkg:deb/debian/qt6-base@6.4.2%2Bdfsg-10?arch=source");
    // A choice between licences is held as an expression; a single licence, as for the last
    // component, is held as a license object with an id.
    EXPECT_EQ(components[0].FindArray("licenses")->Elements()[0].FindText("expression"),
              "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only");
    EXPECT_EQ(components[5].FindArray("licenses")->Elements()[0].FindObject("license")->FindText("id"), "MIT");

    std::vector<std::string> purls;
    for (const TJsonValue& component : components)
        purls.emplace_back(*component.FindText("bom-ref"));
    // The product itself depends on all six packages, in the order of the delivery.
    EXPECT_EQ(DependsOn(sbom, std::string(*subject->FindText("bom-ref"))), purls);
    // qt6-base points at the compiler runtime and the mingw-w64 package, positions 2 and 3 of the
    // delivery; pcre2 has an entry too, but an empty one.
    EXPECT_EQ(DependsOn(sbom, purls[0]), (std::vector<std::string>{purls[2], purls[3]}));
    EXPECT_EQ(DependsOn(sbom, purls[1]), std::vector<std::string>{});
}

TEST(OwnSbomTest, GraphNamesOnlyThePackagesTheDeliveryLists)
{
    const TDelivery delivery{TDeliveryKind::dkDebian,
                             "1.0.0.0",
                             "amd64",
                             {{"libstdc++6", "amd64", "12.2.0-14+deb12u1"},
                              {"libc6", "amd64", "1:2.36-9"},
                              {"libqt6core6", "amd64", "6.4.2+dfsg-10"}}};
    const TJsonDocument sbom = BuildOwnSbom(delivery);
    EXPECT_EQ(TCdxValidator::ValidateText(FormatJson(sbom.Root(), 2)), std::vector<std::string>{});
    EXPECT_EQ(sbom.Root().FindObject("metadata")->FindObject("component")->FindText("purl"),
              "pkg:deb/corvanel/ledgerwick@1.0.0.0?arch=amd64");
    // The colon after the epoch is encoded as well, so 1:2.36-9 appears as 1%3A2.36-9. These
    // references must match exactly, because DependsOn compares whole strings.
    EXPECT_EQ(DependsOn(sbom, "pkg:deb/debian/libstdc++6@12.2.0-14%2Bdeb12u1?arch=amd64"),
              std::vector<std::string>{"pkg:deb/debian/libc6@1%3A2.36-9?arch=amd64"});
    EXPECT_EQ(DependsOn(sbom, "pkg:deb/debian/libqt6core6@6.4.2%2Bdfsg-10?arch=amd64"),
              (std::vector<std::string>{"pkg:deb/debian/libstdc++6@12.2.0-14%2Bdeb12u1?arch=amd64",
                                        "pkg:deb/debian/libc6@1%3A2.36-9?arch=amd64"}));
}

TEST(OwnSbomTest, PackagesTheDeliveryCannotHoldAreRefused)
{
    struct TCase {
        const char* What;
        TDeliveredPackage Package;
    };
    // The first case is a package that the Debian delivery above accepts, so the permitted names
    // depend on the kind of delivery.
    const TCase cases[] = {
        {"a package of the other kind", {"libqt6core6", "amd64", "6.4.2+dfsg-10"}},
        {"an unknown package", {"libssl3", "amd64", "3.0.11-1"}},
        {"a package listed twice", {"pcre2", "source", "10.42-1"}},
        {"an upper-case name", {"Qt6-base", "source", "6.4.2"}},
        {"a version without a leading digit", {"libcli11-dev", "all", "v2.1.2"}},
        {"a version with a blank", {"libcli11-dev", "all", "2.1.2 beta"}},
        {"an empty architecture", {"libcli11-dev", "", "2.1.2"}},
    };
    for (const TCase& c : cases) {
        // Built afresh for each case, so that one refused package cannot affect the next. It
        // already holds pcre2, which is what makes the third case a duplicate.
        TDelivery delivery{TDeliveryKind::dkWindows, "1.0.0.0", "", {{"pcre2", "source", "10.42-1"}}};
        delivery.Packages.push_back(c.Package);
        EXPECT_THROW(BuildOwnSbom(delivery), EArgumentError) << c.What;
    }
    // The Debian package URL carries the architecture, so here it may not be empty as it may for
    // Windows.
    TDelivery debian{TDeliveryKind::dkDebian, "1.0.0.0", "", {}};
    EXPECT_THROW(BuildOwnSbom(debian), EArgumentError) << "a Debian delivery without an architecture";
}

TEST(OwnSbomTest, PackageLinesAreNameArchitectureAndVersion)
{
    // The version has a colon of its own, so only the colon before the equals sign separates name
    // and architecture.
    const TDeliveredPackage package = ParseDeliveredPackage("libc6:amd64=1:2.36-9");
    EXPECT_EQ(package.Name, "libc6");
    EXPECT_EQ(package.Architecture, "amd64");
    EXPECT_EQ(package.Version, "1:2.36-9");
    // In the last text both colons follow the equals sign, so it names no architecture in spite of
    // them.
    for (const char* text : {"libc6", "libc6=2.36", "libc6=2:36:x"})
        EXPECT_THROW(ParseDeliveredPackage(text), EArgumentError) << text;
}

}  // namespace
}  // namespace Ledgerwick
