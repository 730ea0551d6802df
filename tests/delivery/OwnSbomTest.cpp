#include "delivery/OwnSbom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {
namespace {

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

std::vector<std::string> Texts(const TJsonValue* aArray)
{
    std::vector<std::string> texts;
    if (aArray != nullptr)
        for (const TJsonValue& element : aArray->Elements())
            texts.emplace_back(element.Text());
    return texts;
}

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
    EXPECT_EQ(TCdxValidator::ValidateText(FormatJson(sbom.Root(), 2)), std::vector<std::string>{});

    const TJsonValue* subject = sbom.Root().FindObject("metadata")->FindObject("component");
    EXPECT_EQ(subject->FindText("version"), "1.0.0.0");
    EXPECT_EQ(subject->FindText("purl"), "pkg:generic/corvanel/ledgerwick@1.0.0.0?platform=win32");
    EXPECT_EQ(subject->FindArray("licenses")->Elements()[0].FindObject("license")->FindText("id"), "Apache-2.0");

    const auto components = sbom.Root().FindArray("components")->Elements();
    ASSERT_EQ(components.size(), 6u);
    EXPECT_EQ(components[0].FindText("name"), "qt6-base");
    EXPECT_EQ(components[0].FindText("version"), "6.4.2+dfsg-10");
    EXPECT_EQ(components[0].FindText("purl"), "pkg:deb/debian/qt6-base@6.4.2%2Bdfsg-10?arch=source");
    EXPECT_EQ(components[0].FindArray("licenses")->Elements()[0].FindText("expression"),
              "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only");
    EXPECT_EQ(components[5].FindArray("licenses")->Elements()[0].FindObject("license")->FindText("id"), "MIT");

    std::vector<std::string> purls;
    for (const TJsonValue& component : components)
        purls.emplace_back(*component.FindText("bom-ref"));
    EXPECT_EQ(DependsOn(sbom, std::string(*subject->FindText("bom-ref"))), purls);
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
    EXPECT_EQ(DependsOn(sbom, "pkg:deb/debian/libstdc++6@12.2.0-14%2Bdeb12u1?arch=amd64"),
              std::vector<std::string>{"pkg:deb/debian/libc6@1%3A2.36-9?arch=amd64"});
    EXPECT_EQ(DependsOn(sbom, "pkg:deb/debian/libqt6core6@6.4.2%2Bdfsg-10?arch=amd64"),
              (std::vector<std::string>{"pkg:deb/debian/libstdc++6@12.2.0-14%2Bdeb12u1?arch=amd64",
                                        "pkg:deb/debian/libc6@1%3A2.36-9?arch=amd64"}));
}

TEST(OwnSbomTest, PackageLinesNoDebianPackageCouldHaveAreRefused)
{
    struct TCase {
        const char* What;
        TDeliveredPackage Package;
    };
    const TCase cases[] = {
        {"a package listed twice", {"pcre2", "source", "10.42-1"}},
        {"an upper-case name", {"Qt6-base", "source", "6.4.2"}},
        {"a version without a leading digit", {"libcli11-dev", "all", "v2.1.2"}},
        {"a version with a blank", {"libcli11-dev", "all", "2.1.2 beta"}},
        {"an empty architecture", {"libcli11-dev", "", "2.1.2"}},
    };
    for (const TCase& c : cases) {
        TDelivery delivery{TDeliveryKind::dkWindows, "1.0.0.0", "", {{"pcre2", "source", "10.42-1"}}};
        delivery.Packages.push_back(c.Package);
        EXPECT_THROW(BuildOwnSbom(delivery), EArgumentError) << c.What;
    }
    TDelivery debian{TDeliveryKind::dkDebian, "1.0.0.0", "", {}};
    EXPECT_THROW(BuildOwnSbom(debian), EArgumentError) << "a Debian delivery without an architecture";
}

// "id:", "expression:" or "name:" and the licence a component states, or "none".
std::string StatedLicence(const TJsonValue& aComponent)
{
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
    const TDeliveredPackage package = ParseDeliveredPackage("libc6:amd64=1:2.36-9");
    EXPECT_EQ(package.Name, "libc6");
    EXPECT_EQ(package.Architecture, "amd64");
    EXPECT_EQ(package.Version, "1:2.36-9");
    for (const char* text : {"libc6", "libc6=2.36", "libc6=2:36:x"})
        EXPECT_THROW(ParseDeliveredPackage(text), EArgumentError) << text;
}

}  // namespace
}  // namespace Ledgerwick
