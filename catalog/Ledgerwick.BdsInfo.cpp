/*
 * Finds the RAD Studio root through the registry and reads versions, descriptions and import lists
 * out of PE files. The functions that take a path go through ReadQuietly, which opens the file for
 * that one read; those that take an open TByteSource go through Quietly, so a caller can draw
 * several facts from one opening. Formatting is kept apart from reading: FileVersionOf and
 * VersionInfoStringOf work on a TVersionInfo that is already parsed. A file that fails to read
 * gives an empty result, so callers cannot tell a missing file from a missing fact here.
 */
#include "catalog/Ledgerwick.BdsInfo.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "pe/PeImports.h"
#include "pe/PeResources.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

const std::string InstallationKey = "\\Software\\Embarcadero\\BDS";

// The facts of a file are optional: a file that is missing, is not a regular file or cannot be read has none,
// and neither has one whose reading runs out of memory.
template <typename TRead>
auto ReadQuietly(const std::string& aFilePath, TRead aRead) -> decltype(aRead(std::declval<const TByteSource&>()))
{
    if (!FileExists(aFilePath))
        return {};
    try {
        // The file object is a temporary that lives only until aRead returns, so aRead has to hand
        // back values of its own and nothing that points into the file.
        return aRead(TReadOnlyFile(aFilePath));
    } catch (const std::exception&) {
        return {};
    }
}

// As ReadQuietly for a file that is open already.
template <typename TRead> auto Quietly(TRead aRead) -> decltype(aRead())
{
    try {
        return aRead();
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<TVersionInfo> ReadVersionInfoOf(const std::string& aFilePath)
{
    return ReadQuietly(aFilePath, [](const TByteSource& aFile) { return ReadPeVersionInfo(aFile); });
}

// Takes off one separator at most; a path that is a single separator becomes empty.
std::string RemoveTrailingDelimiter(std::string aPath)
{
    if (!aPath.empty() && IsPathSeparator(aPath.back()))
        aPath.pop_back();
    return aPath;
}

}  // namespace

// The two hives are not compared: a root found for the current user wins even if the machine's
// hive lists a higher version.
std::string TBdsInfo::DetectStudioRoot()
{
    std::string root = FindStudioRootIn(TRegHive::rhCurrentUser);
    if (root.empty())
        root = FindStudioRootIn(TRegHive::rhLocalMachine);
    return root;
}

// Picks the subkey with the highest major version whose RootDir names an existing folder. best
// rises only once the folder is confirmed, so a leftover entry does not hide a usable one: with
// 37.0 pointing to a deleted folder and 23.0 to an existing one, the result is the root of 23.0.
// Of two names with the same major version the first usable one stays.
std::string TBdsInfo::FindStudioRootIn(TRegHive aHive)
{
    std::string result;
    int best = -1;
    const auto versions = OpenRegistryKey(aHive, InstallationKey, TRegAccess::raRead, TRegView::rv32);
    if (!versions)
        return result;
    for (const std::string& name : versions->SubKeyNames()) {
        const int major = MajorVersionOf(name);
        // best starts at -1, so this also skips the names for which MajorVersionOf returns -1.
        if (major <= best)
            continue;
        const auto version = OpenRegistryKey(aHive, InstallationKey + "\\" + name, TRegAccess::raRead, TRegView::rv32);
        if (!version)
            continue;
        // A RootDir of another type is skipped like a missing one instead of ending the search.
        const auto rootDir = version->ReadText("RootDir");
        if (!rootDir)
            continue;
        const std::string root = RemoveTrailingDelimiter(*rootDir);
        if (!root.empty() && DirectoryExists(root)) {
            result = root;
            best = major;
        }
    }
    return result;
}

// Reads the part before the first dot: "37.0" gives 37. Without a dot, find returns npos and
// substr takes the whole name.
int TBdsInfo::MajorVersionOf(const std::string& aName)
{
    int major = -1;
    if (!TryParseInt32(aName.substr(0, aName.find('.')), major))
        return -1;
    return major;
}

std::string TBdsInfo::GetFileVersion(const std::string& aFilePath)
{
    return FileVersionOf(ReadVersionInfoOf(aFilePath));
}

std::string TBdsInfo::FileVersionOf(const std::optional<TVersionInfo>& aInfo)
{
    if (!aInfo || !aInfo->HasFixedInfo)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", aInfo->FileVersionMS >> 16, aInfo->FileVersionMS & 0xFFFFu,
                  aInfo->FileVersionLS >> 16, aInfo->FileVersionLS & 0xFFFFu);
    return text;
}

