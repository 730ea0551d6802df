#include "sbom/Ledgerwick.JsonText.h"

#include <cstddef>
#include <vector>

#include "platform/JsonWrite.h"

namespace Ledgerwick {

namespace {

constexpr char LineBreak[] = "\r\n";

bool IsContainer(const TJsonValue& aValue)
{
    return aValue.IsArray() || aValue.IsObject();
}

std::size_t ChildCount(const TJsonValue& aValue)
{
    return aValue.IsArray() ? aValue.Elements().size() : aValue.Members().size();
}

void AppendScalar(std::string& aOut, const TJsonValue& aValue)
{
    switch (aValue.Kind()) {
    case TJsonKind::jkString:
        AppendJsonString(aOut, aValue.Text());
        break;
    case TJsonKind::jkNumber:
        aOut += aValue.Text();
        break;
    case TJsonKind::jkTrue:
        aOut += "true";
        break;
    case TJsonKind::jkFalse:
        aOut += "false";
        break;
    default:
        aOut += "null";
    }
}

// One open container: the children written so far. The explicit stack keeps the depth of a tree built by code
// from turning into the depth of the call stack.
struct TFrame {
    const TJsonValue* Container;
    std::size_t Next;
};

}  // namespace

std::string FormatJson(const TJsonValue& aRoot, int aIndent)
{
    const std::size_t step = aIndent > 0 ? static_cast<std::size_t>(aIndent) : 0;
    std::string out;
    if (!IsContainer(aRoot)) {
        AppendScalar(out, aRoot);
        return out;
    }

    std::vector<TFrame> open;
    out += aRoot.IsArray() ? '[' : '{';
    out += LineBreak;
    open.push_back({&aRoot, 0});
    while (!open.empty()) {
        TFrame& frame = open.back();
        const TJsonValue& container = *frame.Container;
        const std::size_t depth = open.size();
        if (frame.Next == ChildCount(container)) {
            open.pop_back();
            out.append((depth - 1) * step, ' ');
            out += container.IsArray() ? ']' : '}';
            if (!open.empty()) {
                const TFrame& parent = open.back();
                if (parent.Next < ChildCount(*parent.Container))
                    out += ',';
                out += LineBreak;
            }
            continue;
        }

        const std::size_t index = frame.Next++;
        out.append(depth * step, ' ');
        const TJsonValue* child = nullptr;
        if (container.IsArray()) {
            child = container.Elements()[index].get();
        } else {
            const auto& member = container.Members()[index];
            AppendJsonString(out, member.Name);
            out += ": ";
            child = member.Value.get();
        }
        if (child != nullptr && IsContainer(*child)) {
            out += child->IsArray() ? '[' : '{';
            out += LineBreak;
            open.push_back({child, 0});
            continue;
        }
        if (child != nullptr)
            AppendScalar(out, *child);
        else
            out += "null";
        if (frame.Next < ChildCount(container))
            out += ',';
        out += LineBreak;
    }
    return out;
}

}  // namespace Ledgerwick
