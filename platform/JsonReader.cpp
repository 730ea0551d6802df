#include "platform/JsonReader.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <vector>

#include "platform/Encoding.h"

namespace Ledgerwick {

namespace {

// Builds the ordered model from SAX events; returning false stops the reader.
class TModelBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TModelBuilder> {
public:
    TJsonValue::Ptr TakeRoot() { return std::move(FRoot); }

    bool Null() { return Put(TJsonValue::MakeNull()); }
    bool Bool(bool aValue) { return Put(TJsonValue::MakeBool(aValue)); }
    bool RawNumber(const char* aText, rapidjson::SizeType aLength, bool)
    {
        return Put(TJsonValue::MakeNumber(std::string(aText, aLength)));
    }
    // The reader checks the raw bytes, but an escaped lone surrogate such as \udc00 still decodes into bytes
    // that are no UTF-8; such a string is refused like any other malformed text.
    bool String(const char* aText, rapidjson::SizeType aLength, bool)
    {
        const std::string_view text(aText, aLength);
        return IsValidUtf8(text) && Put(TJsonValue::MakeString(std::string(text)));
    }
    bool Key(const char* aText, rapidjson::SizeType aLength, bool)
    {
        if (!IsValidUtf8(std::string_view(aText, aLength)))
            return false;
        FKeys.emplace_back(aText, aLength);
        return true;
    }
    bool StartObject() { return Open(TJsonValue::MakeObject()); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(TJsonValue::MakeArray()); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

private:
    TJsonValue* Attach(TJsonValue::Ptr aValue)
    {
        if (FStack.empty()) {
            FRoot = std::move(aValue);
            return FRoot.get();
        }
        TJsonValue& parent = *FStack.back();
        if (parent.IsArray())
            return &parent.Add(std::move(aValue));
        std::string name = std::move(FKeys.back());
        FKeys.pop_back();
        return &parent.AddMember(std::move(name), std::move(aValue));
    }
    bool Put(TJsonValue::Ptr aValue)
    {
        Attach(std::move(aValue));
        return true;
    }
    bool Open(TJsonValue::Ptr aValue)
    {
        if (static_cast<int>(FStack.size()) >= MaxJsonDepth)
            return false;
        FStack.push_back(Attach(std::move(aValue)));
        return true;
    }
    bool Close()
    {
        FStack.pop_back();
        return true;
    }

    TJsonValue::Ptr FRoot;
    std::vector<TJsonValue*> FStack;
    std::vector<std::string> FKeys;
};

}  // namespace

TJsonValue::Ptr ParseJson(std::string_view aText)
{
    constexpr unsigned flags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
    // The reader takes a zero byte for the end of the text; JSON allows none anywhere, so refuse it here
    // instead of letting it hide what follows.
    if (aText.find('\0') != std::string_view::npos)
        return nullptr;
    TModelBuilder builder;
    rapidjson::MemoryStream stream(aText.data(), aText.size());
    rapidjson::Reader reader;
    if (reader.Parse<flags>(stream, builder).IsError())
        return nullptr;
    return builder.TakeRoot();
}

}  // namespace Ledgerwick
