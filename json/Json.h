#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

enum class TJsonKind : std::uint8_t { jkNull, jkFalse, jkTrue, jkNumber, jkString, jkArray, jkObject };

/// The kind as messages name it: "null", "a boolean", "a number", "a string", "an array" or "an object".
const char* JsonKindName(TJsonKind aKind);

class TJsonMember;

/// One value of the ordered JSON document model. Objects keep their members in document or insertion order,
/// repeated names included, and a lookup by name finds the first; numbers keep their literal text. A value lives
/// in the TJsonDocument that holds it and is valid as long as that document is; it is only ever read.
class TJsonValue {
public:
    TJsonKind Kind() const { return static_cast<TJsonKind>(FSizeKind >> KindShift); }
    bool IsNull() const { return Kind() == TJsonKind::jkNull; }
    bool IsBool() const { return Kind() == TJsonKind::jkTrue || Kind() == TJsonKind::jkFalse; }
    bool IsNumber() const { return Kind() == TJsonKind::jkNumber; }
    bool IsString() const { return Kind() == TJsonKind::jkString; }
    bool IsArray() const { return Kind() == TJsonKind::jkArray; }
    bool IsObject() const { return Kind() == TJsonKind::jkObject; }

    /// The text of a string, or the literal of a number such as "1.50"; empty for every other kind.
    std::string_view Text() const;
    bool BoolValue() const { return Kind() == TJsonKind::jkTrue; }

    /// The elements of an array; empty for every other kind.
    std::span<const TJsonValue> Elements() const;
    /// The members of an object in order; empty for every other kind.
    std::span<const TJsonMember> Members() const;

    /// The text a rule reads from a scalar: a string's text, a number's literal, "true" or "false", and "" for
    /// null. An object or an array has none.
    std::optional<std::string_view> MemberText() const;
    /// The text of a value standing in an array: as MemberText, but "null" for null and "" for a container.
    std::string_view ElementText() const;

    /// The first member of that name (exact comparison), or nullptr; nullptr for anything but an object.
    const TJsonValue* Find(std::string_view aName) const;
    /// The first member of that name when it is an array, or nullptr.
    const TJsonValue* FindArray(std::string_view aName) const;
    /// The first member of that name when it is an object, or nullptr.
    const TJsonValue* FindObject(std::string_view aName) const;
    /// The MemberText of the first member of that name; none when there is no such member.
    std::optional<std::string_view> FindText(std::string_view aName) const;

    /// Where the value begins in the text it was read from, in bytes; 0 for a value that was built. A value that
    /// begins beyond MaxJsonOffset (in a text above 4 GiB) has that offset.
    std::size_t Offset() const { return FOffset; }

    /// The longest string and the most elements or members that a value holds.
    static constexpr std::size_t MaxSize = (std::size_t{1} << 29) - 1;
    static constexpr std::size_t MaxJsonOffset = 0xFFFFFFFF;

private:
    friend class TJsonBuilder;

    static constexpr unsigned KindShift = 29;

    std::uint32_t Size() const { return FSizeKind & MaxSize; }
    void Set(TJsonKind aKind, std::size_t aSize)
    {
        FSizeKind = (static_cast<std::uint32_t>(aKind) << KindShift) | static_cast<std::uint32_t>(aSize);
    }

    // Strings and numbers point at their characters, containers at their first element or member; the size is
    // the length of the text or the number of elements or members, and shares its word with the kind, so that
    // a value with its offset takes sixteen bytes, whatever its kind.
    const void* FData = nullptr;
    std::uint32_t FSizeKind = 0;
    std::uint32_t FOffset = 0;
};

/// One member of an object: a name and a value.
class TJsonMember {
public:
    std::string_view Name() const { return FName.Text(); }
    const TJsonValue& Value() const { return FValue; }

private:
    friend class TJsonBuilder;

    TJsonValue FName;
    TJsonValue FValue;
};

inline std::string_view TJsonValue::Text() const
{
    if (Kind() != TJsonKind::jkString && Kind() != TJsonKind::jkNumber)
        return {};
    return {static_cast<const char*>(FData), Size()};
}

inline std::span<const TJsonValue> TJsonValue::Elements() const
{
    if (Kind() != TJsonKind::jkArray)
        return {};
    return {static_cast<const TJsonValue*>(FData), Size()};
}

inline std::span<const TJsonMember> TJsonValue::Members() const
{
    if (Kind() != TJsonKind::jkObject)
        return {};
    return {static_cast<const TJsonMember*>(FData), Size()};
}

/// A whole JSON document: the root value and the storage of every value below it, made by ParseJson or by a
/// TJsonBuilder. Values are held in a few large blocks; strings that the text gave without escapes are views
/// into the text, which the document keeps. A moved document keeps its values where they are, apart from the
/// root, which Root() gives anew.
class TJsonDocument {
public:
    /// A document whose root is null.
    TJsonDocument();
    ~TJsonDocument();
    TJsonDocument(TJsonDocument&&) noexcept;
    TJsonDocument& operator=(TJsonDocument&&) noexcept;

    const TJsonValue& Root() const { return FRoot; }
    /// The text the document was read from, which its values' offsets count in; empty for a built document.
    std::string_view Source() const { return FSource ? std::string_view(*FSource) : std::string_view(); }

private:
    friend class TJsonBuilder;

    TJsonValue FRoot;
    std::shared_ptr<const std::string> FSource;
    std::vector<std::unique_ptr<std::byte[]>> FBlocks;
};

}  // namespace Ledgerwick
