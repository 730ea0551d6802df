/*
 * Builds JSON reports in two ways. A scan's report is assembled whole in one TJsonBuilder and
 * turned into text at the end, while a validation's report goes to the stream piece by piece. In a
 * validation, AddFile writes a file and keeps its findings, Log matches the entries that follow
 * against them, and Finish closes the array of files and writes the log from what was kept. The
 * constructor leaves that array open, so only files may be written until Finish.
 */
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

// An empty list still gives its member, as an empty array, so a reader finds the key either way.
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
    // A status that is neither of the two above is reported as rsNoSbom.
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
    // Dependencies are named by the same text as the "folder" member of their own entry, so that a
    // reader can join the two.
    std::vector<std::string> dependencies;
    for (const TRadLib* dependency : aLib.Dependencies())
        dependencies.push_back(dependency->Folder());
    AddStrings(aBuilder, "dependencies", dependencies);
    AddStrings(aBuilder, "warnings", aLib.Warnings());
    // Both members are left out where nothing was compared: a missing sbomOutdated means not
    // compared, while false means compared and current.
    if (aCheck.Compared) {
        aBuilder.Key("sbomOutdated").Bool(aCheck.Outdated());
        AddStrings(aBuilder, "sbomDifferences", aCheck.Differences);
    }
    aBuilder.End();
}

void AddLogEntry(TJsonBuilder& aBuilder, const TLogEntry& aEntry)
{
    aBuilder.BeginObject();
    AddText(aBuilder, "level", LevelText(aEntry.Level));
    AddText(aBuilder, "item", aEntry.Item);
    AddText(aBuilder, "message", aEntry.Message);
    aBuilder.End();
}

void AddLog(TJsonBuilder& aBuilder, const std::vector<TLogEntry>& aLog)
{
    aBuilder.Key("log").BeginArray();
    for (const TLogEntry& entry : aLog)
        AddLogEntry(aBuilder, entry);
    aBuilder.End();
}

}  // namespace

// The builder must stand inside an open object, since this adds a member to it.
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
    // A check is looked up by the library's index, so aChecks must belong to this catalog in its
    // present order.
    for (std::size_t i = 0; i < aCatalog.Count(); ++i)
        AddLibrary(report, aCatalog[i], SbomCheckOf(aChecks, i));
    report.End();
    AddLog(report, aLog);
    report.End();
    return WriteJsonText(report.Finish(), TJsonLayout::jlIndented);
}

namespace {

// The report's start, up to the array of files.
TReportStream& OpenFiles(TReportStream& aStream)
{
    aStream.Text("{");
    aStream.NewLine(1);
    aStream.Text("\"files\": ");
    return aStream;
}

}  // namespace

// OpenFiles runs while FFiles is being initialised, so the text up to "files" is out before the
// array writes its bracket. This needs FStream declared before FFiles, as members are initialised
// in the order of their declaration.
TValidationJsonReport::TValidationJsonReport(std::ostream& aOut) : FStream(aOut), FFiles(OpenFiles(FStream), 1) {}

