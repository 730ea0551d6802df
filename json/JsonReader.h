#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/Json.h"
#include "json/JsonEvents.h"
#include "json/TextPosition.h"

namespace Ledgerwick {

/// Deepest nesting of arrays and objects that ParseJson accepts.
inline constexpr int MaxJsonDepth = 512;

/// Parses exactly one JSON value with optional white space around it; the document keeps the text. Strings are
/// checked as UTF-8; every number the grammar allows is read, whatever its magnitude, with its literal text. A
/// text the reader refuses (syntax, invalid UTF-8, a second value, nesting deeper than MaxJsonDepth, a string,
/// array or object longer than TJsonValue::MaxSize) gives no document; nothing is raised.
std::optional<TJsonDocument> ParseJson(std::string aText);

/// What ReadJson made of a text: the document, or none and the position at which the reader stopped (where the
/// text breaks the grammar, is no UTF-8 or nests too deep, or the end of a text cut short).
struct TJsonRead {
    std::optional<TJsonDocument> Document;
    TTextPosition Stop;
};

/// ParseJson that also tells where a refused text went wrong.
TJsonRead ReadJson(std::string aText);

/// Reads aText as ParseJson does and hands its values to aEvents instead of building a document, so that a reader
/// that keeps little costs little beyond the text. True where ParseJson gives a document, and where only
/// TJsonValue::MaxSize, a bound of the model, stops it; a refused text may have handed over some values first.
/// Nothing is raised but what aEvents raises.
bool ReadJson(std::string_view aText, TJsonEvents& aEvents);

/// ReadJson of the bytes of a text file, decoded as DecodeText decodes them: UTF-8 (after a UTF-8 mark or none)
/// is read as it is; any other text is decoded as it is read (TTextDecoder), never held decoded, and of its keys,
/// strings and numbers only as much is held as aEvents uses (TJsonEvents::TextLimit). The answer and the values
/// handed over are those of ReadJson of DecodeText(aBytes), apart from where texts are cut.
bool ReadJsonBytes(std::string_view aBytes, TJsonEvents& aEvents);

}  // namespace Ledgerwick
