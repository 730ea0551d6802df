#include "registry/RegistryFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/ElevatingUserFiles.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "json/JsonBuilder.h"
#include "json/JsonReader.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {

namespace {

const char* HiveName(TRegHive aHive)
{
    return aHive == TRegHive::rhCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Whole parts are compared, so A\Bc does not count as lying below A\B; an empty aKey matches any
// path.
bool StartsWithKey(const TRegistryDocument::TKeyPath& aPath, const TRegistryDocument::TKeyPath& aKey)
{
    if (aPath.size() < aKey.size())
        return false;
    for (std::size_t i = 0; i < aKey.size(); ++i)
        if (!SameTextAscii(aPath[i], aKey[i]))
            return false;
    return true;
}

// A hive's member counts as a key only when its value is an object; other members are skipped by
// the lookups, yet copied by the edits.
bool IsKeyListing(const TJsonMember& aMember)
{
    return aMember.Value().IsObject();
}

// The listing of exactly this key, as opposed to one below it.
bool ListsKey(const TJsonMember& aMember, const TRegistryDocument::TKeyPath& aKey)
{
    if (!IsKeyListing(aMember))
        return false;
    const TRegistryDocument::TKeyPath path = SplitKeyPath(aMember.Name());
    return path.size() == aKey.size() && StartsWithKey(path, aKey);
}

TJsonDocument EmptyObject()
{
    TJsonBuilder builder;
    builder.BeginObject().End();
    return builder.Finish();
}

std::string JoinKeyPath(const TRegistryDocument::TKeyPath& aKey)
{
    std::string path;
    for (const auto& part : aKey) {
        if (!path.empty())
            path += '\\';
        path += part;
    }
    return path;
}

// Takes plain digits only, so -1, 1.0 and 1e3 are refused, as is a string that holds digits.
// from_chars catches an overflow of 64 bits and aMax the narrower limit: 4294967296 is refused for
// a REG_DWORD.
std::optional<std::uint64_t> ParseUnsigned(const TJsonValue& aData, std::uint64_t aMax)
{
    const std::string_view text = aData.Text();
    if (!aData.IsNumber() || text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number > aMax)
        return std::nullopt;
    return number;
}

int HexDigit(char aChar)
{
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0';
    const char lower = AsciiLowerChar(aChar);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

// Takes two digits for each byte, the high one first: "0aFF" gives 0 * 16 + 10 = 10 and 15 * 16 +
// 15 = 255. An odd length or a single bad character refuses the whole text, and a text without
// characters gives an empty list.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(const TJsonValue& aData)
{
    const std::string_view text = aData.Text();
    if (!aData.IsString() || text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

const char* RegTypeName(TRegType aType)
{
    switch (aType) {
    case TRegType::rtString:
        return "REG_SZ";
    case TRegType::rtExpandString:
        return "REG_EXPAND_SZ";
    case TRegType::rtMultiString:
        return "REG_MULTI_SZ";
    case TRegType::rtDword:
        return "REG_DWORD";
    case TRegType::rtQword:
        return "REG_QWORD";
    case TRegType::rtBinary:
        return "REG_BINARY";
    }
    return "REG_NONE";
}

// The form written for each type is the one ParseRegValue accepts for it, so the two must change
// together.
void WriteRegData(const TRegValue& aValue, TJsonBuilder& aBuilder)
{
    switch (aValue.Type) {
    case TRegType::rtString:
    case TRegType::rtExpandString:
        aBuilder.String(aValue.Text);
        return;
    case TRegType::rtMultiString:
        aBuilder.BeginArray();
        for (const std::string& text : aValue.Strings)
            aBuilder.String(text);
        aBuilder.End();
        return;
    case TRegType::rtDword:
    case TRegType::rtQword:
        aBuilder.Number(std::to_string(aValue.Number));
        return;
    case TRegType::rtBinary: {
        std::string hex;
        for (const std::uint8_t byte : aValue.Bytes) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", byte);
            hex += pair;
        }
        aBuilder.String(hex);
        return;
    }
    }
}

}  // namespace

// Empty parts are dropped, so \A\\B and A\B both give the parts A and B, and an empty path gives
// none.
TRegistryDocument::TKeyPath SplitKeyPath(std::string_view aPath)
{
    TRegistryDocument::TKeyPath parts;
    std::size_t start = 0;
    while (start <= aPath.size()) {
        const std::size_t end = std::min(aPath.find('\\', start), aPath.size());
        if (end > start)
            parts.emplace_back(aPath.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The first match wins when names repeat or differ only in case; EditValues picks the hive to
// change by the same rule.
const TJsonValue* FindMemberAscii(const TJsonValue& aObject, std::string_view aName)
{
    for (const TJsonMember& member : aObject.Members())
        if (SameTextAscii(member.Name(), aName))
            return &member.Value();
    return nullptr;
}

// Gives nullopt unless the value is an object with a string as its type and data in the form that
// this type calls for.
std::optional<TRegValue> ParseRegValue(const TJsonValue& aValue)
{
    if (!aValue.IsObject())
        return std::nullopt;
    const TJsonValue* type = aValue.Find("type");
    const TJsonValue* data = aValue.Find("data");
    if (type == nullptr || data == nullptr || !type->IsString())
        return std::nullopt;
    const std::string_view name = type->Text();
    TRegValue value;
    if (SameTextAscii(name, "REG_SZ") || SameTextAscii(name, "REG_EXPAND_SZ")) {
        if (!data->IsString())
            return std::nullopt;
        value.Type = SameTextAscii(name, "REG_SZ") ? TRegType::rtString : TRegType::rtExpandString;
        value.Text = std::string(data->Text());
    } else if (SameTextAscii(name, "REG_MULTI_SZ")) {
        if (!data->IsArray())
            return std::nullopt;
        value.Type = TRegType::rtMultiString;
        // One element that is not a string refuses the whole value.
        for (const TJsonValue& element : data->Elements()) {
            if (!element.IsString())
                return std::nullopt;
            value.Strings.emplace_back(element.Text());
        }
    } else if (SameTextAscii(name, "REG_DWORD") || SameTextAscii(name, "REG_QWORD")) {
        const bool dword = SameTextAscii(name, "REG_DWORD");
        const auto number = ParseUnsigned(*data, dword ? std::numeric_limits<std::uint32_t>::max()
                                                       : std::numeric_limits<std::uint64_t>::max());
        if (!number)
            return std::nullopt;
        value.Type = dword ? TRegType::rtDword : TRegType::rtQword;
        value.Number = *number;
    } else if (SameTextAscii(name, "REG_BINARY")) {
        auto bytes = ParseHexBytes(*data);
        if (!bytes)
            return std::nullopt;
        value.Type = TRegType::rtBinary;
        value.Bytes = std::move(*bytes);
    } else {
        return std::nullopt;
    }
    return value;
}

void WriteRegValue(const TRegValue& aValue, TJsonBuilder& aBuilder)
{
    aBuilder.BeginObject().Member("type", RegTypeName(aValue.Type)).Key("data");
    WriteRegData(aValue, aBuilder);
    aBuilder.End();
}

TRegistryDocument::TRegistryDocument(std::string aFile, TJsonDocument aDocument, std::string aRefusal)
    : FFile(std::move(aFile)), FDocument(std::move(aDocument)), FRefusal(std::move(aRefusal))
{
}

TRegistryDocument TRegistryDocument::Load(const std::string& aFile, bool aAsElevatingUser)
{
    if (aAsElevatingUser && !aFile.empty()) {
        TRegistryDocument document = LoadAsElevatingUser(aFile);
        document.FAsElevatingUser = true;
        return document;
    }
    const std::string quoted = "\"" + aFile + "\"";
    if (aFile.empty())
        return {aFile, EmptyObject(), "No registry file is set"};
    if (!FileExists(aFile)) {
        if (DirectoryExists(aFile))
            return {aFile, EmptyObject(), "The registry file " + quoted + " is a folder"};
        return {aFile, EmptyObject(), {}};
    }
    std::string bytes;
    try {
        bytes = ReadFileBytes(aFile);
    } catch (const Exception& e) {
        return {aFile, EmptyObject(),
                "The registry file " + quoted + " cannot be read and is left as it is: " + e.Message()};
    }
    return Parse(aFile, std::move(bytes));
}

// Every test of the file is made by the child that has the user's rights; root looks at nothing there.
TRegistryDocument TRegistryDocument::LoadAsElevatingUser(const std::string& aFile)
{
    std::optional<std::string> bytes;
    try {
        bytes = ReadAsElevatingUser(aFile);
    } catch (const Exception& e) {
        return {aFile, EmptyObject(),
                "The registry file \"" + aFile + "\" cannot be read and is left as it is: " + e.Message()};
    }
    if (!bytes)
        return {aFile, EmptyObject(), {}};
    return Parse(aFile, std::move(*bytes));
}

TRegistryDocument TRegistryDocument::Parse(const std::string& aFile, std::string aBytes)
{
    const std::string quoted = "\"" + aFile + "\"";
    std::string& bytes = aBytes;
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    std::optional<TJsonDocument> document = ParseJson(std::move(bytes));
    if (!document || !document->Root().IsObject())
        return {aFile, EmptyObject(), "The registry file " + quoted + " is not a JSON object and is left as it is"};
    return {aFile, std::move(*document), {}};
}

// An absent hive and one that is not an object both give null, so the lookups find no keys in
// either; EditValues tells them apart and throws for the second.
const TJsonValue* TRegistryDocument::Hive(TRegHive aHive) const
{
    const TJsonValue* hive = FindMemberAscii(Root(), HiveName(aHive));
    return hive != nullptr && hive->IsObject() ? hive : nullptr;
}

// A key exists as soon as one below it is listed: the listing A\B\C makes A and A\B exist too. The
// empty key, the root of the hive, exists even when the file has no such hive.
bool TRegistryDocument::KeyExists(TRegHive aHive, const TKeyPath& aKey) const
{
    if (aKey.empty())
        return true;
    const TJsonValue* hive = Hive(aHive);
    if (hive == nullptr)
        return false;
    const auto members = hive->Members();
    return std::any_of(members.begin(), members.end(), [&](const TJsonMember& member) {
        return IsKeyListing(member) && StartsWithKey(SplitKeyPath(member.Name()), aKey);
    });
}

// Collects the part that follows aKey in the listed paths: for the key A, the listings A\B\C, A\b
// and A\D give B and D. Order and spelling are those of the first occurrence.
std::vector<std::string> TRegistryDocument::SubKeyNames(TRegHive aHive, const TKeyPath& aKey) const
{
    std::vector<std::string> names;
    const TJsonValue* hive = Hive(aHive);
    if (hive == nullptr)
        return names;
    for (const TJsonMember& member : hive->Members()) {
        if (!IsKeyListing(member))
            continue;
        const TKeyPath path = SplitKeyPath(member.Name());
        if (path.size() <= aKey.size() || !StartsWithKey(path, aKey))
            continue;
        const std::string& name = path[aKey.size()];
        if (std::none_of(names.begin(), names.end(), [&](const auto& known) { return SameTextAscii(known, name); }))
            names.push_back(name);
    }
    return names;
}

// The result is also null for a key that exists only through keys listed below it. The pointer
// leads into the document and must not be kept across EditValues, which replaces that document.
const TJsonValue* TRegistryDocument::Values(TRegHive aHive, const TKeyPath& aKey) const
{
    const TJsonValue* hive = Hive(aHive);
    if (hive == nullptr)
        return nullptr;
    for (const TJsonMember& member : hive->Members())
        if (ListsKey(member, aKey))
            return &member.Value();
    return nullptr;
}

void TRegistryDocument::CheckWritable() const
{
    if (!FRefusal.empty())
        throw Exception(FRefusal);
}

// Writes the hive with the output of aEdit in place of the first listing of aKey. aEdit is given
// the present values, or null when the key is not listed and is added at the end; it must write
// exactly one value, since the member's name is already written.
void TRegistryDocument::EditHive(const TJsonValue& aHive, const TKeyPath& aKey, const TValuesEdit& aEdit,
                                 TJsonBuilder& aBuilder) const
{
    aBuilder.BeginObject();
    bool edited = false;
    for (const TJsonMember& member : aHive.Members()) {
        aBuilder.Key(member.Name());
        // Only the first listing is edited, the one that Values returns; later ones of the same
        // key are copied.
        if (!edited && ListsKey(member, aKey)) {
            aEdit(&member.Value(), aBuilder);
            edited = true;
        } else {
            aBuilder.Copy(member.Value());
        }
    }
    if (!edited) {
        aBuilder.Key(JoinKeyPath(aKey));
        aEdit(nullptr, aBuilder);
    }
    aBuilder.End();
}

void TRegistryDocument::EditValues(TRegHive aHive, const TKeyPath& aKey, const TValuesEdit& aEdit)
{
    CheckWritable();
    // The document is written anew with the one values object changed, so that everything else keeps its
    // place, repeated and unknown members included.
    TJsonBuilder builder;
    builder.BeginObject();
    bool edited = false;
    for (const TJsonMember& member : Root().Members()) {
        builder.Key(member.Name());
        if (!edited && SameTextAscii(member.Name(), HiveName(aHive))) {
            if (!member.Value().IsObject())
                throw Exception("The registry file \"" + FFile + "\" holds " + HiveName(aHive) +
                                " in a form other than a JSON object and is left as it is");
            EditHive(member.Value(), aKey, aEdit, builder);
            edited = true;
        } else {
            builder.Copy(member.Value());
        }
    }
    if (!edited) {
        builder.Key(HiveName(aHive));
        // The temporary empty document lives until the call returns, so its root can be passed by
        // reference.
        EditHive(EmptyObject().Root(), aKey, aEdit, builder);
    }
    builder.End();
    // The document is replaced only here, so an exception from aEdit leaves it as it was, and the
    // members walked above stay valid during the loop.
    FDocument = builder.Finish();
}

void TRegistryDocument::Save() const
{
    CheckWritable();
    if (FAsElevatingUser) {
        WriteAsElevatingUser(FFile, WriteJsonText(Root(), TJsonLayout::jlIndented));
        return;
    }
    const std::string folder = ExtractFileDir(FFile);
    if (!folder.empty() && !DirectoryExists(folder)) {
        // A failure shows in the write below, which names the file.
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    // The settings are never written through a link: one planted at the file's name is replaced.
    WriteFileReplacingLink(FFile, WriteJsonText(Root(), TJsonLayout::jlIndented));
}

}  // namespace Ledgerwick
