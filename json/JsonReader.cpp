#include "json/JsonReader.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <memory>
#include <stdexcept>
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

// A number of the text that the reader was shown as 0, with the literal it stands for.
struct TWideNumber {
    std::size_t Offset;
    std::string_view Literal;
};

// Feeds the reader's events to a builder. Strings and numbers become views into the source text wherever the
// text holds them as they are: the stream stands just behind the token when the reader reports it.
class TDocumentHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TDocumentHandler> {
public:
    TDocumentHandler(std::string_view aSource, const rapidjson::MemoryStream& aStream, TJsonBuilder& aBuilder,
                     const std::vector<TWideNumber>& aWideNumbers)
        : FSource(aSource), FStream(aStream), FBuilder(aBuilder), FWideNumbers(aWideNumbers)
    {
    }

    bool Null()
    {
        FBuilder.At(FStream.Tell() - 4).Null();
        return true;
    }
    bool Bool(bool aValue)
    {
        FBuilder.At(FStream.Tell() - (aValue ? 4 : 5)).Bool(aValue);
        return true;
    }
    bool RawNumber(const char*, rapidjson::SizeType aLength, bool)
    {
        const std::size_t start = FStream.Tell() - aLength;
        FBuilder.At(start);
        if (FNextWide < FWideNumbers.size() && FWideNumbers[FNextWide].Offset == start)
            FBuilder.Number(FWideNumbers[FNextWide++].Literal);
        else
            FBuilder.Number(FSource.substr(start, aLength));
        return true;
    }
    bool String(const char* aText, rapidjson::SizeType aLength, bool)
    {
        const auto text = Decoded(aText, aLength);
        if (text)
            FBuilder.At(OpeningQuote(aLength)).String(*text);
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
        if (FBuilder.Depth() >= MaxJsonDepth)
            return false;
        // The iterative reader tells of a container before it takes its bracket.
        FBuilder.At(FStream.Tell()).BeginObject();
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        FBuilder.End();
        return true;
    }
    bool StartArray()
    {
        if (FBuilder.Depth() >= MaxJsonDepth)
            return false;
        FBuilder.At(FStream.Tell()).BeginArray();
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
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
    const rapidjson::MemoryStream& FStream;
    TJsonBuilder& FBuilder;
    const std::vector<TWideNumber>& FWideNumbers;
    std::size_t FNextWide = 0;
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
std::vector<TWideNumber> HideNumbers(std::string_view aOriginal, std::string& aShown)
{
    std::vector<TWideNumber> numbers;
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
                numbers.push_back({pos, aOriginal.substr(pos, end - pos)});
                aShown[pos] = '0';
                std::fill(aShown.begin() + static_cast<std::ptrdiff_t>(pos) + 1,
                          aShown.begin() + static_cast<std::ptrdiff_t>(end), ' ');
            }
            pos = end;
        } else {
            ++pos;
        }
    }
    return numbers;
}

// One run of the reader over the source, which the document keeps; aStop is where it stopped when it refused it.
std::optional<TJsonDocument> Read(const std::shared_ptr<const std::string>& aSource,
                                  const std::vector<TWideNumber>& aWideNumbers, rapidjson::ParseErrorCode& aError,
                                  std::size_t& aStop)
{
    const std::string_view source = *aSource;
    TJsonBuilder builder(aSource);
    rapidjson::MemoryStream stream(source.data(), source.size());
    TDocumentHandler handler(source, stream, builder, aWideNumbers);
    rapidjson::Reader reader;
    rapidjson::ParseResult result;
    try {
        result = reader.Parse<ParseFlags>(stream, handler);
    } catch (const std::length_error&) {
        // A string or container longer than the model holds is refused like any text the reader refuses.
        result.Set(rapidjson::kParseErrorTermination, stream.Tell());
    }
    aError = result.Code();
    aStop = result.IsError() ? result.Offset() : stream.Tell();
    if (aError != rapidjson::kParseErrorNone)
        return std::nullopt;
    // The reader takes a zero byte for the end of the text. Anywhere inside a value that is an error of its own;
    // after the root it would end the text early and hide what follows, so the whole text must have been read.
    if (stream.Tell() != source.size())
        return std::nullopt;
    return builder.Finish();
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

}  // namespace

TJsonRead ReadJson(std::string aText)
{
    TJsonRead read;
    if (!IsValidUtf8(aText)) {
        read.Stop = PositionAt(aText, EncodingStop(aText));
        return read;
    }
    const auto original = std::make_shared<const std::string>(std::move(aText));
    rapidjson::ParseErrorCode error = rapidjson::kParseErrorNone;
    std::size_t stop = 0;
    read.Document = Read(original, {}, error, stop);
    if (!read.Document && error == rapidjson::kParseErrorNumberTooBig) {
        auto shown = std::make_shared<std::string>(*original);
        const std::vector<TWideNumber> wideNumbers = HideNumbers(*original, *shown);
        read.Document = Read(shown, wideNumbers, error, stop);
    }
    if (!read.Document)
        read.Stop = PositionAt(*original, stop);
    return read;
}

std::optional<TJsonDocument> ParseJson(std::string aText)
{
    return ReadJson(std::move(aText)).Document;
}

}  // namespace Ledgerwick
