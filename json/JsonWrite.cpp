/*
 * Turns a JSON value into text by appending to one string. The root's opening goes out first; a
 * loop then takes the innermost open container, writes its next child or its closing bracket, and
 * ends when the stack of open containers is empty. A child container with content joins the stack
 * instead of starting a nested call, and the height of the stack gives the indentation. String
 * escaping stands apart, and member names and string values both go through it.
 */
#include "json/JsonWrite.h"

#include <vector>

namespace Ledgerwick {

namespace {

std::size_t ChildCount(const TJsonValue& aValue)
{
    return aValue.IsArray() ? aValue.Elements().size() : aValue.Members().size();
}

// Writes with an explicit stack of open containers, so that the depth of a document built by code never
// becomes the depth of the call stack.
class TWriter {
public:
    // Without a line break the step is 0, so NewLine adds nothing at all; an indent below 0 also
    // counts as 0 instead of becoming a huge unsigned number.
    explicit TWriter(const TJsonLayout& aLayout)
        : FLayout(aLayout),
          FStep(aLayout.Indent > 0 && !aLayout.LineBreak.empty() ? static_cast<std::size_t>(aLayout.Indent) : 0),
          FNameSeparator(aLayout.LineBreak.empty() ? ":" : ": ")
    {
    }

    std::string Write(const TJsonValue& aRoot)
    {
        Value(aRoot);
        while (!FOpen.empty()) {
            TFrame& frame = FOpen.back();
            const TJsonValue& container = *frame.Container;
            const std::size_t depth = FOpen.size() - 1;
            if (frame.Next == ChildCount(container)) {
                FOpen.pop_back();
                NewLine(depth);
                FOut += container.IsArray() ? ']' : '}';
                continue;
            }
            // The index is advanced before the child is written, because Value may push onto FOpen
            // and move its frames, after which the frame reference no longer holds.
            const std::size_t index = frame.Next++;
            if (index > 0)
                FOut += ',';
            NewLine(depth + 1);
            if (container.IsArray()) {
                Value(container.Elements()[index]);
            } else {
                const TJsonMember& member = container.Members()[index];
                AppendJsonString(FOut, member.Name());
                FOut += FNameSeparator;
                Value(member.Value());
            }
        }
        if (FLayout.FinalLineBreak)
            FOut += FLayout.LineBreak;
        return std::move(FOut);
    }

private:
    struct TFrame {
        const TJsonValue* Container;
        std::size_t Next;
    };

    void NewLine(std::size_t aDepth)
    {
        FOut += FLayout.LineBreak;
        FOut.append(aDepth * FStep, ' ');
    }

    // A scalar is written whole; a container is opened, and its children follow from the loop in Write.
    void Value(const TJsonValue& aValue)
    {
        switch (aValue.Kind()) {
        case TJsonKind::jkArray:
        case TJsonKind::jkObject:
            FOut += aValue.IsArray() ? '[' : '{';
            if (ChildCount(aValue) > 0) {
                FOpen.push_back({&aValue, 0});
                break;
            }
            // The empty container was not pushed, so the stack size is its own depth: 0 for the
            // root, 1 for an element of the root.
            if (FLayout.EmptyOnTwoLines)
                NewLine(FOpen.size());
            FOut += aValue.IsArray() ? ']' : '}';
            break;
        case TJsonKind::jkString:
            AppendJsonString(FOut, aValue.Text());
            break;
        case TJsonKind::jkNumber:
            FOut += aValue.Text();
            break;
        case TJsonKind::jkTrue:
            FOut += "true";
            break;
        case TJsonKind::jkFalse:
            FOut += "false";
            break;
        case TJsonKind::jkNull:
            FOut += "null";
            break;
        }
    }

    const TJsonLayout& FLayout;
    const std::size_t FStep;
    const std::string_view FNameSeparator;
    std::vector<TFrame> FOpen;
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
            // Where char is signed, the bytes of a multi-byte UTF-8 sequence are negative; without
            // the cast they would count as below 0x20 and be escaped.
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

std::string WriteJsonText(const TJsonValue& aValue, const TJsonLayout& aLayout)
{
    return TWriter(aLayout).Write(aValue);
}

}  // namespace Ledgerwick
