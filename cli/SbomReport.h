#pragma once

#include <string>
#include <vector>

#include "app/LogEntry.h"

namespace Ledgerwick {

class TRadLibCatalog;
struct TApplicationSbom;

/// The JSON text of the app command: the file written ("" when none was), every program with the runtime
/// packages it names, the units it contains, the libraries matched (folder, bom-ref, linkage, whether it names
/// them itself) and the units of no library; then the log.
std::string ApplicationReportJson(const TApplicationSbom& aSbom, const TRadLibCatalog& aCatalog,
                                  const std::string& aOutput, const std::vector<TLogEntry>& aLog);

}  // namespace Ledgerwick
