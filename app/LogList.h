#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/LogEntry.h"

namespace Ledgerwick {

/// The entries of the log pane in the order they were added. There is no limit; only Clear removes entries.
class TLogList {
public:
    void Add(TLogEntry aEntry) { FEntries.push_back(std::move(aEntry)); }
    void Clear() { FEntries.clear(); }
    std::size_t Count() const { return FEntries.size(); }
    const TLogEntry& operator[](std::size_t aIndex) const { return FEntries.at(aIndex); }

    /// Every entry as its copy line followed by CR LF, the last one included; empty for an empty log.
    std::string CopyText() const;

private:
    std::vector<TLogEntry> FEntries;
};

}  // namespace Ledgerwick
