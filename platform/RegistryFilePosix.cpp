/*
 * Holds a registry as one JSON document: the root has a member for a hive, and a hive lists keys
 * flat, each under its whole backslash path with an object of values. Load turns a failure into a
 * refusal text beside an empty root, so lookups then find nothing while EditValues and Save throw
 * that text. Lookups split the listed names into parts and compare these without regard to ASCII
 * case. Edits change the tree in memory, and Save is the step that puts them on disk.
 */
#include "platform/RegistryFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/JsonReader.h"
#include "platform/JsonWrite.h"
#include "platform/Path.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

const char* HiveName(TRegHive aHive)
{
    return aHive == TRegHive::rhCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Compares whole parts, so Software\AB is not taken to lie below Software\A. A path equal to aKey
// counts too, and an empty aKey matches every path.
bool StartsWithKey(const TRegistryDocument::TKeyPath& aPath, const TRegistryDocument::TKeyPath& aKey)
{
    if (aPath.size() < aKey.size())
        return false;
    for (std::size_t i = 0; i < aKey.size(); ++i)
        if (!SameTextAscii(aPath[i], aKey[i]))
            return false;
    return true;
}

// Members of a hive that are not objects list no key: the lookups skip them and EditValues leaves
// them alone.
bool IsKeyListing(const TJsonValue::TMember& aMember)
{
    return aMember.Value->IsObject();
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

// Works on the number's text and takes digits alone, so a sign, a fraction or an exponent such as
// 1e3 gives nothing. from_chars reports a number past 64 bits, and aMax stops the narrower type:
// 4294967296 is refused for REG_DWORD.
std::optional<std::uint64_t> ParseUnsigned(const TJsonValue& aData, std::uint64_t aMax)
{
    const std::string& text = aData.Text();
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

// Two digits make a byte, the high one first: "0aFF" gives 0 * 16 + 10 = 10 and 15 * 16 + 15 =
// 255. The even length checked at the start keeps text[i + 1] in range. An empty string gives an
// empty list, which is still a value.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(const TJsonValue& aData)
{
    const std::string& text = aData.Text();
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

}  // namespace

// Empty parts are dropped, so leading, trailing and doubled backslashes make no difference:
// "\Software\\BDS\" gives Software and BDS.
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

// The first match in member order wins when several names differ in case alone. The pointer leads
// into aObject, so it must not be used after that is gone.
const TJsonValue* FindMemberAscii(const TJsonValue& aObject, std::string_view aName)
{
    for (const auto& member : aObject.Members())
        if (SameTextAscii(member.Name, aName))
            return member.Value.get();
    return nullptr;
}

// Refuses a value as a whole rather than giving part of it: one element that is no string voids a
// REG_MULTI_SZ, and a type name outside the six handled here gives nothing.
std::optional<TRegValue> ParseRegValue(const TJsonValue& aValue)
{
    if (!aValue.IsObject())
        return std::nullopt;
    const TJsonValue* type = aValue.Find("type");
    const TJsonValue* data = aValue.Find("data");
    if (type == nullptr || data == nullptr || !type->IsString())
        return std::nullopt;
    const std::string& name = type->Text();
    TRegValue value;
    if (SameTextAscii(name, "REG_SZ") || SameTextAscii(name, "REG_EXPAND_SZ")) {
        if (!data->IsString())
            return std::nullopt;
        value.Type = SameTextAscii(name, "REG_SZ") ? TRegType::rtString : TRegType::rtExpandString;
        value.Text = data->Text();
    } else if (SameTextAscii(name, "REG_MULTI_SZ")) {
        if (!data->IsArray())
            return std::nullopt;
        value.Type = TRegType::rtMultiString;
        for (const auto& element : data->Elements()) {
            if (!element->IsString())
                return std::nullopt;
            value.Strings.push_back(element->Text());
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

// An empty aRefusal marks a document that may be changed; any other text is what CheckWritable
// throws.
TRegistryDocument::TRegistryDocument(std::string aFile, TJsonValue::Ptr aRoot, std::string aRefusal)
    : FFile(std::move(aFile)), FRoot(std::move(aRoot)), FRefusal(std::move(aRefusal))
{
}

TRegistryDocument TRegistryDocument::Load(const std::string& aFile)
{
    const std::string quoted = "\"" + aFile + "\"";
    if (aFile.empty())
        return {aFile, TJsonValue::MakeObject(), "No registry file is set"};
    // A missing file counts as an empty registry that may be written, so the first Save creates
    // it.
    if (!FileExists(aFile)) {
        if (DirectoryExists(aFile))
            return {aFile, TJsonValue::MakeObject(), "The registry file " + quoted + " is a folder"};
        return {aFile, TJsonValue::MakeObject(), {}};
    }
    std::string bytes;
    try {
        bytes = ReadFileBytes(aFile);
    } catch (const Exception& e) {
        return {aFile, TJsonValue::MakeObject(),
                "The registry file " + quoted + " cannot be read and is left as it is: " + e.Message()};
    }
    std::string_view text = bytes;
    if (StartsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);
    TJsonValue::Ptr root = ParseJson(text);
    if (!root || !root->IsObject())
        return {aFile, TJsonValue::MakeObject(),
                "The registry file " + quoted + " is not a JSON object and is left as it is"};
    return {aFile, std::move(root), {}};
}

// A hive that is absent and one that is no object both read as empty; EditValues adds the first
// and refuses the second.
const TJsonValue* TRegistryDocument::Hive(TRegHive aHive) const
{
    const TJsonValue* hive = FindMemberAscii(*FRoot, HiveName(aHive));
    return hive != nullptr && hive->IsObject() ? hive : nullptr;
}

// A key exists when it or a key below it is listed: Software\A\B alone makes Software and
// Software\A exist. The hive itself exists even when the file does not mention it.
bool TRegistryDocument::KeyExists(TRegHive aHive, const TKeyPath& aKey) const
{
    if (aKey.empty())
        return true;
    const TJsonValue* hive = Hive(aHive);
    if (hive == nullptr)
        return false;
    return std::any_of(hive->Members().begin(), hive->Members().end(), [&](const auto& member) {
        return IsKeyListing(member) && StartsWithKey(SplitKeyPath(member.Name), aKey);
    });
}

std::vector<std::string> TRegistryDocument::SubKeyNames(TRegHive aHive, const TKeyPath& aKey) const
{
    std::vector<std::string> names;
    const TJsonValue* hive = Hive(aHive);
    if (hive == nullptr)
        return names;
    for (const auto& member : hive->Members()) {
        if (!IsKeyListing(member))
            continue;
        const TKeyPath path = SplitKeyPath(member.Name);
        // Longer paths alone have a part after aKey, which names the child. For the key Software,
        // the listings Software\A\X and Software\a\Y yield one child, kept in its first spelling,
        // A.
        if (path.size() <= aKey.size() || !StartsWithKey(path, aKey))
            continue;
        const std::string& name = path[aKey.size()];
        if (std::none_of(names.begin(), names.end(), [&](const auto& known) { return SameTextAscii(known, name); }))
            names.push_back(name);
    }
    return names;
}

// Equal length turns the prefix test into a test for the same key. A key that exists only through
// keys listed below it gives nullptr here, so KeyExists has to answer whether a key exists.
const TJsonValue* TRegistryDocument::Values(TRegHive aHive, const TKeyPath& aKey) const
{
    const TJsonValue* hive = Hive(aHive);
    if (hive == nullptr)
        return nullptr;
    for (const auto& member : hive->Members()) {
        if (!IsKeyListing(member))
            continue;
        const TKeyPath path = SplitKeyPath(member.Name);
        if (path.size() == aKey.size() && StartsWithKey(path, aKey))
            return member.Value.get();
    }
    return nullptr;
}

void TRegistryDocument::CheckWritable() const
{
    if (!FRefusal.empty())
        throw Exception(FRefusal);
}

// Finds or adds the object with the key's values, for the caller to change in place; the file
// stays unchanged until Save. The hive and the key are matched as in Values, so an edit lands in
// the listing that reads use.
TJsonValue& TRegistryDocument::EditValues(TRegHive aHive, const TKeyPath& aKey)
{
    CheckWritable();
    TJsonValue* hive = nullptr;
    for (auto& member : FRoot->EditMembers()) {
        if (SameTextAscii(member.Name, HiveName(aHive))) {
            hive = member.Value.get();
            break;
        }
    }
    if (hive == nullptr)
        hive = &FRoot->AddMember(HiveName(aHive), TJsonValue::MakeObject());
    if (!hive->IsObject())
        throw Exception("The registry file \"" + FFile + "\" holds " + HiveName(aHive) +
                        " in a form other than a JSON object and is left as it is");
    for (auto& member : hive->EditMembers()) {
        if (!IsKeyListing(member))
            continue;
        const TKeyPath path = SplitKeyPath(member.Name);
        if (path.size() == aKey.size() && StartsWithKey(path, aKey))
            return *member.Value;
    }
    return hive->AddMember(JoinKeyPath(aKey), TJsonValue::MakeObject());
}

void TRegistryDocument::Save() const
{
    // A refused document has an empty root, and writing that would wipe out the file that Load
    // left as it is.
    CheckWritable();
    const std::string folder = ExtractFileDir(FFile);
    if (!folder.empty() && !DirectoryExists(folder)) {
        // A failure shows in the write below, which names the file.
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    WriteFileReplacing(FFile, WriteJsonText(*FRoot, TJsonLayout::jlIndented));
}

}  // namespace Ledgerwick
