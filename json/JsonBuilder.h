#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/Json.h"

namespace Ledgerwick {

/// Makes a TJsonDocument value by value in document order: a container is opened, filled and closed, and inside
/// an object each value follows its Key. The reader builds its documents the same way. Calls out of that order
/// (a value without its key, a second root, closing what is not open) raise std::logic_error.
class TJsonBuilder {
public:
    TJsonBuilder();
    /// A builder over a source text that the document keeps: strings and numbers that lie inside it are held
    /// as views instead of copies.
    explicit TJsonBuilder(std::shared_ptr<const std::string> aSource);
    ~TJsonBuilder();
    TJsonBuilder(const TJsonBuilder&) = delete;
    TJsonBuilder& operator=(const TJsonBuilder&) = delete;

    TJsonBuilder& BeginObject();
    TJsonBuilder& BeginArray();
    /// Closes the innermost open object or array.
    TJsonBuilder& End();
    /// The name of the next member of the open object.
    TJsonBuilder& Key(std::string_view aName);
    TJsonBuilder& String(std::string_view aText);
    /// Raises EArgumentError when the literal is not a number of the JSON grammar.
    TJsonBuilder& Number(std::string_view aLiteral);
    TJsonBuilder& Bool(bool aValue);
    TJsonBuilder& Null();
    /// A copy of a value of any document, with everything below it.
    TJsonBuilder& Copy(const TJsonValue& aValue);
    /// A member whose value is a string: Key, then String.
    TJsonBuilder& Member(std::string_view aName, std::string_view aText) { return Key(aName).String(aText); }

    /// The offset in the source text at which the next value begins (Offset() of the value that the next
    /// String, Number, Bool, Null, BeginObject or BeginArray makes); values made without it begin at 0.
    TJsonBuilder& At(std::size_t aOffset)
    {
        FNextOffset = aOffset;
        return *this;
    }

    /// The number of objects and arrays open now.
    std::size_t Depth() const { return FOpen.size(); }
    /// The document once its root value is complete; the builder is empty afterwards.
    TJsonDocument Finish();

private:
    struct TOpen {
        std::size_t First;
        std::size_t Offset;
        TJsonKind Kind;
    };

    void CheckPlace() const;
    void Put(TJsonValue aValue);
    std::size_t TakeOffset() { return std::exchange(FNextOffset, 0); }
    TJsonValue Text(TJsonKind aKind, std::string_view aText);
    void* Allocate(std::size_t aBytes);

    TJsonDocument FDocument;
    bool FHasRoot = false;
    // The values of the open containers, in order; an object's names stand before their values.
    std::vector<TJsonValue> FPending;
    std::vector<TOpen> FOpen;
    std::byte* FFree = nullptr;
    std::size_t FFreeBytes = 0;
    std::size_t FNextBlockBytes;
    std::size_t FNextOffset = 0;
};

}  // namespace Ledgerwick
