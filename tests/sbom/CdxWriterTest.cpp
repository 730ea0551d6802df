/*
 * Sets up sample installations with libraries in them and checks the CycloneDX SBOMs made for
 * them. Some tests build the document in memory and look values up by dotted path; others write it
 * through TCdxWriter and read the file back, putting aside the serial number and timestamp, which
 * change from write to write. The later tests make writes fail in several ways and compare the
 * library's folder before and after. What a test puts on disk has to be there before the
 * installation is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "platform/ProgramVersion.h"
#include "platform/Text.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/TmpfsMount.h"
#include "tests/sbom/SampleLibraries.h"
#include "validation/Ledgerwick.CdxValidator.h"
#include "json/JsonReader.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "tests/fixtures/Unprivileged.h"
#endif

namespace Ledgerwick {
namespace {

using Testing::ReadAll;
using Testing::TSampleInstallation;

// The fixed 4 and the set [89ab] admit random UUIDs of version 4 in the standard variant and
// nothing else. Capital hex digits do not match.
const std::regex
    SerialLine(R"re("serialNumber": "urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")re");
// UTC in whole seconds; fractions or a numeric offset would not match.
const std::regex TimestampLine(R"re("timestamp": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ")re");

int Count(const std::string& aText, const std::regex& aPattern)
{
    // The empty braces make a default iterator, which is the end mark of a regex iteration.
    return static_cast<int>(std::distance(std::sregex_iterator(aText.begin(), aText.end(), aPattern), {}));
}

// The text with its serial number and timestamp put aside; each must be there once, in its pattern.
std::string WithoutVolatileValues(const std::string& aText)
{
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
    // compile in a function that returns a string.
    EXPECT_EQ(Count(aText, SerialLine), 1) << "serialNumber";
    EXPECT_EQ(Count(aText, TimestampLine), 1) << "timestamp";
    const std::string text = std::regex_replace(aText, SerialLine, "\"serialNumber\": (put aside)");
    return std::regex_replace(text, TimestampLine, "\"timestamp\": (put aside)");
}

// The names come in the order of the members, so comparing this list checks order as well as
// presence.
std::vector<std::string> Keys(const TJsonValue& aObject)
{
    std::vector<std::string> keys;
    for (const TJsonMember& member : aObject.Members())
        keys.emplace_back(member.Name());
    return keys;
}

std::vector<std::string> Names(const std::string& aFolder)
{
    std::vector<std::string> names;
    for (const auto& entry : ListDirectory(aFolder))
        names.push_back(entry.Name);
    // A directory listing promises no order, so it is sorted before tests compare it with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TJsonDocument Document(const std::string& aStudioRoot, const TRadLib& aLib)
{
    // The installation is a temporary that is gone when this returns, so the document must not
    // refer back to it.
    return BuildSbomDocument(ReadInstallationFacts(TInstallation(aStudioRoot)), aLib);
}

// Walks a dotted path: a step of digits indexes an array, any other step names a member.
// "metadata.properties.1.value" takes the second property's value. The result points into the
// document, which must stay alive as long as it is used.
const TJsonValue& At(const TJsonValue& aValue, const std::string& aPath)
{
    const TJsonValue* value = &aValue;
    std::size_t start = 0;
    while (start <= aPath.size()) {
        // For the last step find gives npos, which min turns into the size. start then becomes
        // size + 1 and ends the loop: for "purl", end is 4 and start 5.
        const std::size_t end = std::min(aPath.find('.', start), aPath.size());
        const std::string step = aPath.substr(start, end - start);
        const TJsonValue* next = nullptr;
        // The test for an empty step is needed because all_of is true for no characters and stoul
        // throws on an empty string. An index past the end becomes null, like a missing member.
        if (value->IsArray() && !step.empty() && std::all_of(step.begin(), step.end(), ::isdigit))
            next = std::stoul(step) < value->Elements().size() ? &value->Elements()[std::stoul(step)] : nullptr;
        else
            next = value->Find(step);
        // Throwing makes the test fail with the whole path in the message instead of following a
        // null pointer. To check that a member is absent, tests therefore call Find themselves.
        if (next == nullptr)
            throw std::runtime_error("no member " + aPath);
        value = next;
        start = end + 1;
    }
    return *value;
}

TEST(CdxWriter, TheSbomOfALibraryWithTwoDependenciesIsTheGoldenText)
{
    TSampleInstallation installation;
    installation.AddIde();
    const TRadLib& lib = installation.AddGoldenLibrary();
    const TInstallation studio(installation.Root());
    const TCdxWriter writer(studio);

    const std::string path = writer.WriteSbom(lib);

    EXPECT_EQ(path, lib.TargetSbomFile());
    EXPECT_EQ(ExtractFileName(path), "Data Tools.CDX.json");
    std::string expected = ReadAll(LEDGERWICK_SBOM_GOLDEN);
    ASSERT_FALSE(expected.empty()) << LEDGERWICK_SBOM_GOLDEN;
    // The golden text holds the build's default maker address and the program's version at the time it was written.
    expected = std::regex_replace(expected, std::regex("https://www\\.corvanel\\.com"), MakerUrl);
    // The publisher line is part of the search text so that the version replaced is the tool's own
    // and not another component's. The line ends and indentation must match the golden text
    // exactly.
    const std::string goldenTool = "\"publisher\": \"Corvanel\",\r\n          \"version\": \"1.0.0.0\"";
    const auto tool = expected.find(goldenTool);
    // Must stop the test here, since replace with npos as its position would throw.
    ASSERT_NE(tool, std::string::npos);
    expected.replace(tool, goldenTool.size(),
                     "\"publisher\": \"Corvanel\",\r\n          \"version\": \"" + OwnFileVersion() + "\"");
    EXPECT_EQ(WithoutVolatileValues(ReadAll(path)), WithoutVolatileValues(expected));
    // The SBOM is the sole entry, so no temporary file was left beside it.
    EXPECT_EQ(Names(lib.SourcePath()), std::vector<std::string>{"Data Tools.CDX.json"});
}

TEST(CdxWriter, LibraryShapesGiveTheirPackageUrlsAndMembers)
{
    // The members of a component that has a value for everything, in the order they are written.
    // The cases below take names out of this list.
    const std::vector<std::string> full = {"type",        "bom-ref",      "name",     "version",
                                           "description", "group",        "purl",     "licenses",
                                           "publisher",   "manufacturer", "supplier", "externalReferences"};
    auto without = [&](std::vector<std::string> aLeftOut) {
        std::vector<std::string> keys;
        for (const auto& key : full)
            if (std::find(aLeftOut.begin(), aLeftOut.end(), key) == aLeftOut.end())
                keys.push_back(key);
        return keys;
    };
    struct TCase {
        const char* What;
        std::string Folder;
        std::string Version;
        TRadPersonality Personality;
        std::string Description;
        std::string Purl;
        std::string PersonalityText;
        std::vector<std::string> ComponentKeys;
    };
    // The package URL is made from the folder name. ASCII capitals become small and each blank an
    // underscore, so "My  VCL Lib " gives "my__vcl_lib_"; a non-ASCII capital keeps its case and
    // is percent-encoded. The version keeps its case too. A library for both personalities has
    // neither the middle part of the URL nor a group. One literal is split before "ber" because
    // the hex escape would otherwise take in the b and the e.
    const TCase cases[] = {
        {"Delphi", "rtl", "37.0", TRadPersonality::rpDelphi, "Run-time library", "pkg:radstudio/delphi/rtl@37.0",
         "delphi", full},
        {"C++Builder", "CppRtl", "1.0.0.0", TRadPersonality::rpCppBuilder, "d", "pkg:radstudio/cppb/cpprtl@1.0.0.0",
         "cppb", full},
        {"both personalities", "Data Tools", "2.1", TRadPersonality::rpBoth, "d", "pkg:radstudio/data_tools@2.1",
         "both", without({"group"})},
        {"no version", "Data Tools", "", TRadPersonality::rpDelphi, "d", "pkg:radstudio/delphi/data_tools", "delphi",
         without({"version"})},
        {"both personalities, no version, no description", "Data Tools", "", TRadPersonality::rpBoth, "",
         "pkg:radstudio/data_tools", "both", without({"version", "description", "group"})},
        {"blanks and capitals", "My  VCL Lib ", "1", TRadPersonality::rpDelphi, "d",
         "pkg:radstudio/delphi/my__vcl_lib_@1", "delphi", full},
        {"non-ASCII capitals",
         "\xC3\x84RGER \xC3\x9C"
         "ber",
         "1", TRadPersonality::rpDelphi, "d", "pkg:radstudio/delphi/%C3%84rger_%C3%9Cber@1", "delphi", full},
        {"version kept, percent-encoded", "Lib", "1.0 Beta/2", TRadPersonality::rpDelphi, "d",
         "pkg:radstudio/delphi/lib@1.0%20Beta%2F2", "delphi", full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSampleInstallation installation;
        // The display name differs from the folder, so a mix-up of the two shows in the name or in
        // the package URL.
        const TRadLib& lib =
            installation.AddLibrary(c.Folder, "Name of " + c.Folder, c.Version, c.Personality, c.Description);
        const TJsonDocument document = Document(installation.Root(), lib);
        const TJsonValue& component = At(document.Root(), "metadata.component");

        EXPECT_EQ(MakePurl(lib), c.Purl);
        EXPECT_EQ(Keys(component), c.ComponentKeys);
        EXPECT_EQ(At(component, "bom-ref").Text(), c.Purl);
        EXPECT_EQ(At(component, "purl").Text(), c.Purl);
        EXPECT_EQ(At(component, "name").Text(), "Name of " + c.Folder);
        // The first entry of dependencies is the library itself. Its ref must equal the bom-ref
        // above, or the entry would point at nothing.
        EXPECT_EQ(At(document.Root(), "dependencies.0.ref").Text(), c.Purl);
        EXPECT_EQ(At(document.Root(), "metadata.properties.1.value").Text(), c.PersonalityText);
        EXPECT_EQ(At(document.Root(), "metadata.properties.2.value").Text(), c.Folder);
        // At throws for a missing member, so it is asked just when the case has a version. The
        // comparison of keys has already covered the absence.
        if (!c.Version.empty()) {
            EXPECT_EQ(At(component, "version").Text(), c.Version);
        }
        // The file name takes the folder as it is, with capitals and blanks, unlike the package
        // URL.
        EXPECT_EQ(ExtractFileName(lib.TargetSbomFile()), c.Folder + ".CDX.json");
    }
}

TEST(CdxWriter, EveryShapeOfSbomPassesTheProgramsOwnValidator)
{
    TSampleInstallation installation;
    // The validator answers with a list of messages, and an empty list means that the file passed.
    for (const auto& sbom : installation.WriteEveryShape())
        EXPECT_EQ(TCdxValidator::ValidateFile(sbom.Path), std::vector<std::string>{}) << sbom.Shape;
}

TEST(CdxWriter, ALibraryWithoutDependenciesHasEmptyListsInTheTwoLineForm)
{
    TSampleInstallation installation;
    const TRadLib& lib = installation.AddLibrary("rtl", "Delphi rtl", "37.0", TRadPersonality::rpDelphi);
    const std::string text = FormatJson(Document(installation.Root(), lib).Root(), 2);

    // An empty list still takes two lines, its closing bracket back at the member's own
    // indentation. The library keeps its entry under dependencies even when dependsOn is empty.
    EXPECT_NE(text.find("\r\n  \"components\": [\r\n  ],\r\n  \"dependencies\": [\r\n    {\r\n      \"ref\": "
                        "\"pkg:radstudio/delphi/rtl@37.0\",\r\n      \"dependsOn\": [\r\n      ]\r\n    }\r\n  ]\r\n}"),
              std::string::npos)
        << text;
    // No line end follows the closing brace.
    EXPECT_EQ(text.back(), '}');
}

TEST(CdxWriter, DependenciesKeepTheirListOrderAndTheirOwnShapes)
{
    TSampleInstallation installation;
    TRadLib& zeta = installation.AddLibrary("Zeta", "", "", TRadPersonality::rpBoth);
    TRadLib& alpha = installation.AddLibrary("alpha", "Alpha", "3.0", TRadPersonality::rpCppBuilder, "ignored");
    // Zeta stands before alpha, so sorting by name without regard to case would turn them round
    // and be noticed. The references to both are still used after further libraries were added, so
    // the catalog must not move its entries.
    const TRadLib& lib = installation.AddLibrary("App Lib", "App", "1", TRadPersonality::rpDelphi, {}, {&zeta, &alpha});
    const TJsonDocument document = Document(installation.Root(), lib);

    const auto components = At(document.Root(), "components").Elements();
    ASSERT_EQ(components.size(), 2u);
    // A dependency has fewer members than the main component: no description, manufacturer or
    // external references, even where a description was given. An empty name is still written,
    // while an empty version is left out.
    const std::vector<std::string> common = {"type", "bom-ref", "name", "purl", "licenses", "publisher", "supplier"};
    EXPECT_EQ(Keys(components[0]), common);
    EXPECT_EQ(At(components[0], "name").Text(), "");
    EXPECT_EQ(At(components[0], "purl").Text(), "pkg:radstudio/zeta");
    EXPECT_EQ(Keys(components[1]), (std::vector<std::string>{"type", "bom-ref", "name", "version", "group", "purl",
                                                             "licenses", "publisher", "supplier"}));
    EXPECT_EQ(At(components[1], "bom-ref").Text(), "pkg:radstudio/cppb/alpha@3.0");

    const auto dependencies = At(document.Root(), "dependencies").Elements();
    // One entry for the library and one for each of its two dependencies. The dependencies' own
    // entries hold just a ref, without a dependsOn list.
    ASSERT_EQ(dependencies.size(), 3u);
    const auto dependsOn = At(dependencies[0], "dependsOn").Elements();
    ASSERT_EQ(dependsOn.size(), 2u);
    EXPECT_EQ(dependsOn[0].Text(), "pkg:radstudio/zeta");
    EXPECT_EQ(dependsOn[1].Text(), "pkg:radstudio/cppb/alpha@3.0");
    EXPECT_EQ(Keys(dependencies[1]), std::vector<std::string>{"ref"});
    EXPECT_EQ(At(dependencies[1], "ref").Text(), "pkg:radstudio/zeta");
    EXPECT_EQ(At(dependencies[2], "ref").Text(), "pkg:radstudio/cppb/alpha@3.0");
}

TEST(CdxWriter, AnInstallationWithoutFactsLeavesOutTheirMembers)
{
    TSampleInstallation installation;
    const TRadLib& lib = installation.AddLibrary("rtl", "Delphi rtl", "37.0", TRadPersonality::rpDelphi);
    struct TCase {
        std::string Root;
        std::string Label;
    };
    // AddIde is not called, so neither root has an IDE executable to read. The library has version
    // 37.0 in both cases, so the empty label of the second shows that the label does not come from
    // the library. The IDE's name is then "Delphi " with its blank at the end.
    const TCase cases[] = {{installation.Root(), "37.0"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Root);
        const TJsonDocument document = Document(c.Root, lib);
        const TJsonValue& ide = At(document.Root(), "metadata.tools.components.1");
        EXPECT_EQ(Keys(ide), (std::vector<std::string>{"type", "name", "publisher"}));
        EXPECT_EQ(At(ide, "name").Text(), "Delphi " + c.Label);
        EXPECT_EQ(At(document.Root(), "metadata.properties.0.name").Text(), "radstudio:bds-version");
        EXPECT_EQ(At(document.Root(), "metadata.properties.0.value").Text(), c.Label);
        EXPECT_EQ(At(document.Root(), "metadata.component").Find("copyright"), nullptr);
        // The first tool is this program and the second the IDE, so the program's version is there
        // even when the IDE's is not.
        EXPECT_EQ(At(document.Root(), "metadata.tools.components.0.version").Text(), OwnFileVersion());
    }
}

TEST(CdxWriter, TheIdeExecutableGivesItsVersionAndCopyrightWhenItHasThem)
{
    using Testing::TVersionNumbers;
    struct TCase {
        const char* What;
        std::function<void(TSampleInstallation&)> AddIde;
        std::string IdeVersion;
        std::string Copyright;
    };
    const TCase cases[] = {
        {"version and copyright", [](TSampleInstallation& aRoot) { aRoot.AddIde(); }, "37.0.57242.3601",
         TSampleInstallation::IdeCopyright},
        {"names in another letter case", [](TSampleInstallation& aRoot) { aRoot.AddIde("BIN/BDS.EXE"); },
         "37.0.57242.3601", TSampleInstallation::IdeCopyright},
        {"no copyright",
         [](TSampleInstallation& aRoot) {
             aRoot.AddIde("bin/bds.exe", TVersionNumbers{29, 0, 51961, 7529}, "");
         },
         "29.0.51961.7529", ""},
        {"no fixed version information",
         [](TSampleInstallation& aRoot) { aRoot.AddIde("bin/bds.exe", std::nullopt, "(c) Someone"); }, "",
         "(c) Someone"},
        {"a copyright of blanks only",
         [](TSampleInstallation& aRoot) {
             aRoot.AddIde("bin/bds.exe", TVersionNumbers{1, 2, 3, 4}, "   ");
         },
         "1.2.3.4", ""},
        {"not a PE file",
         [](TSampleInstallation& aRoot) {
             aRoot.AddIde();
             // Overwrites the executable just added, so the name is found but its content cannot
             // be read as a PE file.
             WriteFileReplacing(aRoot.Root() + "/bin/bds.exe", "MZ but no more");
         },
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSampleInstallation installation;
        const TRadLib& lib = installation.AddLibrary("rtl", "Delphi rtl", "37.0", TRadPersonality::rpDelphi);
        // Has to come before Document, which reads the installation's facts at that moment.
        c.AddIde(installation);
        const TJsonDocument document = Document(installation.Root(), lib);
        const TJsonValue& ide = At(document.Root(), "metadata.tools.components.1");
        EXPECT_EQ(At(ide, "name").Text(), "Delphi 37.0");
        const TJsonValue* version = ide.Find("version");
        // A missing member turns into "(none)" on both sides. A member that is there but empty
        // gives "" and fails the comparison.
        EXPECT_EQ(version ? version->Text() : "(none)", c.IdeVersion.empty() ? "(none)" : c.IdeVersion);
        const TJsonValue* copyright = At(document.Root(), "metadata.component").Find("copyright");
        EXPECT_EQ(copyright ? copyright->Text() : "(none)", c.Copyright.empty() ? "(none)" : c.Copyright);
    }
}

TEST(CdxWriter, ARootWithCharactersNotAllowedInPathsMakesNoInstallationToWriteFor)
{
    // The constructor itself refuses the root because of the "|", so no writer can be made for it.
    EXPECT_THROW(TInstallation("C:\\Studio\\37.0|x"), EArgumentError);
}

TEST(CdxWriter, WritingAgainReplacesTheFileWithANewSerialNumber)
{
    TSampleInstallation installation;
    const TRadLib& lib = installation.AddGoldenLibrary();
    const TInstallation studio(installation.Root());
    const TCdxWriter writer(studio);
    const std::string first = ReadAll(writer.WriteSbom(lib));
    const std::string second = ReadAll(writer.WriteSbom(lib));

    // The matches hold iterators into first and second, which is why both texts are kept in named
    // strings and not searched as temporaries.
    std::smatch one;
    std::smatch two;
    ASSERT_TRUE(std::regex_search(first, one, SerialLine));
    ASSERT_TRUE(std::regex_search(second, two, SerialLine));
    EXPECT_NE(one.str(), two.str());
    EXPECT_EQ(WithoutVolatileValues(first), WithoutVolatileValues(second));
    EXPECT_EQ(Names(lib.SourcePath()), std::vector<std::string>{"Data Tools.CDX.json"});
}

TEST(CdxWriter, AnSbomWhoseNameDiffersInLetterCaseIsTheFileReplaced)
{
    TSampleInstallation installation;
    const TRadLib& lib = installation.AddLibrary("Data Tools", "Data Tools", "2.1", TRadPersonality::rpDelphi);
    // The library's own target is "Data Tools.CDX.json", so this name differs from it in letter
    // case alone.
    const std::string existing = lib.SourcePath() + "/data tools.cdx.json";
    WriteFileReplacing(existing, "old");

    const TInstallation studio(installation.Root());
    const std::string written = TCdxWriter(studio).WriteSbom(lib);
    EXPECT_NE(ReadAll(existing), "old");
    const std::vector<std::string> names = Names(lib.SourcePath());
    // Where the file system folds case, both spellings open the same file, so the target's path
    // comes back and the listing may show either spelling. Elsewhere the writer has to find the
    // existing file and answer with its path, or a second SBOM would appear beside it.
    if (Testing::NamesFoldCase) {
        EXPECT_EQ(written, lib.TargetSbomFile());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(SameTextAscii(names[0], "data tools.cdx.json")) << names[0];
    } else {
        EXPECT_EQ(written, existing);
        EXPECT_EQ(names, std::vector<std::string>{"data tools.cdx.json"});
    }
}

// Gives the table below a plain function for each error class. The cast also accepts classes
// derived from T, so a more special error passes for its base.
template <typename T> bool Is(const std::exception& aError)
{
    return dynamic_cast<const T*>(&aError) != nullptr;
}

constexpr char OldSbom[] = "{\"bomFormat\": \"CycloneDX\", \"note\": \"the SBOM that was there\"}";

// One way of making the write of an SBOM fail. Prepare answers why the way cannot be used here, or "".
struct TFailingWrite {
    const char* What;
    // The mount is handed over by reference so that it outlives Prepare and is still in place
    // during the write.
    std::function<std::string(const TRadLib&, std::unique_ptr<Testing::TTmpfsMount>&)> Prepare;
    bool (*IsExpectedKind)(const std::exception&);
    // True where permission bits are the obstacle: root passes over them, so the write would
    // succeed and prove nothing.
    bool Unprivileged = false;
};

// Writes the SBOM, expects an error of the kind that names the target, and checks that the folder holds
// exactly what it held before. Answers "" when all of that holds, else what went wrong.
std::string FailsAndKeepsTheFolder(const TCdxWriter& aWriter, const TRadLib& aLib, const TFailingWrite& aWay)
{
    const bool folderExists = DirectoryExists(aLib.SourcePath());
    // A missing folder is a valid starting point. The list is then empty, and the folder must
    // still be missing afterwards.
    const std::vector<std::string> before = folderExists ? Names(aLib.SourcePath()) : std::vector<std::string>{};
    const std::string target = aLib.TargetSbomFile();
    const std::string old = FileExists(target) ? ReadAll(target) : std::string();
    try {
        aWriter.WriteSbom(aLib);
        // Reached when WriteSbom returns normally, which is itself the failure looked for here.
        return "no error";
    } catch (const std::exception& e) {
        if (!aWay.IsExpectedKind(e))
            return std::string("unexpected kind: ") + e.what();
        // The message must hold the full target path, not that of a temporary file or of the
        // folder alone.
        if (std::string(e.what()).find(target) == std::string::npos)
            return std::string("the message does not name the target: ") + e.what();
    }
    if (DirectoryExists(aLib.SourcePath()) != folderExists)
        return "the folder appeared";
    // The list of names shows a stray temporary file or a lost SBOM, but not changed content,
    // which is why the old text is compared separately.
    if (folderExists && Names(aLib.SourcePath()) != before)
        return "the folder's entries changed";
    if (FileExists(target) && ReadAll(target) != old)
        return "the old SBOM changed";
    return {};
}

std::string PutOldSbom(const TRadLib& aLib)
{
    WriteFileReplacing(aLib.TargetSbomFile(), OldSbom);
    // The empty answer means "ready", so a Prepare can pass this result on as its own.
    return {};
}

std::string MountTmpfs(const TRadLib& aLib, std::unique_ptr<Testing::TTmpfsMount>& aMount)
{
    // Mounting over the folder hides what it held, so the old SBOM is written afterwards, into the
    // new file system of 64 KiB.
    aMount = std::make_unique<Testing::TTmpfsMount>(aLib.SourcePath(), 64 * 1024);
    return aMount->Mounted() ? PutOldSbom(aLib) : "mounting a tmpfs needs root on Linux";
}

TEST(CdxWriter, AFailedWriteLeavesTheOldSbomAndNoStrayFile)
{
    using TMount = std::unique_ptr<Testing::TTmpfsMount>;
    // Each way names the error expected: a missing folder gives EInOutError, a target that cannot
    // be created or replaced EFCreateError, and a disk that fills up EWriteError. The first two
    // ways put no old SBOM there, so for them the check comes down to the folder's state.
    const TFailingWrite ways[] = {
        {"target folder missing",
         [](const TRadLib& aLib, TMount&) {
             // remove_all counts the folder itself, so 0 means that there was nothing to remove.
             return std::filesystem::remove_all(aLib.SourcePath()) > 0 ? std::string() : "removing it failed";
         },
         Is<EInOutError>},
        {"target name taken by a folder",
         [](const TRadLib& aLib, TMount&) {
             return std::filesystem::create_directory(aLib.TargetSbomFile()) ? std::string() : "mkdir failed";
         },
         Is<EFCreateError>},
#ifndef _WIN32
        {"folder without write permission",
         [](const TRadLib& aLib, TMount&) {
             PutOldSbom(aLib);
             // Without the write bit no new file can be made in the folder, not even a temporary
             // one.
             return ::chmod(aLib.SourcePath().c_str(), 0555) == 0 ? std::string() : "chmod failed";
         },
         Is<EFCreateError>, true},
        {"SBOM without write permission in a folder open to everyone",
         [](const TRadLib& aLib, TMount&) {
             PutOldSbom(aLib);
             // Renaming over a file asks for write permission on the folder and not on the file.
             // With the folder open to everyone, the SBOM's own 0444 has to be what makes the
             // write fail.
             return ::chmod(aLib.SourcePath().c_str(), 0777) == 0 && ::chmod(aLib.TargetSbomFile().c_str(), 0444) == 0
                        ? std::string()
                        : "chmod failed";
         },
         Is<EFCreateError>, true},
#else
        {"SBOM marked read-only",
         [](const TRadLib& aLib, TMount&) {
             PutOldSbom(aLib);
             std::filesystem::permissions(aLib.TargetSbomFile(), std::filesystem::perms::all,
                                          std::filesystem::perm_options::remove);
             return std::string();
         },
         Is<EFCreateError>},
#endif
        {"read-only file system",
         [](const TRadLib& aLib, TMount& aMount) {
             const std::string reason = MountTmpfs(aLib, aMount);
             // The || binds tighter than the ?:, so a failed mount passes its reason on without
             // the remount being tried. After a good mount the reason is empty, which is also the
             // answer for success. The old SBOM must already be there, as nothing can be written
             // after the remount.
             return !reason.empty() || aMount->MakeReadOnly() ? reason : "remounting read-only failed";
         },
         Is<EFCreateError>},
        {"disk full",
         [](const TRadLib& aLib, TMount& aMount) {
             const std::string reason = MountTmpfs(aLib, aMount);
             // The space is used up before the folder is listed, so anything this adds belongs to
             // the state that must be kept.
             return !reason.empty() || aMount->FillUp("filler") ? reason : "filling the tmpfs failed";
         },
         Is<EWriteError>},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.What);
        // A new installation for each way, so that removed folders or changed permissions do not
        // reach the next one.
        TSampleInstallation installation;
        const TRadLib& lib = installation.AddGoldenLibrary();
        // Declared after the installation and therefore destroyed before it.
        TMount mount;
        const std::string unusable = way.Prepare(lib, mount);
        if (!unusable.empty()) {
            // GTEST_SKIP would leave the whole test, so an unusable way is just reported and the
            // loop goes on to the rest.
            std::cout << "[ SKIPPED  ] " << way.What << ": " << unusable << "\n";
            continue;
        }
        // After the mount: a root's handle opened before it keeps the mount namespace it was opened in.
        const TInstallation studio(installation.Root());
        const TCdxWriter writer(studio);
#ifndef _WIN32
        if (way.Unprivileged) {
            // Just a yes or no comes back from this run, so a failure here does not say which
            // check went wrong.
            EXPECT_TRUE(Testing::RunUnprivileged([&] { return FailsAndKeepsTheFolder(writer, lib, way).empty(); }));
            continue;
        }
#endif
        EXPECT_EQ(FailsAndKeepsTheFolder(writer, lib, way), "");
    }
}

TEST(CdxWriter, AFolderNameWithCharactersNotAllowedInPathsIsAnArgumentError)
{
    TSampleInstallation installation;
    TRadLibRecord record;
    // Just the folder name holds the bad character, while the source path is a real folder
    // borrowed from another library. The error must therefore come from building the target's
    // name.
    record.Folder = "Da|ta";
    record.SourcePath = installation.AddLibrary("Data", "Data", "1", TRadPersonality::rpDelphi).SourcePath();
    record.DisplayName = "Data";
    record.Version = "1";
    const TRadLib& lib = installation.Catalog().Add(std::move(record));
    try {
        const TInstallation studio(installation.Root());
        TCdxWriter(studio).WriteSbom(lib);
        // FAIL returns from the test, so the check below runs just when the expected error was
        // caught.
        FAIL() << "no error";
    } catch (const EArgumentError&) {
    }
    // The refusal must come before anything is created in the folder.
    EXPECT_TRUE(Names(lib.SourcePath()).empty());
}

}  // namespace
}  // namespace Ledgerwick
