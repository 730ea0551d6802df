/*
 * Builds the JSON report of an application's SBOM in one builder: the output path first, then an
 * object for each program, then the log. The builder is filled strictly in order, so every
 * BeginObject and BeginArray needs its End at the right place, and a moved End would put later
 * members into the wrong object.
 */
#include "cli/SbomReport.h"

#include "application/ApplicationSbom.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "cli/JsonReport.h"
#include "sbom/Ledgerwick.CdxWriter.h"
#include "json/JsonBuilder.h"
#include "json/JsonWrite.h"

namespace Ledgerwick {

namespace {

// An empty list still writes its key, with an empty array.
void AddStrings(TJsonBuilder& aBuilder, const char* aKey, const std::vector<std::string>& aTexts)
{
    aBuilder.Key(aKey).BeginArray();
    for (const std::string& text : aTexts)
        aBuilder.String(text);
    aBuilder.End();
}

}  // namespace

std::string ApplicationReportJson(const TApplicationSbom& aSbom, const TRadLibCatalog& aCatalog,
                                  const std::string& aOutput, const std::vector<TLogEntry>& aLog)
{
    TJsonBuilder report;
    report.BeginObject();
    report.Member("output", aOutput);
    report.Key("programs").BeginArray();
    for (const TMatchedProgram& program : aSbom.Programs) {
        report.BeginObject().Member("file", program.Facts.Path);
        AddStrings(report, "packages", program.Match.Packages);
        AddStrings(report, "units", program.Match.Units);
        report.Key("libraries").BeginArray();
        for (const TLibraryUse& use : program.Match.Libraries) {
            // The library is kept as an index, so aCatalog has to be the catalog the programs were
            // matched against.
            const TRadLib& lib = aCatalog[use.Library];
            report.BeginObject().Member("folder", lib.Folder()).Member("bom-ref", MakePurl(lib));
            report.Member("linkage", LinkageText(use.Linkage)).Key("direct").Bool(use.Direct).End();
        }
        report.End();
        AddStrings(report, "unmatchedUnits", program.Match.UnmatchedUnits);
        report.End();
    }
    report.End();
    // The outer object is still open here, which puts the log beside "programs", not inside it.
    AddLogJson(report, aLog);
    report.End();
    return WriteJsonText(report.Finish(), TJsonLayout::jlIndented);
}

}  // namespace Ledgerwick