std::string TBdsInfo::GetVersionInfoString(const std::string& aFilePath, const std::string& aKey)
{
    return VersionInfoStringOf(ReadVersionInfoOf(aFilePath), aKey);
}

// The string table is named by language and code page as eight hex digits: language 0x0409 with
// code page 0x04E4 looks for "040904e4". The comparison ignores case because files may write the
// digits in capitals.
std::string TBdsInfo::VersionInfoStringOf(const std::optional<TVersionInfo>& aInfo, const std::string& aKey)
{
    if (!aInfo || aInfo->Translations.empty())
        return {};
    // Only the first translation counts; no other one and no fixed code page is tried.
    char table[16];
    std::snprintf(table, sizeof table, "%.4x%.4x", unsigned{aInfo->Translations.front().Language},
                  unsigned{aInfo->Translations.front().CodePage});
    for (const TVersionStringTable& strings : aInfo->StringTables) {
        if (!SameTextAscii(strings.Key, table))
            continue;
        for (const TVersionString& string : strings.Strings)
            if (SameTextAscii(string.Key, aKey))
                return string.ValueLength > 0 ? Trim(string.Value) : std::string();
        // The first table with the right name settles the matter; a key it lacks is not looked for
        // in later tables.
        return {};
    }
    return {};
}

std::string TBdsInfo::GetLegalCopyright(const std::string& aFilePath)
{
    return GetVersionInfoString(aFilePath, "LegalCopyright");
}

std::string TBdsInfo::GetFileDescription(const std::string& aFilePath)
{
    return GetVersionInfoString(aFilePath, "FileDescription");
}

std::string TBdsInfo::GetBplDescription(const std::string& aFilePath)
{
    return ReadQuietly(aFilePath, [](const TByteSource& aFile) { return BplDescriptionOf(aFile); });
}

// Catches its own failures, so that a caller with an open file loses only this fact when the
// resource is damaged.
std::string TBdsInfo::BplDescriptionOf(const TByteSource& aFile)
{
    return Quietly([&aFile] {
        const auto description = ReadPeRcData(aFile, "DESCRIPTION");
        return description ? Trim(Utf16zToUtf8(*description)) : std::string();
    });
}

// Returns the last folder name of the path, with or without a closing separator: a root ending in
// "\37.0\" gives "37.0". A path without any delimiter is returned whole.
std::string TBdsInfo::GetVersionLabel(const std::string& aStudioRoot)
{
    const std::string root = RemoveTrailingDelimiter(aStudioRoot);
    std::size_t start = root.size();
    while (start > 0 && !IsNativeDelimiter(root[start - 1]))
        --start;
    return root.substr(start);
}

// Drops the dots from the label, so 37.0 gives "370", the digits that package file names end in.
std::string TBdsInfo::GetPackageSuffix(const std::string& aStudioRoot)
{
    std::string suffix = GetVersionLabel(aStudioRoot);
    std::erase(suffix, '.');
    return suffix;
}

std::vector<std::string> TBdsInfo::GetPeImports(const std::string& aFilePath)
{
    return ReadQuietly(aFilePath, [](const TByteSource& aFile) { return PeImportsOf(aFile); });
}

std::optional<TVersionInfo> TBdsInfo::ReadVersionInfo(const TByteSource& aFile)
{
    return Quietly([&aFile] { return ReadPeVersionInfo(aFile); });
}

std::vector<std::string> TBdsInfo::PeImportsOf(const TByteSource& aFile)
{
    return Quietly([&aFile] { return ReadPeImports(aFile); });
}

}  // namespace Ledgerwick
