#include "json/JsonReader.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "platform/Encoding.h"
#include "json/JsonBuilder.h"
#include "json/JsonNumber.h"

namespace Ledgerwick {

namespace {

// The text is checked as UTF-8 as a whole before it is read, which refuses exactly what the reader's own check
// inside strings would (outside strings any byte above ASCII is a syntax error), at a fraction of its cost.
constexpr unsigned ParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// Whether a number of the grammar that ends at aPos is followed by what may follow a value.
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

// Feeds the reader's events to a builder or to TJsonEvents, which have the same calls but for the offsets of the
// values, which only the builder keeps. Strings and numbers become views into the source text wherever the text
// holds them as they are: the stream stands just behind the token when the reader reports it.
template <typename TSink, typename TStream>
class TDocumentHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TDocumentHandler<TSink, TStream>> {
public:
    /// aNumbersHidden: the reader is shown the source with its numbers hidden (THidingStream).
    TDocumentHandler(std::string_view aSource, const TStream& aStream, TSink& aBuilder, bool aNumbersHidden)
        : FSource(aSource), FStream(aStream), FBuilder(aBuilder), FNumbersHidden(aNumbersHidden)
    {
    }

    bool Null()
    {
        At(FStream.Tell() - 4).Null();
        return true;
    }
    bool Bool(bool aValue)
    {
        At(FStream.Tell() - (aValue ? 4 : 5)).Bool(aValue);
        return true;
    }
    bool RawNumber(const char*, rapidjson::SizeType aLength, bool)
    {
        const std::size_t start = FStream.Tell() - aLength;
        if (!FNumbersHidden) {
            At(start).Number(FSource.substr(start, aLength));
            return true;
        }
        // A hidden number stands where its literal stands in the source, which the grammar finds again, and reads
        // as the one digit it was shown as; a number the reader found anywhere else is one that the hiding made of
        // a text that is no JSON (such as "--9" or "4e--4"), which is refused.
        const std::size_t end = ScanJsonNumber(FSource, start);
        const bool shownAsIs = end - start == aLength;
        const bool hidden = aLength == 1 && EndsNumber(FSource, end);
        if (end == start || !(shownAsIs || hidden))
            return false;
        At(start).Number(FSource.substr(start, end - start));
        return true;
    }
    bool String(const char* aText, rapidjson::SizeType aLength, bool)
    {
        const auto text = Decoded(aText, aLength);
        if (text)
            At(OpeningQuote(aLength)).String(*text);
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
        // The iterative reader tells of a container before it takes its bracket.
        At(FStream.Tell()).BeginObject();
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
        At(FStream.Tell()).BeginArray();
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
        --FDepth;
        FBuilder.End();
        return true;
    }

private:
    // The sink, told the offset at which its next value begins; TJsonEvents take no offsets.
    TSink& At(std::size_t aOffset)
    {
        if constexpr (std::is_same_v<TSink, TJsonBuilder>)
            FBuilder.At(aOffset);
        return FBuilder;
    }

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

    // The offset of the opening quote of the string the stream has just passed, aLength bytes once decoded.
    // Without escapes it stands aLength + 2 bytes back; with them, it is the first quote back that no backslash
    // escapes: a quote inside a string always has an odd run of backslashes before it, the opening one none.
    std::size_t OpeningQuote(std::size_t aLength) const
    {
        const std::size_t end = FStream.Tell();
        if (end >= aLength + 2) {
            const std::size_t open = end - 2 - aLength;
            if (FSource[open] == '"' && (open == 0 || FSource[open - 1] != '\\'))
                return open;
        }
        std::size_t at = end - 1;
        while (at > 0) {
            --at;
            if (FSource[at] != '"')
                continue;
            std::size_t backslashes = 0;
            while (backslashes < at && FSource[at - 1 - backslashes] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                return at;
            at -= backslashes;
        }
        return 0;
    }

    std::string_view FSource;
    const TStream& FStream;
    TSink& FBuilder;
    bool FNumbersHidden;
    int FDepth = 0;
};

// The reader refuses numbers beyond the range of a double even when it keeps numbers as text. Every number of
// the grammar outside strings is therefore shown to it as 0 followed by blanks, so that every offset stays, and
// its literal is taken from the source. The numbers are found as the reader goes, stepping over strings, so that
// the text is not copied; the reader asks for every character in order.
class THidingStream {
public:
    using Ch = char;

    explicit THidingStream(std::string_view aSource) : FSource(aSource) {}

    Ch Peek() { return At(FPos); }
    Ch Take()
    {
        const Ch c = At(FPos);
        if (FPos < FSource.size())
            ++FPos;
        return c;
    }
    std::size_t Tell() const { return FPos; }

    // Only a reading in place writes to its stream.
    Ch* PutBegin()
    {
        RAPIDJSON_ASSERT(false);
        return nullptr;
    }
    void Put(Ch) { RAPIDJSON_ASSERT(false); }
    void Flush() { RAPIDJSON_ASSERT(false); }
    std::size_t PutEnd(Ch*)
    {
        RAPIDJSON_ASSERT(false);
        return 0;
    }

private:
    Ch At(std::size_t aPos)
    {
        if (aPos >= FSource.size())
            return '\0';
        while (aPos >= FHiddenEnd && FScan < FSource.size())
            FindNextNumber();
        if (aPos >= FHiddenStart && aPos < FHiddenEnd)
            return aPos == FHiddenStart ? '0' : ' ';
        return FSource[aPos];
    }

