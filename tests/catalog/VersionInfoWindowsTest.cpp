#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "pe/PeResources.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/WindowsVersionInfo.h"

namespace Ledgerwick {
namespace {

using Testing::TPeImage;
using Testing::TVersionNumbers;
using Testing::Utf16z;

const char* const Keys[] = {"FileDescription", "LegalCopyright", "FileVersion", "CompanyName",
                            "ProductName",     "ProductVersion", "Comments",    "NoSuchKey"};

// Images made by the test builder in the shapes the readers' own tests use.
std::vector<std::string> BuiltImages(const Testing::TTempDir& aDir)
{
    std::vector<std::pair<std::string, TPeImage>> images(9);
    images[0].first = "fixed version only.exe";
    images[0].second.Dll = false;
    images[0].second.FileVersion = TVersionNumbers{29, 0, 51961, 7529};
    images[0].second.ProductVersion = TVersionNumbers{1, 2, 3, 4};
    images[1].first = "highest version.bpl";
    images[1].second.FileVersion = TVersionNumbers{65535, 65535, 65535, 65535};
    images[2].first = "strings only.bpl";
    images[2].second.Strings = {{0x0409, 1200, {{"FileVersion", "1.0.0.0"}}}};
    images[3].first = "no resources.bpl";
    images[3].second.Imports = {"rtl370.bpl"};
    for (std::size_t i = 4; i < 8; ++i) {
        TPeImage& image = images[i].second;
        image.FileVersion = TVersionNumbers{1, 0, 0, 0};
        image.Strings = {
            {0x0409,
             1200,
             {{"FileDescription", "English"}, {"LegalCopyright", " \t(c) Corvanel\r\n "}, {"Comments", ""}}},
            {0x0407, 1252, {{"FileDescription", "Deutsch"}, {"CompanyName", "Firma"}}}};
    }
    images[4].first = "german first.bpl";
    images[4].second.Translations = {{{0x0407, 1252}, {0x0409, 1200}}};
    images[5].first = "english first.bpl";
    images[5].second.Translations = {{{0x0409, 1200}, {0x0407, 1252}}};
    images[6].first = "translation without table.bpl";
    images[6].second.Translations = {{{0x0410, 1200}, {0x0409, 1200}}};
    images[7].first = "no translation.bpl";
    images[7].second.Translations = std::vector<std::pair<std::uint16_t, std::uint16_t>>{};
    images[8].first = "package.bpl";
    images[8].second.FileVersion = TVersionNumbers{37, 0, 57242, 3601};
    images[8].second.Strings = {{0x0409, 1200, {{"LegalCopyright", "Copyright \xC2\xA9 1995-2025"}}}};
    images[8].second.RcData["DESCRIPTION"] = Utf16z(" \tVCL \xC3\xA9l\xC3\xA9ments\r\n");
    std::vector<std::string> paths;
    for (const auto& [name, image] : images) {
        paths.push_back(aDir / name);
        image.WriteFile(paths.back());
    }
    return paths;
}

std::vector<std::string> FilesIn(const std::string& aFolder)
{
    std::vector<std::string> paths;
    for (const TDirEntry& entry : ListDirectory(aFolder))
        if (!entry.IsDirectory)
            paths.push_back(PathJoin(aFolder, entry.Name));
    return paths;
}

// Every PE file the tests have: the builder's images, the sample installation, the packages a real toolchain
// linked, and the program itself with its resource script.
TEST(VersionInformation, TheProgramsReadersAgreeWithWindows)
{
    Testing::TTempDir dir;
    std::vector<std::string> files = BuiltImages(dir);
    const std::string root = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), dir / "sample");
    for (const std::string& path : FilesIn(PathJoin(root, "bin")))
        files.push_back(path);
    for (const std::string& path : FilesIn(Testing::Native(LEDGERWICK_TOOLCHAIN_BIN)))
        files.push_back(path);
    files.push_back(Testing::Native(LEDGERWICK_CLI_EXE));
    files.push_back(Testing::Native(LEDGERWICK_WINDOW_EXE));
    ASSERT_GE(files.size(), 19u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(TBdsInfo::GetFileVersion(file), Testing::WindowsFileVersion(file));
        for (const char* key : Keys)
            EXPECT_EQ(TBdsInfo::GetVersionInfoString(file, key), Testing::WindowsVersionString(file, key)) << key;
        EXPECT_EQ(TBdsInfo::GetBplDescription(file), Testing::WindowsPackageDescription(file));
    }
}

