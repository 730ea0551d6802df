/*
 * Writes one TInstallationDiff as plain lines, as JSON or as Markdown. Each form escapes
 * installation texts in its own way: the lines through EscapeLogText, JSON through
 * EscapeInvalidUtf8, Markdown through Cell. In all three a change without an old value is an
 * addition and one without a new value a removal. The totals count libraries, so a library with
 * three changes adds one to the changed count but gives three lines or rows.
 */
#include "cli/DiffReport.h"

#include "cli/LogText.h"
#include "platform/Encoding.h"
#include "json/JsonBuilder.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {

namespace {

// "version: 1 -> 2", "dependency added: xml", "dependency removed: xml".
std::string ChangeText(const TLibraryChange& aChange)
{
    // The tests come first because the last return dereferences both optionals. With neither value
    // present the change reads as an addition of an empty text.
    if (!aChange.Old)
        return aChange.Field + " added: " + aChange.New.value_or("");
    if (!aChange.New)
        return aChange.Field + " removed: " + *aChange.Old;
    return aChange.Field + ": " + *aChange.Old + " -> " + *aChange.New;
}

// Gives "xml (XML Library, 1.2)", or "xml (XML Library)" when the version is empty. The result is
// not escaped yet; DiffReportText does that.
std::string LibraryText(const TDiffLibrary& aLib)
{
    std::string text = aLib.Folder + " (" + aLib.DisplayName;
    if (!aLib.Version.empty())
        text += ", " + aLib.Version;
    return text + ")";
}

// Null keeps an absent value apart from an empty one. A plain string passed here becomes an
// optional that holds a value, so an empty version is written as "" and not as null.
void AddText(TJsonBuilder& aBuilder, const char* aKey, const std::optional<std::string>& aText)
{
    aBuilder.Key(aKey);
    if (aText)
        aBuilder.String(EscapeInvalidUtf8(*aText));
    else
        aBuilder.Null();
}

void AddLibraries(TJsonBuilder& aBuilder, const char* aKey, const std::vector<TDiffLibrary>& aLibs)
{
    aBuilder.Key(aKey).BeginArray();
    for (const TDiffLibrary& lib : aLibs) {
        aBuilder.BeginObject();
        AddText(aBuilder, "folder", lib.Folder);
        AddText(aBuilder, "displayName", lib.DisplayName);
        AddText(aBuilder, "version", lib.Version);
        AddText(aBuilder, "personality", lib.Personality);
        aBuilder.Key("external").Bool(lib.External);
        aBuilder.End();
    }
    aBuilder.End();
}

// A cell holds one line whatever a name holds, and nothing in it is read as markup.
std::string Cell(const std::string& aText)
{
    std::string cell;
    // EscapeLogText has to run first: a tab becomes \t, whose backslash is then doubled, so that
    // the rendered page shows \t. A name like a|b becomes a\|b and does not open a new column.
    for (char c : EscapeLogText(aText)) {
        if (std::string_view("\\|`*_[]<>#").find(c) != std::string_view::npos)
            cell += '\\';
        cell += c;
    }
    return cell;
}

// {"a", "b"} gives "| a | b |" and a line break. Cells are taken as they are, so texts from an
// installation must have gone through Cell before.
std::string Row(const std::vector<std::string>& aCells)
{
    std::string row = "|";
    for (const std::string& cell : aCells)
        row += " " + cell + " |";
    return row + "\n";
}

// The leading line break leaves a blank line after the text before it, which itself ends in a line
// break. Each row needs as many cells as there are captions; this is not checked.
std::string Table(const char* aTitle, const std::vector<std::string>& aCaptions,
                  const std::vector<std::vector<std::string>>& aRows)
{
    std::string table = std::string("\n## ") + aTitle + "\n\n" + Row(aCaptions);
    // Markdown takes the lines for a table only with this delimiter row below the captions.
    table += Row(std::vector<std::string>(aCaptions.size(), "---"));
    for (const std::vector<std::string>& cells : aRows)
        table += Row(cells);
    return table;
}

std::string LibraryTable(const char* aTitle, const std::vector<TDiffLibrary>& aLibs)
{
    std::vector<std::vector<std::string>> rows;
    // The cells follow the order of the captions below.
    for (const TDiffLibrary& lib : aLibs)
        rows.push_back({Cell(lib.Folder), Cell(lib.DisplayName), Cell(lib.Version), Cell(lib.Personality),
                        lib.External ? "yes" : "no"});
    return Table(aTitle, {"Folder", "Library", "Version", "Personality", "External"}, rows);
}

}  // namespace

