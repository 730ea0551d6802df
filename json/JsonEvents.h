#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

#include "platform/TextDigest.h"
#include "json/Json.h"

namespace Ledgerwick {

/// A key, string or number's literal as a reader hands it over: whole, or, when it is longer than the events'
/// TextLimit, cut to a start of it and told apart from other texts by the digest of all of it.
struct TJsonText {
    TJsonText(std::string_view aText) : Text(aText) {}
    TJsonText(std::string_view aStart, const TTextDigest& aDigest) : Text(aStart), Cut(true), Digest(aDigest) {}

    /// The whole text, or, when Cut, a start of it that is longer than the TextLimit asked for and ends where a
    /// character ends.
    std::string_view Text;
    bool Cut = false;
    /// Of the whole text, when Cut.
    TTextDigest Digest{};

    /// The digest of the whole text (DigestOf), cut or not.
    TTextDigest WholeDigest() const { return Cut ? Digest : DigestOf(Text); }
};

/// What a reader hands on of a JSON text, value by value in document order, for a reader that keeps only what it
/// needs instead of the whole document: inside an object each value follows its Key, and End closes the innermost
/// object or array. A text is valid only during the call that hands it over.
class TJsonEvents {
public:
    virtual ~TJsonEvents() = default;

    /// How many bytes of the next key, string or number's literal this reader uses: a longer one may be handed over
    /// cut (TJsonText), so that the reading need not hold it. Asked before each of them.
    virtual std::size_t TextLimit() const { return std::numeric_limits<std::size_t>::max(); }

    /// The text is read once more from its start: everything handed over so far is void.
    virtual void Restart() = 0;
    virtual void BeginObject() = 0;
    virtual void BeginArray() = 0;
    virtual void End() = 0;
    virtual void Key(const TJsonText& aName) = 0;
    virtual void String(const TJsonText& aText) = 0;
    /// The number's literal text, such as "1.50".
    virtual void Number(const TJsonText& aLiteral) = 0;
    virtual void Bool(bool aValue) = 0;
    virtual void Null() = 0;
};

/// Hands aValue and everything below it to aEvents, as a reading of its text would, every text whole.
void ReplayJson(const TJsonValue& aValue, TJsonEvents& aEvents);

}  // namespace Ledgerwick
