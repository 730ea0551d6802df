/*
 * Builds the JSON reports of a scan and of a validation as trees of TJsonValue and writes them out
 * indented. Both public functions put their own data first and the log last, through the same
 * LogJson. Texts go into the tree through Str, which escapes invalid UTF-8, so a new member should
 * use it as well.
 */
#include "cli/CliJson.h"

#include "platform/Encoding.h"
#include "platform/JsonWrite.h"

namespace Ledgerwick {

namespace {

// A report is UTF-8 whatever it names: a file name given on the command line need not be.
TJsonValue::Ptr Str(const std::string& aText)
{
    return TJsonValue::MakeString(EscapeInvalidUtf8(aText));
}

TJsonValue::Ptr Strings(const std::vector<std::string>& aTexts)
{
    auto array = TJsonValue::MakeArray();
    for (const std::string& text : aTexts)
        array->Add(Str(text));
    return array;
}

// These names become part of the report, so renaming one changes what its readers see. Any status
// other than the two listed is written as rsNoSbom.
std::string StatusName(TRadLibStatus aStatus)
{
    switch (aStatus) {
    case TRadLibStatus::rsHasSbom:
        return "rsHasSbom";
    case TRadLibStatus::rsExternal:
        return "rsExternal";
    default:
        return "rsNoSbom";
    }
}

// Writes one library as a flat object. Empty texts are written as empty strings, so every library
// has the same members.
TJsonValue::Ptr LibraryJson(const TRadLib& aLib)
{
    auto lib = TJsonValue::MakeObject();
    lib->AddMember("folder", Str(aLib.Folder()));
    lib->AddMember("sourcePath", Str(aLib.SourcePath()));
    lib->AddMember("displayName", Str(aLib.DisplayName()));
    lib->AddMember("bplPrefix", Str(aLib.BplPrefix()));
    lib->AddMember("description", Str(aLib.Description()));
    lib->AddMember("external", TJsonValue::MakeBool(aLib.IsExternal()));
    lib->AddMember("note", Str(aLib.Note()));
    lib->AddMember("version", Str(aLib.Version()));
    lib->AddMember("txtVersion", Str(aLib.TxtVersion()));
    lib->AddMember("bplVersion", Str(aLib.BplVersion()));
    lib->AddMember("sbomFile", Str(aLib.SbomFile()));
    lib->AddMember("status", Str(StatusName(aLib.Status())));
    lib->AddMember("personality", Str(aLib.PersonalityText()));
    lib->AddMember("versionConflict", TJsonValue::MakeBool(aLib.HasVersionConflict()));
    // Dependencies are given by folder name, not as nested objects, so libraries that depend on
    // each other cannot make this recurse without end.
    std::vector<std::string> dependencies;
    for (const TRadLib* dependency : aLib.Dependencies())
        dependencies.push_back(dependency->Folder());
    lib->AddMember("dependencies", Strings(dependencies));
    return lib;
}

// Keeps the order of the entries and writes the level as text. An empty log gives an empty array.
TJsonValue::Ptr LogJson(const std::vector<TLogEntry>& aLog)
{
    auto log = TJsonValue::MakeArray();
    for (const TLogEntry& entry : aLog) {
        auto item = TJsonValue::MakeObject();
        item->AddMember("level", Str(LevelText(entry.Level)));
        item->AddMember("item", Str(entry.Item));
        item->AddMember("message", Str(entry.Message));
        log->Add(std::move(item));
    }
    return log;
}

}  // namespace

std::string ScanReportJson(const std::string& aStudioRoot, const TRadLibCatalog& aCatalog,
                           const std::vector<TLogEntry>& aLog)
{
    auto report = TJsonValue::MakeObject();
    report->AddMember("studioRoot", Str(aStudioRoot));
    report->AddMember("catalogSource", Str(aCatalog.CatalogSource()));
    // An empty catalog still gives a "libraries" member, with an empty array.
    auto libraries = TJsonValue::MakeArray();
    for (std::size_t i = 0; i < aCatalog.Count(); ++i)
        libraries->Add(LibraryJson(aCatalog[i]));
    report->AddMember("libraries", std::move(libraries));
    report->AddMember("log", LogJson(aLog));
    return WriteJsonText(*report, TJsonLayout::jlIndented);
}

// The outcome is not written into the report; the caller turns it into the exit code. A file
// without findings is listed with an empty array, which sets it apart from a file that was not
// checked.
std::string ValidationReportJson(const TValidationReport& aReport, const std::vector<TLogEntry>& aLog)
{
    auto report = TJsonValue::MakeObject();
    auto files = TJsonValue::MakeArray();
    for (const TFileFindings& file : aReport.Files) {
        auto item = TJsonValue::MakeObject();
        item->AddMember("item", Str(file.Item));
        item->AddMember("path", Str(file.FileName));
        item->AddMember("findings", Strings(file.Findings));
        files->Add(std::move(item));
    }
    report->AddMember("files", std::move(files));
    report->AddMember("log", LogJson(aLog));
    return WriteJsonText(*report, TJsonLayout::jlIndented);
}

}  // namespace Ledgerwick
