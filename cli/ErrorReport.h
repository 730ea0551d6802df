#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LogEntry.h"

namespace Ledgerwick {

/// A JSON report of a command that failed: the members of aReportJson (an object, as the report functions
/// write it; "" for a command that had none yet), then "error" holding aMessage. Written as the reports are; a
/// text that is no JSON object comes back as it is.
std::string ReportWithError(const std::string& aReportJson, const std::string& aMessage);

/// A JSON report of the given string members, then "error" holding aMessage: what a command that failed
/// before it had a report of its own knows so far.
std::string ErrorReportJson(const std::vector<std::pair<std::string, std::string>>& aMembers,
                            const std::string& aMessage);

/// The message of the last entry at level Error, the one that says why a command failed; nothing when there is
/// none.
std::optional<std::string> LastErrorMessage(const std::vector<TLogEntry>& aLog);

}  // namespace Ledgerwick
