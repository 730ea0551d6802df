#pragma once

#include <string>

#include "app/InstallationDiff.h"

namespace Ledgerwick {

/// The comparison as lines: "Added: <folder> (<name>, <version>)", "Removed: ..." and one "Changed: <folder>:
/// <change>" line a change ("version: 1 -> 2", "dependency added: xml"), then the counts of libraries added,
/// removed and changed. Texts from the installations are escaped as log lines are, so a line stays one line.
std::string DiffReportText(const TInstallationDiff& aDiff);

/// One JSON object: oldRoot, newRoot, and the arrays added and removed (folder, displayName, version,
/// personality, external) and changed (folder and its changes, each field, old and new, null where absent).
std::string DiffReportJson(const std::string& aOldRoot, const std::string& aNewRoot, const TInstallationDiff& aDiff);

/// Markdown as a release note carries it: a line naming the two roots, then a table per kind of change (added,
/// removed, changed), each left out when empty.
std::string DiffReportMarkdown(const std::string& aOldRoot, const std::string& aNewRoot,
                               const TInstallationDiff& aDiff);

}  // namespace Ledgerwick
