/*
 * Joins the log entries into one text for copying, oldest first.
 */
#include "app/LogList.h"

namespace Ledgerwick {

std::string TLogList::CopyText() const
{
    std::string text;
    for (const TLogEntry& entry : FEntries)
        text += CopyLine(entry) + "\r\n";
    return text;
}

}  // namespace Ledgerwick
