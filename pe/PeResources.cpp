#include "pe/PeResources.h"

#include <variant>

#include "pe/PeFile.h"
#include "platform/Encoding.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

constexpr std::uint16_t ResourceDirectoryEntry = 2;
constexpr std::uint16_t RtRcData = 10;
constexpr std::uint16_t RtVersion = 16;
constexpr std::uint16_t RtManifest = 24;
constexpr std::uint32_t HighBit = 0x80000000u;
// Version information cannot be larger than 64 KiB, and a description or a manifest is a few KiB: a leaf that
// claims more is not read, so that a planted file costs no more than its headers.
constexpr std::uint32_t MaxResourceBytes = 1024 * 1024;

using TResourceName = std::variant<std::uint16_t, std::string_view>;

// Walks the resource directory tree, whose offsets count from the start of the tree. Each directory's entries
// are fetched in one read, and of the data only the resource that was asked for.
class TResourceTree {
public:
    TResourceTree(const TPeFile& aFile, std::uint64_t aRoot) : FFile(aFile), FRoot(aRoot) {}

    // The descent has a fixed depth of three levels, so a damaged tree whose entries point back to
    // an earlier directory cannot make it loop.
    std::optional<std::string> Find(std::uint16_t aType, const TResourceName& aName) const
    {
        const auto names = Subdirectory(0, aType);
        if (!names)
            return std::nullopt;
        const auto languages = Subdirectory(*names, aName);
        if (!languages)
            return std::nullopt;
        const auto leaf = LanguageLeaf(*languages);
        if (!leaf)
            return std::nullopt;
        return Data(*leaf);
    }

private:
    struct TEntry {
        std::uint32_t Name;
        std::uint32_t Target;
    };

    const TByteSource& Source() const { return FFile.Source(); }

    // The entries of the directory at the offset that lie wholly inside the file, or nothing when its header
    // does not; aCount is the number the header gives.
    std::optional<std::vector<TEntry>> Entries(std::uint32_t aDirectory, std::uint32_t& aCount) const
    {
        std::string header;
        std::uint16_t named = 0;
        std::uint16_t ids = 0;
        // The two counts are the last four bytes of a 16-byte header, and entries of eight bytes
        // follow it. With counts 1 and 2, 24 bytes are asked for; if the file ends after 20 of
        // them, the loop below yields two entries.
        if (!Source().Read(FRoot + aDirectory + 12, 4, header) || !ReadU16(header, 0, named) ||
            !ReadU16(header, 2, ids))
            return std::nullopt;
        aCount = std::uint32_t{named} + ids;
        const std::string bytes = Source().ReadUpTo(FRoot + aDirectory + 16, 8 * std::uint64_t{aCount});
        std::vector<TEntry> entries;
        for (std::uint64_t at = 0; HasBytes(bytes, at, 8); at += 8) {
            TEntry entry{};
            ReadU32(bytes, at, entry.Name);
            ReadU32(bytes, at + 4, entry.Target);
            entries.push_back(entry);
        }
        return entries;
    }

    // An id matches only a numeric entry and a text only a named one, so the text "10" does not
    // find the entry with id 10.
    bool Matches(std::uint32_t aEntryName, const TResourceName& aName) const
    {
        if (const auto* id = std::get_if<std::uint16_t>(&aName))
            return (aEntryName & HighBit) == 0 && aEntryName == *id;
        if ((aEntryName & HighBit) == 0)
            return false;
        // The name is stored as a 16-bit unit count followed by the units without a terminator: a
        // count of 3 means six bytes from at + 2.
        const std::uint64_t at = FRoot + (aEntryName & ~HighBit);
        std::string bytes;
        std::uint16_t length = 0;
        const std::string_view wanted = std::get<std::string_view>(aName);
        // A text never has more UTF-16 units than UTF-8 bytes, so longer names cannot match and are not read.
        if (!Source().Read(at, 2, bytes) || !ReadU16(bytes, 0, length) || length > wanted.size() ||
            !Source().Read(at + 2, 2 * std::uint64_t{length}, bytes))
            return false;
        return SameTextAscii(Utf16ToUtf8(bytes, false), wanted);
    }