void TValidationJsonReport::WriteFile(const TFileFindings& aFile)
{
    // The file's object is opened by hand and its two lists written finding by finding, so that a file with many
    // findings never stands whole in memory either.
    FFiles.Open();
    FStream.Text("{");
    // Depth 3 is the inside of a file's object: the report's members stand at 1 and the elements
    // of "files" at 2. The key is written without escaping, so it must be a plain literal.
    const auto member = [&](const char* aKey) {
        FStream.NewLine(3);
        FStream.Text("\"");
        FStream.Text(aKey);
        FStream.Text("\": ");
    };
    const auto text = [&](const std::string& aText) {
        TJsonBuilder builder;
        builder.String(EscapeInvalidUtf8(aText));
        FStream.Value(builder.Finish().Root(), 3);
    };
    member("item");
    text(aFile.Item);
    FStream.Text(",");
    member("path");
    text(aFile.FileName);
    FStream.Text(",");
    const TFindings& findings = aFile.Findings;
    member("findings");
    // The array writes its "[" when constructed, so it is made right after its member's name and
    // closed before the next comma.
    TReportArray lines(FStream, 3);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        TJsonBuilder line;
        line.String(EscapeInvalidUtf8(findings[i].Line()));
        lines.Add(line.Finish().Root());
    }
    lines.Close();
    FStream.Text(",");
    member("details");
    TReportArray details(FStream, 3);
    // A second pass in the same order, so that element i of "details" describes the same finding
    // as element i of "findings".
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const TFinding finding = findings[i];
        TJsonBuilder detail;
        detail.BeginObject();
        detail.Member("level", finding.Level == TFindingLevel::flError ? "error" : "warning");
        detail.Member("rule", KindInfo(finding.Kind).Id);
        AddText(detail, "place", finding.Place());
        AddText(detail, "pointer", findings.Pointer(i));
        detail.Key("line").Number(std::to_string(finding.Position.Line));
        detail.Key("column").Number(std::to_string(finding.Position.Column));
        AddText(detail, "message", std::string(finding.Message));
        detail.End();
        details.Add(detail.Finish().Root());
    }
    details.Close();
    // Back to depth 2, where FFiles.Open started the line of the opening brace.
    FStream.NewLine(2);
    FStream.Text("}");
}

// The reference answered for a file with findings points into FKeptFindings, whose growth can move
// its elements, so it holds only until the next call.
const TFindings& TValidationJsonReport::AddFile(TFileFindings&& aFile)
{
    // Written first, because the findings are moved out of aFile below.
    WriteFile(aFile);
    // A file without findings has no lines to stand for; it is not kept.
    if (aFile.Findings.empty())
        return FNoFindings;
    FKeptFindings.emplace_back(aFile.Item, std::move(aFile.Findings));
    FNextFinding = 0;
    return FKeptFindings.back().second;
}

// Findings are matched strictly in order. After the entry for finding 0, only the line of finding
// 1 is compared, and so on. An entry that does not match leaves FNextFinding where it is and is
// kept whole, so a skipped line costs memory but does not change the report.
void TValidationJsonReport::Log(const TLogEntry& aEntry)
{
    if (!FKeptFindings.empty()) {
        const auto& [item, findings] = FKeptFindings.back();
        // Compared whole, so that only an entry that is exactly the finding's line is kept as the finding.
        if (FNextFinding < findings.size() && aEntry.Item == item &&
            aEntry.Message == "    " + findings[FNextFinding].Line()) {
            // The message is left empty, as Finish builds it again from the finding that the two
            // indexes name.
            FLog.push_back({{aEntry.Time, aEntry.Level, aEntry.Item, {}}, FKeptFindings.size() - 1, FNextFinding++});
            return;
        }
    }
    // File stays NoFile, by which Finish knows that the message is in the entry itself.
    FLog.push_back({aEntry});
}

void TValidationJsonReport::Finish(const std::optional<std::string>& aError)
{
    FFiles.Close();
    FStream.Text(",");
    FStream.NewLine(1);
    FStream.Text("\"log\": ");
    TReportArray log(FStream, 1);
    for (const TKeptEntry& kept : FLog) {
        TJsonBuilder builder;
        if (kept.File == NoFile) {
            AddLogEntry(builder, kept.Entry);
        } else {
            // Works on a copy and gives it back the text that Log compared, four blanks included;
            // the two places must build the same string.
            TLogEntry entry = kept.Entry;
            entry.Message = "    " + FKeptFindings[kept.File].second[kept.Finding].Line();
            AddLogEntry(builder, entry);
        }
        log.Add(builder.Finish().Root());
    }
    log.Close();
    // The member is written only for an error, so its comma belongs here and not after the log.
    if (aError) {
        FStream.Text(",");
        FStream.NewLine(1);
        FStream.Text("\"error\": ");
        TJsonBuilder error;
        // The message may quote a path given on the command line, which need not be UTF-8.
        error.String(EscapeInvalidUtf8(*aError));
        FStream.Value(error.Finish().Root(), 1);
    }
    FStream.NewLine(0);
    FStream.Text("}\n");
}

}  // namespace Ledgerwick