    void FindNextNumber()
    {
        const std::size_t size = FSource.size();
        while (FScan < size) {
            const char c = FSource[FScan];
            if (c == '"') {
                for (++FScan; FScan < size && FSource[FScan] != '"'; ++FScan)
                    if (FSource[FScan] == '\\')
                        ++FScan;
                ++FScan;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const std::size_t start = FScan;
                const std::size_t end = ScanJsonNumber(FSource, start);
                if (end == start) {
                    // No number starts where one must, so the reader stops here at the latest; the characters
                    // that could have begun one are passed together, since trying each of a long run of them
                    // again would cost the square of its length.
                    FScan = SkipNumberCharacters(start);
                    continue;
                }
                FScan = end;
                if (EndsNumber(FSource, end)) {
                    FHiddenStart = start;
                    FHiddenEnd = end;
                    return;
                }
            } else {
                ++FScan;
            }
        }
    }

    std::size_t SkipNumberCharacters(std::size_t aPos) const
    {
        while (aPos < FSource.size() &&
               std::string_view("0123456789+-.eE").find(FSource[aPos]) != std::string_view::npos)
            ++aPos;
        return aPos;
    }

    std::string_view FSource;
    std::size_t FPos = 0;
    // Where the search for numbers stands, and the number it found last.
    std::size_t FScan = 0;
    std::size_t FHiddenStart = 0;
    std::size_t FHiddenEnd = 0;
};

// aStop is where the reader stopped.
template <typename TSink, typename TStream>
bool ReadStream(std::string_view aSource, TStream& aStream, TSink& aSink, bool aNumbersHidden,
                rapidjson::ParseErrorCode& aError, std::size_t& aStop)
{
    TDocumentHandler<TSink, TStream> handler(aSource, aStream, aSink, aNumbersHidden);
    rapidjson::Reader reader;
    rapidjson::ParseResult result;
    try {
        result = reader.Parse<ParseFlags>(aStream, handler);
    } catch (const std::length_error&) {
        // The builder refuses a string or container longer than the model holds, like any text the reader
        // refuses; what TJsonEvents raise is theirs to pass on.
        if constexpr (std::is_same_v<TSink, TJsonBuilder>)
            result.Set(rapidjson::kParseErrorTermination, aStream.Tell());
        else
            throw;
    }
    aError = result.Code();
    aStop = result.IsError() ? result.Offset() : aStream.Tell();
    if (aError != rapidjson::kParseErrorNone)
        return false;
    // The reader takes a zero byte for the end of the text. Anywhere inside a value that is an error of its own;
    // after the root it would end the text early and hide what follows, so the whole text must have been read.
    return aStream.Tell() == aSource.size();
}

// Where a text that is no UTF-8 stops a reader that checks the encoding: at the first byte that is none, or at
// a fault of the grammar before it.
std::size_t EncodingStop(std::string_view aText)
{
    rapidjson::BaseReaderHandler<> handler;
    rapidjson::MemoryStream stream(aText.data(), aText.size());
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        reader.Parse<ParseFlags | rapidjson::kParseValidateEncodingFlag>(stream, handler);
    return result.IsError() ? result.Offset() : stream.Tell();
}

// One run of the reader over the source, handing its values to aSink; false where the text is refused, and aStop
// is then where the reader stopped. A text that holds a number too large for the reader is read once more with
// its numbers hidden.
template <typename TSink>
bool Read(std::string_view aSource, TSink& aSink, std::size_t& aStop, const std::function<void()>& aRestart)
{
    if (!IsValidUtf8(aSource)) {
        aStop = EncodingStop(aSource);
        return false;
    }
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    rapidjson::MemoryStream plain(aSource.data(), aSource.size());
    if (ReadStream(aSource, plain, aSink, false, error, aStop))
        return true;
    if (error != rapidjson::kParseErrorNumberTooBig)
        return false;
    aRestart();
    THidingStream hiding(aSource);
    return ReadStream(aSource, hiding, aSink, true, error, aStop);
}

}  // namespace

TJsonRead ReadJson(std::string aText)
{
    const auto source = std::make_shared<const std::string>(std::move(aText));
    std::optional<TJsonBuilder> builder(std::in_place, source);
    std::size_t stop = 0;
    TJsonRead read;
    if (Read(*source, *builder, stop, [&] { builder.emplace(source); }))
        read.Document = builder->Finish();
    else
        read.Stop = PositionAt(*source, stop);
    return read;
}

std::optional<TJsonDocument> ParseJson(std::string aText)
{
    return ReadJson(std::move(aText)).Document;
}

bool ReadJson(std::string_view aText, TJsonEvents& aEvents)
{
    std::size_t stop = 0;
    return Read(aText, aEvents, stop, [&] { aEvents.Restart(); });
}

}  // namespace Ledgerwick