    // The directory one level below the entry of that name.
    std::optional<std::uint32_t> Subdirectory(std::uint32_t aDirectory, const TResourceName& aName) const
    {
        std::uint32_t count = 0;
        const auto entries = Entries(aDirectory, count);
        if (!entries)
            return std::nullopt;
        for (const TEntry& entry : *entries) {
            // The first matching entry decides. If it points to a leaf where a directory is
            // needed, the lookup fails and later entries are not tried.
            if (Matches(entry.Name, aName))
                return (entry.Target & HighBit) != 0 ? std::optional(entry.Target & ~HighBit) : std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<std::uint32_t> LanguageLeaf(std::uint32_t aDirectory) const
    {
        std::uint32_t count = 0;
        const auto entries = Entries(aDirectory, count);
        // The header may promise entries that the file is too short to hold, so the vector itself
        // is checked before front() is used.
        if (!entries || count == 0 || entries->empty())
            return std::nullopt;
        // Language id 0 wins wherever it stands, else the first entry stays: ids 1033, 0 choose
        // the second, ids 1033, 1031 the first.
        TEntry chosen = entries->front();
        for (const TEntry& entry : *entries) {
            if (entry.Name == 0) {
                chosen = entry;
                break;
            }
        }
        if ((chosen.Target & HighBit) != 0)
            return std::nullopt;
        return chosen.Target;
    }

    std::optional<std::string> Data(std::uint32_t aLeaf) const
    {
        std::string leaf;
        std::uint32_t rva = 0;
        std::uint32_t size = 0;
        if (!Source().Read(FRoot + aLeaf, 8, leaf) || !ReadU32(leaf, 0, rva) || !ReadU32(leaf, 4, size) ||
            size > MaxResourceBytes)
            return std::nullopt;
        const auto offset = FFile.RvaToFileOffset(rva);
        std::string data;
        if (!offset || !Source().Read(*offset, size, data))
            return std::nullopt;
        return data;
    }

    // Held by reference, so the file must outlive the tree; FindResource keeps it in a local while
    // Find runs.
    const TPeFile& FFile;
    std::uint64_t FRoot;
};

std::optional<std::string> FindResource(const TByteSource& aImage, std::uint16_t aType, const TResourceName& aName)
{
    const auto file = TPeFile::Open(aImage);
    if (!file)
        return std::nullopt;
    const auto directory = file->DataDirectory(ResourceDirectoryEntry);
    // An address of zero means that the image has no resource directory.
    if (!directory || directory->Rva == 0)
        return std::nullopt;
    const auto root = file->RvaToFileOffset(directory->Rva);
    if (!root)
        return std::nullopt;
    return TResourceTree(*file, *root).Find(aType, aName);
}

// Rounds up to a multiple of four: 30 becomes 32, and 32 stays.
std::size_t Align4(std::size_t aOffset)
{
    return (aOffset + 3) & ~std::size_t{3};
}

// One block of a version resource: a length, a value length, a type (1: text, whose value length counts
// UTF-16 units), a zero-terminated key and the value, followed by the child blocks. Blocks and values start
// at multiples of four bytes from the start of the resource.
struct TVersionBlock {
    // The three offsets count from the start of the whole resource and keep ValueStart <=
    // ChildrenStart <= End, so the differences and substr calls built on them cannot wrap or
    // raise.
    std::size_t End = 0;
    std::string Key;
    std::uint16_t ValueLength = 0;
    std::size_t ValueStart = 0;
    std::size_t ChildrenStart = 0;
};

std::optional<TVersionBlock> ReadBlock(std::string_view aData, std::size_t aOffset, std::size_t aLimit)
{
    std::uint16_t length = 0;
    std::uint16_t type = 0;
    TVersionBlock block;
    // The offset is compared with the limit before the subtraction, which would wrap otherwise. A
    // length below the six header bytes is refused, so End lies beyond aOffset and ForEachChild
    // moves forward with each block.
    if (aLimit > aData.size() || aOffset > aLimit || aLimit - aOffset < 6 || !ReadU16(aData, aOffset, length) ||
        !ReadU16(aData, aOffset + 2, block.ValueLength) || !ReadU16(aData, aOffset + 4, type) || length < 6)
        return std::nullopt;
    // A block that claims to reach beyond its parent is cut at the parent's end.
    block.End = std::min(aOffset + length, aLimit);
    std::size_t keyEnd = aOffset + 6;
    while (keyEnd + 2 <= block.End && (aData[keyEnd] != 0 || aData[keyEnd + 1] != 0))
        keyEnd += 2;
    if (keyEnd + 2 > block.End)
        return std::nullopt;
    block.Key = Utf16ToUtf8(aData.substr(aOffset + 6, keyEnd - aOffset - 6), false);
    const std::size_t valueBytes = type == 1 ? 2 * std::size_t{block.ValueLength} : block.ValueLength;
    // For the key "Translation" at offset 0, the 22 key bytes end at 28 and the terminator at 30,
    // so the value starts at 32; a value of four bytes puts the children at 36. Padding may be
    // missing after the last block, hence the limit to End.
    block.ValueStart = std::min(Align4(keyEnd + 2), block.End);
    block.ChildrenStart = std::min(Align4(block.ValueStart + valueBytes), block.End);
    return block;
}

// Calls aVisit for every child block of the parent, in order.
template <typename TVisit> void ForEachChild(std::string_view aData, const TVersionBlock& aParent, TVisit aVisit)
{
    std::size_t offset = aParent.ChildrenStart;
    while (offset < aParent.End) {
        const auto child = ReadBlock(aData, offset, aParent.End);
        // Without a readable length the start of the next sibling is unknown, so the walk ends
        // here.
        if (!child)
            return;
        aVisit(*child);
        offset = Align4(child->End);
    }
}

void ReadStringFileInfo(std::string_view aData, const TVersionBlock& aBlock, TVersionInfo& aInfo)
{
    ForEachChild(aData, aBlock, [&](const TVersionBlock& table) {
        TVersionStringTable strings{table.Key, {}};
        ForEachChild(aData, table, [&](const TVersionBlock& string) {
            // The text is taken from the whole rest of the block up to its zero, not from the
            // declared length, which is only handed on to the caller.
            const std::string_view value = aData.substr(string.ValueStart, string.End - string.ValueStart);
            strings.Strings.push_back({string.Key, Utf16zToUtf8(value), string.ValueLength});
        });
        aInfo.StringTables.push_back(std::move(strings));
    });
}

void ReadVarFileInfo(std::string_view aData, const TVersionBlock& aBlock, TVersionInfo& aInfo)
{
    bool found = false;
    ForEachChild(aData, aBlock, [&](const TVersionBlock& var) {
        // The walk cannot be stopped from inside the visitor, so the flag skips whatever follows
        // the first Translation block.
        if (found || !SameTextAscii(var.Key, "Translation"))
            return;
        found = true;
        // The length is taken as bytes here, whatever type the block states. A length of 10 gives
        // two pairs and leaves the last two bytes out.
        const std::size_t end = std::min(var.ValueStart + std::size_t{var.ValueLength}, var.End);
        for (std::size_t at = var.ValueStart; at + 4 <= end; at += 4) {
            TVersionTranslation translation;
            ReadU16(aData, at, translation.Language);
            ReadU16(aData, at + 2, translation.CodePage);
            aInfo.Translations.push_back(translation);
        }
    });
}

}  // namespace

std::optional<TVersionInfo> ReadPeVersionInfo(const TByteSource& aImage)
{
    const auto resource = FindResource(aImage, RtVersion, std::uint16_t{1});
    if (!resource)
        return std::nullopt;
    const std::string_view data = *resource;
    const auto root = ReadBlock(data, 0, data.size());
    if (!root)
        return std::nullopt;
    TVersionInfo info;
    constexpr std::size_t fixedInfoSize = 52;
    // The fixed part counts only when it is both declared and present up to the block's end;
    // otherwise the version numbers stay 0 and HasFixedInfo false.
    if (root->ValueLength >= fixedInfoSize && root->End - root->ValueStart >= fixedInfoSize) {
        info.HasFixedInfo = true;
        ReadU32(data, root->ValueStart + 8, info.FileVersionMS);
        ReadU32(data, root->ValueStart + 12, info.FileVersionLS);
    }
    // Only the first block of each kind is used; repeated ones are skipped.
    bool strings = false;
    bool vars = false;
    ForEachChild(data, *root, [&](const TVersionBlock& child) {
        if (!strings && SameTextAscii(child.Key, "StringFileInfo")) {
            strings = true;
            ReadStringFileInfo(data, child, info);
        } else if (!vars && SameTextAscii(child.Key, "VarFileInfo")) {
            vars = true;
            ReadVarFileInfo(data, child, info);
        }
    });
    return info;
}

std::optional<TVersionInfo> ReadPeVersionInfo(std::string_view aImage)
{
    // The temporary source lives until the call returns, and the result holds its own copies, so
    // nothing refers to aImage afterwards.
    return ReadPeVersionInfo(TMemoryBytes(aImage));
}

std::optional<std::string> ReadPeRcData(const TByteSource& aImage, std::string_view aName)
{
    return FindResource(aImage, RtRcData, aName);
}

std::optional<std::string> ReadPeRcData(std::string_view aImage, std::string_view aName)
{
    return ReadPeRcData(TMemoryBytes(aImage), aName);
}

std::optional<std::string> ReadPeManifest(std::string_view aImage)
{
    return FindResource(TMemoryBytes(aImage), RtManifest, std::uint16_t{1});
}

std::string Utf16zToUtf8(std::string_view aBytes)
{
    // Steps by whole units, so a zero byte inside a unit does not end the text: 41 00 00 00 42 00
    // stops at 2 and gives "A". A single byte left at the end is ignored.
    std::size_t end = 0;
    while (end + 2 <= aBytes.size() && (aBytes[end] != 0 || aBytes[end + 1] != 0))
        end += 2;
    return Utf16ToUtf8(aBytes.substr(0, end), false);
}

}  // namespace Ledgerwick
