/*
 * Collects what a program file says about itself, reading imports, package information and version
 * strings through one open file. A std::exception from the layers below leaves as EProgramFile, so
 * callers have one type to catch.
 */
#include "application/ProgramFacts.h"

#include "catalog/Ledgerwick.BdsInfo.h"
#include "pe/PeFile.h"
#include "pe/PeImports.h"
#include "platform/FileSystem.h"

namespace Ledgerwick {

TProgramFacts ReadProgramFacts(const std::string& aPath)
{
    TProgramFacts facts;
    facts.Path = aPath;
    try {
        const TReadOnlyFile source(aPath);
        const auto image = TPeFile::Open(source);
        if (!image || (image->Magic() != TPeFile::MagicPe32 && image->Magic() != TPeFile::MagicPe32Plus))
            throw EProgramFile("Not a Windows program, DLL or package (no PE32 or PE32+ image): " + aPath);
        // A truncated image is recorded, not refused; MatchProgram turns the flag into a warning.
        facts.Truncated = !image->IsWhole();
        facts.Imports = ReadModuleImports(source);
        facts.PackageInfo = ReadPePackageInfo(source);
        const std::optional<TVersionInfo> version = TBdsInfo::ReadVersionInfo(source);
        facts.ProductName = TBdsInfo::VersionInfoStringOf(version, "ProductName");
        facts.FileDescription = TBdsInfo::VersionInfoStringOf(version, "FileDescription");
        facts.ProductVersion = TBdsInfo::VersionInfoStringOf(version, "ProductVersion");
        facts.FileVersion = TBdsInfo::FileVersionOf(version);
    } catch (const EProgramFile&) {
        // This handler must stand before the one for std::exception, or the message thrown above
        // would be taken apart and wrapped again.
        throw;
    } catch (const std::exception& E) {
        // The file layer's message names the file and the reason.
        throw EProgramFile(ErrorMessage(E));
    }
    return facts;
}

}  // namespace Ledgerwick
