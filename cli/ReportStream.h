#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "json/Json.h"

namespace Ledgerwick {

/// The pieces of a JSON report written as it is made, laid out as the indented layout of WriteJsonText lays out
/// the whole report, so that a report never stands whole in memory.
class TReportStream {
public:
    explicit TReportStream(std::ostream& aOut) : FOut(aOut) {}

    /// A value written at a depth: its own lines indented to it, without a line break after it.
    void Value(const TJsonValue& aValue, std::size_t aDepth);
    /// A line break and the indent of a depth.
    void NewLine(std::size_t aDepth);
    void Text(std::string_view aText) { FOut << aText; }

private:
    std::ostream& FOut;
};

/// An array of a report written element by element at aDepth, the depth of the member that holds it; the caller
/// has written the member's name. Close ends it, "[]" when nothing was added.
class TReportArray {
public:
    TReportArray(TReportStream& aStream, std::size_t aDepth);
    void Add(const TJsonValue& aElement);
    /// Starts the next element on its line, for a caller that writes it piece by piece at depth aDepth + 1.
    void Open();
    void Close();

private:
    TReportStream& FStream;
    std::size_t FDepth;
    std::size_t FCount = 0;
};

}  // namespace Ledgerwick
