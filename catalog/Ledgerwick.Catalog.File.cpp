/*
 * Finds catalog.json, parses its rows into TCatalogEntry values and makes them searchable by
 * folder name. LoadCatalog picks the file and passes its decoded text to ParseCatalog, which
 * checks the rows one by one through ParseRow. The first bad row throws, so a caller gets the
 * whole catalog or none of it. The path handed down serves only to name the file in messages.
 */
#include "catalog/Ledgerwick.Catalog.h"

#include <charconv>
#include <string>

#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/InstallLayout.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

namespace {

const char* const CatalogFileName = "catalog.json";

// Rows are counted from zero, as in the JSON array, so the third row is reported as libraries[2].
std::string RowPrefix(size_t aRow)
{
    return "Catalog libraries[" + std::to_string(aRow) + "]";
}

// A member where text is expected: strings as they are, numbers and booleans as their JSON text, anything
// else as if it were absent.
std::string MemberText(const TJsonValue& aRow, const char* aName)
{
    return std::string(aRow.FindText(aName).value_or(std::string_view()));
}

// The whole text has to be a number: "1" and "0.5" pass, while "0", "1x", " 1" and the empty text
// do not.
bool TextIsNonZeroNumber(std::string_view aText)
{
    double number = 0;
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), number);
    return error == std::errc() && end == aText.data() + aText.size() && number != 0;
}

// Accepts a JSON boolean, the text "true" in any letter case, or a non-zero number, whether or not
// it is in quotes. Anything else, such as "yes" or null, counts as not external.
bool ReadExternal(const TJsonValue& aRow)
{
    const TJsonValue* value = aRow.Find("external");
    if (value == nullptr)
        return false;
    if (value->IsBool())
        return value->BoolValue();
    if (!value->IsString() && !value->IsNumber())
        return false;
    if (SameTextAscii(value->Text(), "true"))
        return true;
    return TextIsNonZeroNumber(value->Text());
}

// A prefix is joined into the path of a file that is read, so it must not lead out of the bin folder.
bool IsPlainFilePrefix(const std::string& aPrefix)
{
    if (aPrefix == "." || aPrefix == "..")
        return false;
    // An empty prefix passes: it stands for a library without a package.
    return aPrefix.find_first_of("\\/:") == std::string::npos;
}

// The folder is read and checked first because the later messages quote it to identify the row.
TCatalogEntry ParseRow(const TJsonValue& aRow, size_t aIndex, const std::string& aPath)
{
    TCatalogEntry entry;
    entry.Folder = MemberText(aRow, "folder");
    if (entry.Folder.empty())
        throw Exception(RowPrefix(aIndex) + " requires a non-empty \"folder\": " + aPath);
    entry.Display = MemberText(aRow, "display");
    entry.BplPrefix = MemberText(aRow, "bplPrefix");
    entry.Description = MemberText(aRow, "description");
    entry.Note = MemberText(aRow, "note");
    entry.IsExternal = ReadExternal(aRow);

    const std::string personality = MemberText(aRow, "personality");
    // A row without a personality counts as Delphi; an unknown one is an error, so a typing
    // mistake does not pass as the default.
    if (personality.empty() || SameTextAscii(personality, "delphi"))
        entry.Personality = TRadPersonality::rpDelphi;
    else if (SameTextAscii(personality, "cppb"))
        entry.Personality = TRadPersonality::rpCppBuilder;
    else if (SameTextAscii(personality, "both"))
        entry.Personality = TRadPersonality::rpBoth;
    else
        throw Exception(RowPrefix(aIndex) + " (\"" + entry.Folder + "\"): unknown personality \"" + personality +
                        "\" (expected delphi|cppb|both): " + aPath);

    if (!IsPlainFilePrefix(entry.BplPrefix))
        throw Exception(RowPrefix(aIndex) + " (\"" + entry.Folder +
                        "\"): \"bplPrefix\" must be a plain file name prefix: " + aPath);
    return entry;
}

}  // namespace

std::vector<TCatalogEntry> ParseCatalog(const std::string& aText, const std::string& aPath)
{
    const std::optional<TJsonDocument> document = ParseJson(aText);
    if (!document || !document->Root().IsObject())
        throw Exception("Catalog is not a valid JSON object: " + aPath);
    const TJsonValue* libraries = document->Root().FindArray("libraries");
    if (libraries == nullptr)
        throw Exception("Catalog is missing the \"libraries\" array: " + aPath);

    std::vector<TCatalogEntry> entries;
    const auto rows = libraries->Elements();
    entries.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TJsonValue& row = rows[i];
        if (!row.IsObject())
            throw Exception(RowPrefix(i) + " is not an object: " + aPath);
        entries.push_back(ParseRow(row, i, aPath));
    }
    return entries;
}

// Maps the lower-cased folder name to its row number, so "VCL" and "vcl" are the same row.
TCatalogIndex::TCatalogIndex(const std::vector<TCatalogEntry>& aEntries) : FEntries(aEntries)
{
    FRows.reserve(aEntries.size());
    // The first row of a name wins, as a reader going down the file would take it.
    for (std::size_t i = 0; i < aEntries.size(); ++i)
        FRows.try_emplace(AsciiLower(aEntries[i].Folder), i);
}

// Returns null for a folder that is not listed and then leaves aRow untouched; aRow may be null if
// the row number is not wanted.
const TCatalogEntry* TCatalogIndex::Find(const std::string& aFolder, std::size_t* aRow) const
{
    const auto found = FRows.find(AsciiLower(aFolder));
    if (found == FRows.end())
        return nullptr;
    if (aRow != nullptr)
        *aRow = found->second;
    return &FEntries[found->second];
}

// The order of the candidates is their priority: the source folder of the Studio root, the folder
// of the running program, then the shared data folder. The first usable file decides; if it is too
// large or malformed the error goes to the caller, and the next place is not tried.
TCatalogFile LoadCatalog(const std::string& aStudioRoot, const TInstallationBoundary* aBoundary)
{
    std::vector<std::string> candidates = {
        ResolveInFolder(ResolveInFolder(aStudioRoot, "source", aBoundary), CatalogFileName, aBoundary),
        PathJoin(ExtractFileDir(OwnExecutablePath()), CatalogFileName),
    };
    // An installed program finds the catalog it was delivered with where such programs keep their data.
    if (const std::string shared = InstalledDataFolder(); !shared.empty())
        candidates.push_back(PathJoin(shared, CatalogFileName));
    std::string places;
    for (const std::string& candidate : candidates) {
        // Noted before the checks, so the final message lists the places that were passed over
        // too.
        places += "\r\n  " + candidate;
        // A link is passed over like a missing file, but only when a boundary is given.
        if (!FileExists(candidate) || (aBoundary != nullptr && aBoundary->KindOf(candidate) == TBelowKind::bkLink))
            continue;
        const TReadOnlyFile file(candidate, aBoundary);
        // The size is checked before the content is loaded, so an oversized file never fills
        // memory; a file of exactly the limit is still read.
        if (file.Size() > CatalogSizeLimit)
            throw EInOutError("Catalog too large (" + std::to_string(file.Size()) + " bytes; the limit is " +
                              std::to_string(CatalogSizeLimit) + "): " + candidate);
        std::vector<TCatalogEntry> entries = ParseCatalog(DecodeText(ReadWholeFile(file)), candidate);
        return {candidate, std::move(entries)};
    }
    throw ECatalogNotFound("No catalog.json found. Expected at:" + places);
}

}  // namespace Ledgerwick
