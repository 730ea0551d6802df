/*
 * Edits a semicolon-separated PATH text in memory; reading and storing it is left to the caller.
 * Adding and removing both check the folder first, then split the text and compare each entry with
 * the folder in a reduced form. That form serves comparison only, so entries that stay keep their
 * own spelling. When nothing has to change, both return the text as it came, and a plain
 * comparison tells the caller whether there is anything to write.
 */
#include "delivery/PathList.h"

#include "platform/Exceptions.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// The folder an entry names, in the form two entries are compared in. "C:\" keeps its backslash: "C:" alone
// is the current folder of drive C, another place.
std::string EntryFolder(std::string_view aEntry)
{
    std::string folder = Trim(aEntry);
    if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
        folder = Trim(std::string_view(folder).substr(1, folder.size() - 2));
    // Loops because several separators may end an entry: "C:\Tools\/" becomes "C:\Tools". A lone
    // "\" stays, since cutting it would leave an empty text, which names no folder.
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        const bool driveRoot = folder.size() == 3 && folder[1] == ':';
        if (driveRoot || folder.size() == 1)
            break;
        folder.pop_back();
    }
    return folder;
}

void CheckFolder(std::string_view aFolder)
{
    // Tested in the reduced form, so that mere blanks or an empty pair of quotation marks count as
    // empty too.
    if (EntryFolder(aFolder).empty())
        throw EArgumentError("The folder to put on the PATH is empty");
    if (aFolder.find_first_of(";\"") != std::string_view::npos)
        throw EArgumentError("The folder \"" + std::string(aFolder) +
                             "\" holds a semicolon or a quotation mark and cannot stand on the PATH");
}

std::string JoinPathList(const std::vector<std::string>& aEntries)
{
    std::string path;
    for (std::size_t i = 0; i < aEntries.size(); ++i) {
        // Goes by position, not by whether path is still empty, so a leading empty entry keeps its
        // semicolon: an empty entry and "C:\A" give ";C:\A".
        if (i > 0)
            path += ';';
        path += aEntries[i];
    }
    return path;
}

}  // namespace

std::vector<std::string> SplitPathList(std::string_view aPath)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = aPath.find(';', start);
        entries.emplace_back(aPath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return entries;
        start = end + 1;
    }
}

bool SamePathEntry(std::string_view aEntry, std::string_view aFolder)
{
    const std::string entry = EntryFolder(aEntry);
    return !entry.empty() && SameTextAscii(entry, EntryFolder(aFolder));
}

std::string AddPathEntry(std::string_view aPath, std::string_view aFolder)
{
    CheckFolder(aFolder);
    for (const std::string& entry : SplitPathList(aPath))
        if (SamePathEntry(entry, aFolder))
            return std::string(aPath);
    std::string path(aPath);
    // A closing semicolon is used as the separator, as a second one would make an empty entry:
    // "C:\A;" and "C:\B" give "C:\A;C:\B".
    if (!path.empty() && path.back() != ';')
        path += ';';
    return path + std::string(aFolder);
}

std::string RemovePathEntry(std::string_view aPath, std::string_view aFolder)
{
    CheckFolder(aFolder);
    const std::vector<std::string> entries = SplitPathList(aPath);
    std::vector<std::string> kept;
    for (const std::string& entry : entries)
        if (!SamePathEntry(entry, aFolder))
            kept.push_back(entry);
    if (kept.size() == entries.size())
        return std::string(aPath);
    // The one entry left may be the empty one that a closing semicolon made: nothing stays then.
    if (kept.size() == 1 && kept.front().empty())
        return {};
    return JoinPathList(kept);
}

}  // namespace Ledgerwick