// Only the installation texts are escaped, not the finished line, whose own line break must stay.
// Without differences the line of counts is all there is.
std::string DiffReportText(const TInstallationDiff& aDiff)
{
    std::string text;
    for (const TDiffLibrary& lib : aDiff.Added)
        text += "Added: " + EscapeLogText(LibraryText(lib)) + "\n";
    for (const TDiffLibrary& lib : aDiff.Removed)
        text += "Removed: " + EscapeLogText(LibraryText(lib)) + "\n";
    for (const TChangedLibrary& lib : aDiff.Changed)
        for (const TLibraryChange& change : lib.Changes)
            text += "Changed: " + EscapeLogText(lib.Folder) + ": " + EscapeLogText(ChangeText(change)) + "\n";
    return text + std::to_string(aDiff.Added.size()) + " added, " + std::to_string(aDiff.Removed.size()) +
           " removed, " + std::to_string(aDiff.Changed.size()) + " changed.\n";
}

std::string DiffReportJson(const std::string& aOldRoot, const std::string& aNewRoot, const TInstallationDiff& aDiff)
{
    TJsonBuilder report;
    report.BeginObject();
    AddText(report, "oldRoot", aOldRoot);
    AddText(report, "newRoot", aNewRoot);
    AddLibraries(report, "added", aDiff.Added);
    AddLibraries(report, "removed", aDiff.Removed);
    report.Key("changed").BeginArray();
    for (const TChangedLibrary& lib : aDiff.Changed) {
        report.BeginObject();
        AddText(report, "folder", lib.Folder);
        report.Key("changes").BeginArray();
        for (const TLibraryChange& change : lib.Changes) {
            report.BeginObject();
            AddText(report, "field", change.Field);
            AddText(report, "old", change.Old);
            AddText(report, "new", change.New);
            report.End();
        }
        // Closes the changes array, then the library's object.
        report.End().End();
    }
    // Closes the changed array, then the report itself, before Finish takes the result.
    report.End().End();
    return WriteJsonText(report.Finish(), TJsonLayout::jlIndented);
}

std::string DiffReportMarkdown(const std::string& aOldRoot, const std::string& aNewRoot, const TInstallationDiff& aDiff)
{
    // The roots go through Cell although they stand outside a table, since a path may hold
    // characters such as _ that Markdown would read.
    std::string text = "Libraries of " + Cell(aNewRoot) + " compared with " + Cell(aOldRoot) + ": " +
                       std::to_string(aDiff.Added.size()) + " added, " + std::to_string(aDiff.Removed.size()) +
                       " removed, " + std::to_string(aDiff.Changed.size()) + " changed.\n";
    if (!aDiff.Added.empty())
        text += LibraryTable("Added", aDiff.Added);
    if (!aDiff.Removed.empty())
        text += LibraryTable("Removed", aDiff.Removed);
    // One row a change, with the folder repeated. An absent value becomes an empty cell, so unlike
    // in the JSON form it looks the same as an empty one.
    if (!aDiff.Changed.empty()) {
        std::vector<std::vector<std::string>> rows;
        for (const TChangedLibrary& lib : aDiff.Changed)
            for (const TLibraryChange& change : lib.Changes)
                rows.push_back({Cell(lib.Folder), Cell(change.Field), Cell(change.Old.value_or("")),
                                Cell(change.New.value_or(""))});
        text += Table("Changed", {"Folder", "Field", "Old", "New"}, rows);
    }
    return text;
}

}  // namespace Ledgerwick
