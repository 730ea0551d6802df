#pragma once

#include <string>

namespace Ledgerwick {

/// The Studio root to start with: the setting StudioRoot when a folder of that name exists, else the
/// installation the system knows of (TBdsInfo::DetectStudioRoot), which may be "". Neither trimmed nor made
/// canonical: each caller does that as it needs (TInstallation::CanonicalRoot).
std::string StartupStudioRoot();

}  // namespace Ledgerwick
