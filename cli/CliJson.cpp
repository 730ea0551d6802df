#include "cli/CliJson.h"

#include "platform/JsonBuilder.h"
#include "platform/JsonWrite.h"

namespace Ledgerwick {

namespace {

void AddStrings(TJsonBuilder& aBuilder, const char* aKey, const std::vector<std::string>& aTexts)
{
    aBuilder.Key(aKey).BeginArray();
    for (const std::string& text : aTexts)
        aBuilder.String(text);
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

void AddLibrary(TJsonBuilder& aBuilder, const TRadLib& aLib)
{
    aBuilder.BeginObject();
    aBuilder.Member("folder", aLib.Folder());
    aBuilder.Member("sourcePath", aLib.SourcePath());
    aBuilder.Member("displayName", aLib.DisplayName());
    aBuilder.Member("bplPrefix", aLib.BplPrefix());
    aBuilder.Member("description", aLib.Description());
    aBuilder.Key("external").Bool(aLib.IsExternal());
    aBuilder.Member("note", aLib.Note());
    aBuilder.Member("version", aLib.Version());
    aBuilder.Member("txtVersion", aLib.TxtVersion());
    aBuilder.Member("bplVersion", aLib.BplVersion());
    aBuilder.Member("sbomFile", aLib.SbomFile());
    aBuilder.Member("status", StatusName(aLib.Status()));
    aBuilder.Member("personality", aLib.PersonalityText());
    aBuilder.Key("versionConflict").Bool(aLib.HasVersionConflict());
    std::vector<std::string> dependencies;
    for (const TRadLib* dependency : aLib.Dependencies())
        dependencies.push_back(dependency->Folder());
    AddStrings(aBuilder, "dependencies", dependencies);
    aBuilder.End();
}

void AddLog(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog)
{
    aBuilder.Key("log").BeginArray();
    for (const TLogEntry& entry : aLog) {
        aBuilder.BeginObject();
        aBuilder.Member("level", LevelText(entry.Level)).Member("item", entry.Item).Member("message", entry.Message);
        aBuilder.End();
    }
    aBuilder.End();
}

}  // namespace

std::string ScanReportJson(const std::string& aStudioRoot, const TRadLibCatalog& aCatalog,
                           const std::vector<TLogEntry>& aLog)
{
    TJsonBuilder report;
    report.BeginObject();
    report.Member("studioRoot", aStudioRoot);
    report.Member("catalogSource", aCatalog.CatalogSource());
    report.Key("libraries").BeginArray();
    for (std::size_t i = 0; i < aCatalog.Count(); ++i)
        AddLibrary(report, aCatalog[i]);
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
        report.BeginObject().Member("item", file.Item).Member("path", file.FileName);
        AddStrings(report, "findings", file.Findings);
        report.End();
    }
    report.End();
    AddLog(report, aLog);
    report.End();
    return WriteJsonText(report.Finish(), TJsonLayout::jlIndented);
}

}  // namespace Ledgerwick
