#include "platform/JsonWrite.h"

namespace Ledgerwick {

namespace {

void AppendString(std::string& aOut, const std::string& aText)
{
    static constexpr char hex[] = "0123456789abcdef";
    aOut += '"';
    for (const char c : aText) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            aOut += "\\\"";
            break;
        case '\\':
            aOut += "\\\\";
            break;
        case '\n':
            aOut += "\\n";
            break;
        case '\r':
            aOut += "\\r";
            break;
        case '\t':
            aOut += "\\t";
            break;
        default:
            if (u < 0x20) {
                aOut += "\\u00";
                aOut += hex[u >> 4];
                aOut += hex[u & 0xF];
            } else {
                aOut += c;
            }
        }
    }
    aOut += '"';
}

class TWriter {
public:
    explicit TWriter(TJsonLayout aLayout) : FIndented(aLayout == TJsonLayout::jlIndented) {}

    std::string Take() { return std::move(FOut); }

    void Value(const TJsonValue& aValue, int aDepth)
    {
        switch (aValue.Kind()) {
        case TJsonKind::jkArray:
            Container('[', ']', aValue.Elements().size(), aDepth,
                      [&](std::size_t i) { Value(*aValue.Elements()[i], aDepth + 1); });
            break;
        case TJsonKind::jkObject:
            Container('{', '}', aValue.Members().size(), aDepth, [&](std::size_t i) {
                const auto& member = aValue.Members()[i];
                AppendString(FOut, member.Name);
                FOut += FIndented ? ": " : ":";
                Value(*member.Value, aDepth + 1);
            });
            break;
        case TJsonKind::jkString:
            AppendString(FOut, aValue.Text());
            break;
        case TJsonKind::jkNull:
            FOut += "null";
            break;
        default:
            FOut += aValue.ScalarText();
        }
    }

private:
    template <typename TItem> void Container(char aOpen, char aClose, std::size_t aCount, int aDepth, TItem aItem)
    {
        FOut += aOpen;
        for (std::size_t i = 0; i < aCount; ++i) {
            if (i > 0)
                FOut += ',';
            NewLine(aDepth + 1);
            aItem(i);
        }
        if (aCount > 0)
            NewLine(aDepth);
        FOut += aClose;
    }

    void NewLine(int aDepth)
    {
        if (!FIndented)
            return;
        FOut += '\n';
        FOut.append(static_cast<std::size_t>(aDepth) * 2, ' ');
    }

    bool FIndented;
    std::string FOut;
};

} // namespace

std::string WriteJsonText(const TJsonValue& aValue, TJsonLayout aLayout)
{
    TWriter writer(aLayout);
    writer.Value(aValue, 0);
    std::string text = writer.Take();
    if (aLayout == TJsonLayout::jlIndented)
        text += '\n';
    return text;
}

} // namespace Ledgerwick
