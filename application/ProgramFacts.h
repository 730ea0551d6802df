#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pe/PePackageInfo.h"
#include "platform/Exceptions.h"

namespace Ledgerwick {

/// A file named as a program that cannot be read or is no PE image; the message names it.
class EProgramFile : public Exception {
public:
    explicit EProgramFile(const std::string& aMessage) : Exception(aMessage) {}
    const char* ClassName() const noexcept override { return "EProgramFile"; }
};

/// What a program, DLL or package built with RAD Studio says about itself.
struct TProgramFacts {
    std::string Path;
    /// The file ends before what its headers declare, so its imports and resources may be read only in part.
    bool Truncated = false;
    /// The module names of its import table.
    std::vector<std::string> Imports;
    std::optional<TPackageInfo> PackageInfo;
    std::string ProductName;
    std::string FileDescription;
    std::string ProductVersion;
    std::string FileVersion;
};

/// Reads the facts of the file at the path, which is read as named. Raises EProgramFile when it cannot be read
/// or is no PE32 or PE32+ image.
TProgramFacts ReadProgramFacts(const std::string& aPath);

}  // namespace Ledgerwick
