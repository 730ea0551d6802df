#include "cli/JsonReport.h"

#include "app/LibGrid.h"
#include "platform/Encoding.h"
#include "json/JsonBuilder.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {

namespace {

// A report is UTF-8 whatever it names: a file name given on the command line need not be.
void AddText(TJsonBuilder& aBuilder, const char* aKey, const std::string& aText)
{
    aBuilder.Key(aKey).String(EscapeInvalidUtf8(aText));
}

void AddStrings(TJsonBuilder& aBuilder, const char* aKey, const std::vector<std::string>& aTexts)
{
    aBuilder.Key(aKey).BeginArray();
    for (const std::string& text : aTexts)
        aBuilder.String(EscapeInvalidUtf8(text));
    aBuilder.End();
}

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

void AddLibrary(TJsonBuilder& aBuilder, const TRadLib& aLib, const TSbomCheck& aCheck)
{
    aBuilder.BeginObject();
    AddText(aBuilder, "folder", aLib.Folder());
    AddText(aBuilder, "sourcePath", aLib.SourcePath());
    AddText(aBuilder, "displayName", aLib.DisplayName());
    AddText(aBuilder, "bplPrefix", aLib.BplPrefix());
    AddText(aBuilder, "description", aLib.Description());
    aBuilder.Key("external").Bool(aLib.IsExternal());
    AddText(aBuilder, "note", aLib.Note());
    AddText(aBuilder, "version", aLib.Version());
    AddText(aBuilder, "txtVersion", aLib.TxtVersion());
    AddText(aBuilder, "bplVersion", aLib.BplVersion());
    AddText(aBuilder, "sbomFile", aLib.SbomFile());
    AddText(aBuilder, "status", StatusName(aLib.Status()));
    AddText(aBuilder, "statusText", StatusText(aLib, aCheck));
    AddText(aBuilder, "personality", aLib.PersonalityText());
    aBuilder.Key("versionConflict").Bool(aLib.HasVersionConflict());
    std::vector<std::string> dependencies;
    for (const TRadLib* dependency : aLib.Dependencies())
        dependencies.push_back(dependency->Folder());
    AddStrings(aBuilder, "dependencies", dependencies);
    AddStrings(aBuilder, "warnings", aLib.Warnings());
    if (aCheck.Compared) {
        aBuilder.Key("sbomOutdated").Bool(aCheck.Outdated());
        AddStrings(aBuilder, "sbomDifferences", aCheck.Differences);
    }
    aBuilder.End();
}

void AddLog(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog)
{
    aBuilder.Key("log").BeginArray();
    for (const TLogEntry& entry : aLog) {
        aBuilder.BeginObject();
        AddText(aBuilder, "level", LevelText(entry.Level));
        AddText(aBuilder, "item", entry.Item);
        AddText(aBuilder, "message", entry.Message);
        aBuilder.End();
    }
    aBuilder.End();
}

}  // namespace

void AddLogJson(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog)
{
    AddLog(aBuilder, aLog);
}

std::string ScanReportJson(const std::string& aStudioRoot, const TRadLibCatalog& aCatalog, const TSbomChecks& aChecks,
                           const std::vector<TLogEntry>& aLog)
{
    TJsonBuilder report;
    report.BeginObject();
    AddText(report, "studioRoot", aStudioRoot);
    AddText(report, "catalogSource", aCatalog.CatalogSource());
    report.Key("libraries").BeginArray();
    for (std::size_t i = 0; i < aCatalog.Count(); ++i)
        AddLibrary(report, aCatalog[i], SbomCheckOf(aChecks, i));
    report.End();
    AddLog(report, aLog);
    report.End();
    return WriteJsonText(report.Finish(), TJsonLayout::jlIndented);
}

std::string ValidationReportJson(const TValidationReport& aReport, const std::vector<TLogEntry>& aLog)
{
    TJsonBuilder report;
    report.BeginObject();
    report.Key("files").BeginArray();
    for (const TFileFindings& file : aReport.Files) {
        report.BeginObject();
        AddText(report, "item", file.Item);
        AddText(report, "path", file.FileName);
        report.Key("findings").BeginArray();
        for (std::size_t i = 0; i < file.Findings.size(); ++i)
            report.String(EscapeInvalidUtf8(file.Findings[i].Line()));
        report.End();
        report.End();
    }
    report.End();
    AddLog(report, aLog);
    report.End();
    return WriteJsonText(report.Finish(), TJsonLayout::jlIndented);
}

}  // namespace Ledgerwick
