#include "json/JsonReader.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Encoding.h"
#include "json/JsonBuilder.h"
#include "json/JsonNumber.h"

namespace Ledgerwick {

namespace {

// The text is checked as UTF-8 as a whole before it is read, which refuses exactly what the reader's own check
// inside strings would (outside strings any byte above ASCII is a syntax error), at a fraction of its cost.
constexpr unsigned ParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// Feeds the reader's events to a builder or to TJsonEvents, which have the same calls. Strings and numbers become
// views into the source text wherever the text holds them as they are: the stream stands just behind the token
// when the reader reports it.
template <typename TSink>
class TDocumentHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TDocumentHandler<TSink>> {
public:
    /// aOriginal: the text before HideNumbers, when the reader is shown that text's numbers hidden.
    TDocumentHandler(std::string_view aSource, const rapidjson::MemoryStream& aStream, TSink& aBuilder,
                     std::string_view aOriginal)
        : FSource(aSource), FStream(aStream), FBuilder(aBuilder), FOriginal(aOriginal)
    {
    }

    bool Null()
    {
        FBuilder.Null();
        return true;
    }
    bool Bool(bool aValue)
    {
        FBuilder.Bool(aValue);
        return true;
    }
    bool RawNumber(const char*, rapidjson::SizeType aLength, bool)
    {
        const std::size_t start = FStream.Tell() - aLength;
        // A hidden number stands where its literal stood, which the grammar finds again as HideNumbers did.
        if (!FOriginal.empty())
            FBuilder.Number(FOriginal.substr(start, ScanJsonNumber(FOriginal, start) - start));
        else
            FBuilder.Number(FSource.substr(start, aLength));
        return true;
    }
    bool String(const char* aText, rapidjson::SizeType aLength, bool)
    {
        const auto text = Decoded(aText, aLength);
        if (text)
            FBuilder.String(*text);
        return text.has_value();
    }
    bool Key(const char* aText, rapidjson::SizeType aLength, bool)
    {
        const auto text = Decoded(aText, aLength);
        if (text)
            FBuilder.Key(*text);
        return text.has_value();
    }
    bool StartObject()
    {
        if (FDepth >= MaxJsonDepth)
            return false;
        ++FDepth;
        FBuilder.BeginObject();
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        --FDepth;
        FBuilder.End();
        return true;
    }
    bool StartArray()
    {
        if (FDepth >= MaxJsonDepth)
            return false;
        ++FDepth;
        FBuilder.BeginArray();
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
        --FDepth;
        FBuilder.End();
        return true;
    }

private:
    // The string as the source holds it when it has no escape, else the decoded copy. Every escape is longer
    // than what it decodes to, so the decoded length reaches back from the closing quote to the opening one only
    // when there was none. A quote inside a string is always escaped, with a backslash before it, and the byte
    // before an opening quote never is one. The source is valid UTF-8, but an escaped lone surrogate such as
    // \udc00 still decodes into bytes that are no UTF-8; such a string is refused like any other malformed text.
    std::optional<std::string_view> Decoded(const char* aText, std::size_t aLength) const
    {
        const std::size_t end = FStream.Tell();
        if (end >= aLength + 2) {
            const std::size_t open = end - 2 - aLength;
            if (FSource[open] == '"' && (open == 0 || FSource[open - 1] != '\\'))
                return FSource.substr(open + 1, aLength);
        }
        const std::string_view decoded(aText, aLength);
        if (!IsValidUtf8(decoded))
            return std::nullopt;
        return decoded;
    }

    std::string_view FSource;
    const rapidjson::MemoryStream& FStream;
    TSink& FBuilder;
    std::string_view FOriginal;
    int FDepth = 0;
};

bool EndsNumber(std::string_view aText, std::size_t aPos)
{
    if (aPos == aText.size())
        return true;
    switch (aText[aPos]) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case ',':
    case ']':
    case '}':
        return true;
    default:
        return false;
    }
}

// The reader refuses numbers beyond the range of a double even when it keeps numbers as text. Every number of
// the grammar outside strings is therefore shown to it as 0 followed by blanks, so that every offset stays, and
// its literal is taken from the original text.
void HideNumbers(std::string& aShown)
{
    const std::size_t size = aShown.size();
    std::size_t pos = 0;
    while (pos < size) {
        const char c = aShown[pos];
        if (c == '"') {
            for (++pos; pos < size && aShown[pos] != '"'; ++pos)
                if (aShown[pos] == '\\')
                    ++pos;
            ++pos;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t end = ScanJsonNumber(aShown, pos);
            if (end == pos) {
                ++pos;
                continue;
            }
            if (EndsNumber(aShown, end)) {
                aShown[pos] = '0';
                std::fill(aShown.begin() + static_cast<std::ptrdiff_t>(pos) + 1,
                          aShown.begin() + static_cast<std::ptrdiff_t>(end), ' ');
            }
            pos = end;
        } else {
            ++pos;
        }
    }
}

// One run of the reader over the source, handing its values to aSink; false where the text is refused.
template <typename TSink>
bool Read(std::string_view aSource, TSink& aSink, std::string_view aOriginal, rapidjson::ParseErrorCode& aError)
{
    rapidjson::MemoryStream stream(aSource.data(), aSource.size());
    TDocumentHandler<TSink> handler(aSource, stream, aSink, aOriginal);
    rapidjson::Reader reader;
    aError = reader.Parse<ParseFlags>(stream, handler).Code();
    if (aError != rapidjson::kParseErrorNone)
        return false;
    // The reader takes a zero byte for the end of the text. Anywhere inside a value that is an error of its own;
    // after the root it would end the text early and hide what follows, so the whole text must have been read.
    return stream.Tell() == aSource.size();
}

// One run of the reader over the source, which the document keeps.
std::optional<TJsonDocument> ReadDocument(const std::shared_ptr<const std::string>& aSource, std::string_view aOriginal,
                                          rapidjson::ParseErrorCode& aError)
{
    TJsonBuilder builder(aSource);
    if (!Read(*aSource, builder, aOriginal, aError))
        return std::nullopt;
    return builder.Finish();
}

}  // namespace

std::optional<TJsonDocument> ParseJson(std::string aText)
{
    if (!IsValidUtf8(aText))
        return std::nullopt;
    const auto original = std::make_shared<const std::string>(std::move(aText));
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    if (auto document = ReadDocument(original, {}, error))
        return document;
    if (error != rapidjson::kParseErrorNumberTooBig)
        return std::nullopt;
    auto shown = std::make_shared<std::string>(*original);
    HideNumbers(*shown);
    return ReadDocument(shown, *original, error);
}

bool ReadJson(std::string_view aText, TJsonEvents& aEvents)
{
    if (!IsValidUtf8(aText))
        return false;
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    if (Read(aText, aEvents, {}, error))
        return true;
    if (error != rapidjson::kParseErrorNumberTooBig)
        return false;
    aEvents.Restart();
    std::string shown(aText);
    HideNumbers(shown);
    return Read(shown, aEvents, aText, error);
}

}  // namespace Ledgerwick
