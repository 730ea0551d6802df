/*
 * Writes JSON straight to a stream, with commas, line breaks and indents placed by hand.
 * TReportArray puts the comma before each element but the first, so a caller need not know whether
 * another one follows.
 */
#include "cli/ReportStream.h"

#include <string>

#include "json/JsonWrite.h"

namespace Ledgerwick {

namespace {

constexpr std::size_t IndentStep = 2;

}  // namespace

void TReportStream::Value(const TJsonValue& aValue, std::size_t aDepth)
{
    TJsonLayout layout = TJsonLayout::jlIndented;
    layout.FinalLineBreak = false;
    const std::string text = WriteJsonText(aValue, layout);
    // WriteJsonText indents from depth 0, so each line after the first gets the missing indent;
    // the first continues the current line. JSON escapes line breaks inside strings, so each one
    // found here is layout.
    const std::string indent(aDepth * IndentStep, ' ');
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        FOut.write(text.data() + start, static_cast<std::streamsize>(end + 1 - start));
        FOut << indent;
        start = end + 1;
    }
    FOut.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
}

void TReportStream::NewLine(std::size_t aDepth)
{
    FOut << '\n' << std::string(aDepth * IndentStep, ' ');
}

TReportArray::TReportArray(TReportStream& aStream, std::size_t aDepth) : FStream(aStream), FDepth(aDepth)
{
    FStream.Text("[");
}

void TReportArray::Add(const TJsonValue& aElement)
{
    Open();
    FStream.Value(aElement, FDepth + 1);
}

void TReportArray::Open()
{
    if (FCount++ > 0)
        FStream.Text(",");
    FStream.NewLine(FDepth + 1);
}

void TReportArray::Close()
{
    if (FCount > 0)
        FStream.NewLine(FDepth);
    FStream.Text("]");
}

}  // namespace Ledgerwick
