#include "json/JsonReader.h"

#include <rapidjson/reader.h>

#include "platform/Encoding.h"
#include "platform/TextDecoder.h"
#include "json/DecodedTextStream.h"

namespace Ledgerwick {

namespace {

// Read in place, so that the reader writes every key and string to the stream, which keeps what the events use,
// and copies none onto its own stack.
constexpr unsigned DecodedParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;

// Hands the reader's events to TJsonEvents with the texts the stream kept.
class TDecodedHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TDecodedHandler> {
public:
    TDecodedHandler(TDecodedTextStream& aStream, TJsonEvents& aEvents) : FStream(aStream), FEvents(aEvents) {}

    bool Null()
    {
        FEvents.Null();
        return true;
    }
    bool Bool(bool aValue)
    {
        FEvents.Bool(aValue);
        return true;
    }
    bool RawNumber(const char*, rapidjson::SizeType aLength, bool)
    {
        const auto literal = FStream.NumberAt(FStream.Tell() - aLength, aLength);
        if (literal)
            FEvents.Number(*literal);
        return literal.has_value();
    }
    bool String(const char*, rapidjson::SizeType, bool)
    {
        if (FStream.StringIsUtf8())
            FEvents.String(FStream.String());
        return FStream.StringIsUtf8();
    }
    bool Key(const char*, rapidjson::SizeType, bool)
    {
        if (FStream.StringIsUtf8())
            FEvents.Key(FStream.String());
        return FStream.StringIsUtf8();
    }
    bool StartObject()
    {
        if (FDepth >= MaxJsonDepth)
            return false;
        ++FDepth;
        FEvents.BeginObject();
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        --FDepth;
        FEvents.End();
        return true;
    }
    bool StartArray()
    {
        if (FDepth >= MaxJsonDepth)
            return false;
        ++FDepth;
        FEvents.BeginArray();
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
        --FDepth;
        FEvents.End();
        return true;
    }

private:
    TDecodedTextStream& FStream;
    TJsonEvents& FEvents;
    int FDepth = 0;
};

}  // namespace

bool ReadJsonBytes(std::string_view aBytes, TJsonEvents& aEvents)
{
    const TByteOrderMark mark = FindByteOrderMark(aBytes);
    TTextDecoder decoder(aBytes.substr(mark.Length), mark.Encoding);
    if (decoder.AsIs())
        return ReadJson(decoder.Bytes(), aEvents);
    // The decoded text is UTF-8 throughout, so that the reader need not check it.
    TDecodedTextStream stream(decoder, aEvents);
    TDecodedHandler handler(stream, aEvents);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<DecodedParseFlags>(stream, handler);
    // The reader takes a zero for the end of the text, so the stream must have reached its end.
    return !result.IsError() && stream.AtEnd();
}

}  // namespace Ledgerwick
