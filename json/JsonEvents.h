#pragma once

#include <string_view>

#include "json/Json.h"

namespace Ledgerwick {

/// What a reader hands on of a JSON text, value by value in document order, for a reader that keeps only what it
/// needs instead of the whole document: inside an object each value follows its Key, and End closes the innermost
/// object or array. A text is valid only during the call that hands it over.
class TJsonEvents {
public:
    virtual ~TJsonEvents() = default;

    /// The text is read once more from its start: everything handed over so far is void.
    virtual void Restart() = 0;
    virtual void BeginObject() = 0;
    virtual void BeginArray() = 0;
    virtual void End() = 0;
    virtual void Key(std::string_view aName) = 0;
    virtual void String(std::string_view aText) = 0;
    /// The number's literal text, such as "1.50".
    virtual void Number(std::string_view aLiteral) = 0;
    virtual void Bool(bool aValue) = 0;
    virtual void Null() = 0;
};

/// Hands aValue and everything below it to aEvents, as a reading of its text would.
void ReplayJson(const TJsonValue& aValue, TJsonEvents& aEvents);

}  // namespace Ledgerwick
