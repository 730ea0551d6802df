#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// How the first line of a version.txt reads as a version.
enum class TVersionText {
    vtPlain,     ///< empty, or ASCII letters, digits, ".", "+", "-" and "_" alone
    vtOdd,       ///< other characters beside them: taken as the version, with a warning
    vtNoVersion  ///< control characters: no version at all, with a warning
};

TVersionText ClassifyVersionText(std::string_view aText);

/// The warning for a version.txt line that is not plain, quoting it (control characters as \xNN, cut after 256
/// characters with "…").
std::string VersionTextWarning(std::string_view aText, TVersionText aKind);

/// True for digits and dots, such as 37.0 or 23: what the last folder of a Studio root has to be for package
/// names to end in its digits.
bool IsVersionLabel(std::string_view aLabel);

/// The warning for a Studio root whose last folder is no version label, naming the package files looked for.
std::string VersionLabelWarning(std::string_view aLabel, const std::vector<std::string>& aPackageNames);

/// Where the version of a library came from when its package told nothing.
enum class TVersionSource { vsoVersionTxt, vsoIde, vsoNone };

/// The warning for a library whose package is missing (aExists false) or no PE file that can be read.
std::string PackageWarning(const std::string& aPackageFile, bool aExists, TVersionSource aSource,
                           const std::string& aVersion);

/// The warning for a folder the catalog does not list.
std::string NotInCatalogWarning();

}  // namespace Ledgerwick
