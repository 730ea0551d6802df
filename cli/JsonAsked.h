#pragma once

namespace CLI {
class App;
}

namespace Ledgerwick {

/// After a parse that failed: whether the command line asked its command for a JSON report (--json, or --format
/// json, and no other --format), as far as it was read, so that a wrong command line is answered in the form a caller
/// parses.
bool JsonReportAsked(const CLI::App& aApp);

}  // namespace Ledgerwick
