#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/ExitCode.h"
#include "cli/View.h"

namespace Ledgerwick {

class TInstallation;
class TRadLibCatalog;

/// What the app and installation commands are asked for.
struct TSbomCommandOptions {
    std::vector<std::string> Files;
    /// "" for the default name in the current folder.
    std::string Output;
    std::string ProductName;
    std::string ProductVersion;
    bool RequireAnchors = false;
    bool Json = false;
};

enum class TSbomKind { skApplication, skInstallation };

/// Scans the installation at the view's root as the scan command does, silently but for failures and what it
/// left out, then runs the command of that kind.
TExitCode RunSbomCommand(TSbomKind aKind, TCliView& aView, const TSbomCommandOptions& aOptions, std::ostream& aOut);

/// The SBOM of the application the files make, against the installation scanned into aCatalog: logs
/// through the view what it warns about, checks the document with the validator and writes it unless a finding,
/// an unreadable program or, with RequireAnchors, a library without a current anchor SBOM stops it. With Json the
/// report of every program goes to aOut.
TExitCode RunApplicationSbom(TCliView& aView, const TRadLibCatalog& aCatalog, const TInstallation& aInstallation,
                             const TSbomCommandOptions& aOptions, std::ostream& aOut);

/// The SBOM of the installation scanned into aCatalog, checked and written as the application's.
TExitCode RunInstallationSbom(TCliView& aView, const TRadLibCatalog& aCatalog, const TInstallation& aInstallation,
                              const TSbomCommandOptions& aOptions);

/// The default file of an application's SBOM: the first program's file name with ".cdx.json" in place of its
/// extension, in the current folder.
std::string DefaultApplicationSbomName(const std::string& aProgram);

}  // namespace Ledgerwick
