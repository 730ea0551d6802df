#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

enum class TJsonKind { jkNull, jkFalse, jkTrue, jkNumber, jkString, jkArray, jkObject };

/// One node of the ordered JSON document model. Objects keep their members in document or insertion order,
/// repeated names included; numbers keep their literal text. A container owns its members and elements.
class TJsonValue {
public:
    using Ptr = std::unique_ptr<TJsonValue>;
    struct TMember {
        std::string Name;
        Ptr Value;
    };

    static Ptr MakeNull();
    static Ptr MakeBool(bool aValue);
    /// The literal is kept as it is written, such as "1.50".
    static Ptr MakeNumber(std::string aLiteral);
    static Ptr MakeString(std::string aText);
    static Ptr MakeArray();
    static Ptr MakeObject();

    ~TJsonValue();
    TJsonValue(const TJsonValue&) = delete;
    TJsonValue& operator=(const TJsonValue&) = delete;

    TJsonKind Kind() const { return FKind; }
    bool IsNull() const { return FKind == TJsonKind::jkNull; }
    bool IsBool() const { return FKind == TJsonKind::jkTrue || FKind == TJsonKind::jkFalse; }
    bool IsNumber() const { return FKind == TJsonKind::jkNumber; }
    bool IsString() const { return FKind == TJsonKind::jkString; }
    bool IsArray() const { return FKind == TJsonKind::jkArray; }
    bool IsObject() const { return FKind == TJsonKind::jkObject; }

    /// The text of a string, or the literal of a number; empty for every other kind.
    const std::string& Text() const { return FText; }
    bool BoolValue() const { return FKind == TJsonKind::jkTrue; }

    /// Scalar text: a string's text, a number's literal, "true", "false", or "" for null and containers.
    std::string ScalarText() const;

    const std::vector<Ptr>& Elements() const { return FElements; }
    TJsonValue& Add(Ptr aValue);

    const std::vector<TMember>& Members() const { return FMembers; }
    /// The members for changing an object in place; the others keep their order.
    std::vector<TMember>& EditMembers() { return FMembers; }
    /// The first member of that name (exact comparison), or nullptr.
    const TJsonValue* Find(std::string_view aName) const;
    TJsonValue& AddMember(std::string aName, Ptr aValue);

private:
    explicit TJsonValue(TJsonKind aKind) : FKind(aKind) {}

    TJsonKind FKind;
    std::string FText;
    std::vector<Ptr> FElements;
    std::vector<TMember> FMembers;
};

}  // namespace Ledgerwick
