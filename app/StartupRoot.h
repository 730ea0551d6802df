#pragma once

#include <string>

namespace Ledgerwick {

/// The Studio root to start with: the setting StudioRoot when a folder of that name exists, else the
/// installation the system knows of (TBdsInfo::DetectStudioRoot), which may be "". Neither trimmed nor made
/// canonical: each caller does that as it needs.
std::string StartupStudioRoot();

/// Where StartupStudioRoot found its root.
enum class TStartupRootOrigin { sroNone, sroSettings, sroInstalled };

struct TStartupRoot {
    std::string Root;
    TStartupRootOrigin Origin = TStartupRootOrigin::sroNone;
};

/// StartupStudioRoot with where it came from; sroNone for "".
TStartupRoot StartupStudioRootAndOrigin();

/// A root as the scan and the writer need it: absolute, without "." or ".." steps and without a separator at
/// the end, so that its last part is the version label ("R/37.0//" and "R/37.0/." both give "R/37.0"), in the
/// system's own form (AbsolutePath: on Windows "C:/R/37.0" gives "C:\R\37.0", UNC and \\?\ roots stay).
/// "" stays "". Raises EArgumentError for a root that is not UTF-8 text, which no SBOM may hold, and EInOutError
/// for one that cannot be made absolute.
std::string CanonicalStudioRoot(const std::string& aRoot);

}  // namespace Ledgerwick
