/*
 * Turns a JSON tree into text by walking it depth first and appending to one string. Arrays and
 * objects share one routine for brackets, commas and line breaks, which calls back to write the
 * item at an index. String values and member names go through the same escaping function, which
 * other code can call on its own.
 */
#include "platform/JsonWrite.h"

namespace Ledgerwick {

namespace {

class TWriter {
public:
    explicit TWriter(TJsonLayout aLayout) : FIndented(aLayout == TJsonLayout::jlIndented) {}

    // Moves the text out, so it is called once, after the last value.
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
                AppendJsonString(FOut, member.Name);
                FOut += FIndented ? ": " : ":";
                Value(*member.Value, aDepth + 1);
            });
            break;
        case TJsonKind::jkString:
            AppendJsonString(FOut, aValue.Text());
            break;
        case TJsonKind::jkNull:
            FOut += "null";
            break;
        // Numbers and booleans end here. Null has its own case because ScalarText gives the empty
        // text for it.
        default:
            FOut += aValue.ScalarText();
        }
    }

private:
    // Writes commas between items only and puts the closing bracket back at the container's own
    // depth. An empty container stays together as [] or {}. Indented, [1] at depth 0 becomes "[",
    // a line of two blanks and 1, then "]".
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

}  // namespace

void AppendJsonString(std::string& aOut, std::string_view aText)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    aOut += '"';
    for (const char c : aText) {
        switch (c) {
        case '\b':
            aOut += "\\b";
            break;
        case '\t':
            aOut += "\\t";
            break;
        case '\n':
            aOut += "\\n";
            break;
        case '\f':
            aOut += "\\f";
            break;
        case '\r':
            aOut += "\\r";
            break;
        case '"':
            aOut += "\\\"";
            break;
        case '\\':
            aOut += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                aOut += "\\u00";
                aOut += hex[(c >> 4) & 0x0F];
                aOut += hex[c & 0x0F];
            } else {
                aOut += c;
            }
        }
    }
    aOut += '"';
}

std::string WriteJsonText(const TJsonValue& aValue, TJsonLayout aLayout)
{
    TWriter writer(aLayout);
    writer.Value(aValue, 0);
    std::string text = writer.Take();
    if (aLayout == TJsonLayout::jlIndented)
        text += '\n';
    return text;
}

}  // namespace Ledgerwick
