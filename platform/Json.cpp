/*
 * Creates JSON nodes through factory functions that fix each node's kind, and links them into a
 * tree whose containers own their children through unique pointers. Children are added at the end
 * and names are looked up from the front. Destruction moves the children into a flat list and
 * frees them from there.
 */
#include "platform/Json.h"

namespace Ledgerwick {

TJsonValue::Ptr TJsonValue::MakeNull()
{
    return Ptr(new TJsonValue(TJsonKind::jkNull));
}

TJsonValue::Ptr TJsonValue::MakeBool(bool aValue)
{
    return Ptr(new TJsonValue(aValue ? TJsonKind::jkTrue : TJsonKind::jkFalse));
}

TJsonValue::Ptr TJsonValue::MakeNumber(std::string aLiteral)
{
    Ptr value(new TJsonValue(TJsonKind::jkNumber));
    value->FText = std::move(aLiteral);
    return value;
}

TJsonValue::Ptr TJsonValue::MakeString(std::string aText)
{
    Ptr value(new TJsonValue(TJsonKind::jkString));
    value->FText = std::move(aText);
    return value;
}

TJsonValue::Ptr TJsonValue::MakeArray()
{
    return Ptr(new TJsonValue(TJsonKind::jkArray));
}

TJsonValue::Ptr TJsonValue::MakeObject()
{
    return Ptr(new TJsonValue(TJsonKind::jkObject));
}

TJsonValue::~TJsonValue()
{
    // The tree is taken apart with one work list instead of recursion, so that a deep tree cannot exhaust the
    // stack. Each node is emptied before it goes, so its own destructor has nothing left to do.
    if (FElements.empty() && FMembers.empty())
        return;
    // For [[1],2] the list first holds [1] and 2; 2 is freed, then [1] hands over its 1 before it
    // goes itself.
    std::vector<Ptr> pending;
    auto takeChildren = [&pending](TJsonValue& aNode) {
        for (auto& element : aNode.FElements)
            pending.push_back(std::move(element));
        for (auto& member : aNode.FMembers)
            pending.push_back(std::move(member.Value));
        aNode.FElements.clear();
        aNode.FMembers.clear();
    };
    takeChildren(*this);
    while (!pending.empty()) {
        Ptr node = std::move(pending.back());
        pending.pop_back();
        // A value moved out through EditMembers leaves a null pointer behind.
        if (node)
            takeChildren(*node);
    }
}

std::string TJsonValue::ScalarText() const
{
    switch (FKind) {
    case TJsonKind::jkString:
    case TJsonKind::jkNumber:
        return FText;
    case TJsonKind::jkTrue:
        return "true";
    case TJsonKind::jkFalse:
        return "false";
    default:
        return {};
    }
}

// The pointer must not be null, since the result refers to the node it holds. That reference
// outlives growth of the array, which moves only the pointers.
TJsonValue& TJsonValue::Add(Ptr aValue)
{
    FElements.push_back(std::move(aValue));
    return *FElements.back();
}

const TJsonValue* TJsonValue::Find(std::string_view aName) const
{
    for (const auto& member : FMembers)
        if (member.Name == aName)
            return member.Value.get();
    return nullptr;
}

// Appends without looking for the name, so after adding "a" twice Find("a") still gives the
// earlier value.
TJsonValue& TJsonValue::AddMember(std::string aName, Ptr aValue)
{
    FMembers.push_back({std::move(aName), std::move(aValue)});
    return *FMembers.back().Value;
}

}  // namespace Ledgerwick