// The window asks Windows for the highest rights its user has; the tool must start from any console and for a build
// server, so it runs with the rights of its caller. Each says what it is where Windows shows it (the consent
// prompt, the task manager), and both may use the 4 GB a 32-bit program gets on 64-bit Windows. The installer's
// PATH helper has names of its own too, and as it validates nothing, it carries no schemas.
TEST(VersionInformation, EachProgramCarriesItsOwnNamesAndManifestAndTheProjectVersion)
{
    const struct {
        std::string Path;
        const char* Description;
        const char* FileName;
        const char* Level;
        bool Validates;
        bool LargeAddressAware;
    } programs[] = {
        {Testing::Native(LEDGERWICK_CLI_EXE), "Ledgerwick command-line tool", "ledgerwick-cli.exe", "asInvoker", true,
         true},
        {Testing::Native(LEDGERWICK_WINDOW_EXE), "Ledgerwick", "ledgerwick.exe", "highestAvailable", true, true},
        {Testing::Native(LEDGERWICK_PATH_HELPER_EXE), "Ledgerwick PATH helper", "ledgerwick-path.exe", "asInvoker",
         false, false},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.Path);
        EXPECT_EQ(TBdsInfo::GetFileVersion(program.Path), LEDGERWICK_PROJECT_FILE_VERSION);
        EXPECT_EQ(TBdsInfo::GetVersionInfoString(program.Path, "FileVersion"), LEDGERWICK_PROJECT_FILE_VERSION);
        EXPECT_EQ(TBdsInfo::GetFileDescription(program.Path), program.Description);
        EXPECT_EQ(TBdsInfo::GetVersionInfoString(program.Path, "OriginalFilename"), program.FileName);
        EXPECT_EQ(TBdsInfo::GetVersionInfoString(program.Path, "InternalName") + ".exe", program.FileName);
        EXPECT_EQ(TBdsInfo::GetLegalCopyright(program.Path), "Copyright Corvanel");
        const std::string image = ReadFileBytes(program.Path);
        const auto manifest = ReadPeManifest(image);
        ASSERT_TRUE(manifest);
        EXPECT_NE(manifest->find("level=\"" + std::string(program.Level) + "\""), std::string::npos) << *manifest;
        EXPECT_EQ(ReadPeRcData(image, "CDX_SCHEMA_BOM").has_value(), program.Validates);
        EXPECT_EQ(ReadPeRcData(image, "CDX_SCHEMA_SPDX").has_value(), program.Validates);
        if (!program.LargeAddressAware)
            continue;
        // The COFF header follows the PE signature, whose place the DOS header gives at 0x3C; its characteristics
        // are the last two of its twenty bytes.
        ASSERT_GT(image.size(), 0x40u);
        const auto at = [&image](std::size_t aOffset) { return static_cast<unsigned char>(image.at(aOffset)); };
        const std::size_t pe = at(0x3C) | at(0x3D) << 8 | at(0x3E) << 16 | static_cast<std::size_t>(at(0x3F)) << 24;
        const unsigned characteristics = at(pe + 22) | at(pe + 23) << 8;
        EXPECT_NE(characteristics & 0x20u, 0u) << "IMAGE_FILE_LARGE_ADDRESS_AWARE";
    }
}

}  // namespace
}  // namespace Ledgerwick
