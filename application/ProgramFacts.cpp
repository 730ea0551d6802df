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
        facts.Imports = ReadModuleImports(source);
        facts.PackageInfo = ReadPePackageInfo(source);
    } catch (const EProgramFile&) {
        throw;
    } catch (const std::exception& E) {
        // The file layer's message names the file and the reason.
        throw EProgramFile(ErrorMessage(E));
    }
    facts.ProductName = TBdsInfo::GetVersionInfoString(aPath, "ProductName");
    facts.FileDescription = TBdsInfo::GetFileDescription(aPath);
    facts.ProductVersion = TBdsInfo::GetVersionInfoString(aPath, "ProductVersion");
    facts.FileVersion = TBdsInfo::GetFileVersion(aPath);
    return facts;
}

}  // namespace Ledgerwick
