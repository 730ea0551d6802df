/*
 * Builds a command core whose steps act on the fields a test sets, in place of a real scan, writer
 * and validator. The steps are linked by real files below Root: a written SBOM lies on disk, so
 * the next scan finds it and the next check compares it. Fields are read when a step runs, not
 * when the core is made, so a test may change them between two commands.
 */
#include "tests/app/ScriptedCore.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace Ledgerwick::Testing {

std::string TScriptedCore::SourcePathOf(const std::string& aFolder) const
{
    return PathJoin(PathJoin(Root, "source"), aFolder);
}

std::string TScriptedCore::PlaceSbom(const std::string& aFolder) const
{
    // The folder rtl gives source/rtl/rtl.CDX.json below Root. This must agree with
    // TargetSbomFile, which the scan asks for the path, or a placed file is not found.
    const std::string path = PathJoin(SourcePathOf(aFolder), aFolder + ".CDX.json");
    std::filesystem::create_directories(SourcePathOf(aFolder));
    std::ofstream(path) << "{}";
    return path;
}

TCommandCore TScriptedCore::Core()
{
    TCommandCore core;
    core.OpenInstallation = [](const std::string& aStudioRoot) {
        return std::make_shared<const TInstallation>(aStudioRoot);
    };
    core.Scan = [this](TRadLibCatalog& aCatalog, const TInstallation& aInstallation) {
        // Counted before ScanFailure can throw, so failed scans count too. The catalog is cleared
        // first as well and stays empty after a failure.
        ++Scans;
        aCatalog.Clear();
        if (ScanFailure)
            ScanFailure();
        aCatalog.UseCatalog({PathJoin(PathJoin(aInstallation.Root(), "source"), "catalog.json"), {}});
        for (const TScriptedLib& scripted : Libs) {
            TRadLibRecord record;
            record.Folder = scripted.Folder;
            record.DisplayName = scripted.Folder + " library";
            record.SourcePath = SourcePathOf(scripted.Folder);
            record.IsExternal = scripted.External;
            record.TxtVersion = scripted.TxtVersion;
            record.BplVersion = scripted.BplVersion;
            // The text version wins: 9.9 beside a package version of 37.0 gives 9.9.
            record.Version = scripted.TxtVersion.empty() ? scripted.BplVersion : scripted.TxtVersion;
            const std::string target = TRadLib(record).TargetSbomFile();
            if (FileExists(target))
                record.SbomFile = target;
            // An existing SBOM file outranks being external, so an external library with one is
            // listed as rsHasSbom.
            record.Status = !record.SbomFile.empty() ? TRadLibStatus::rsHasSbom
                            : scripted.External      ? TRadLibStatus::rsExternal
                                                     : TRadLibStatus::rsNoSbom;
            aCatalog.Add(std::move(record));
        }
    };
    core.CheckSboms = [this](const TRadLibCatalog& aCatalog, const TInstallation&) {
        // One check per library at the same index; those skipped below keep their default state.
        TSbomChecks checks(aCatalog.Count());
        for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
            if (aCatalog[i].IsExternal() || aCatalog[i].SbomFile().empty())
                continue;
            checks[i].Compared = true;
            const auto outdated = Outdated.find(aCatalog[i].Folder());
            if (outdated != Outdated.end())
                checks[i].Differences = outdated->second;
        }
        return checks;
    };
    core.CreateWriter = [this](const TInstallation& aInstallation) -> TSbomWrite {
        WriterRoots.push_back(aInstallation.Root());
        return [this](const TRadLib& aLib) {
            const auto failure = WriteFailures.find(aLib.Folder());
            // Runs before anything is written, so a failure that throws leaves no file, no entry
            // in Written and the library still outdated.
            if (failure != WriteFailures.end())
                failure->second();
            const std::string path = PlaceSbom(aLib.Folder());
            Written.push_back(aLib.Folder());
            Outdated.erase(aLib.Folder());
            return path;
        };
    };
    core.ValidateFile = [this](const std::string& aFileName, const TInstallationBoundary*) {
        // Looked up by the exact path text, so a test must use the same spelling as the command,
        // such as the path PlaceSbom returned.
        const auto failure = ValidationFailures.find(aFileName);
        if (failure != ValidationFailures.end())
            failure->second();
        const auto found = Findings.find(aFileName);
        return found != Findings.end() ? FindingsOfLines(found->second) : TFindings();
    };
    core.IsElevated = [this] { return Elevated; };
    return core;
}

TFindings FindingsOfLines(const std::vector<std::string>& aLines)
{
    TFindings findings;
    for (const std::string& line : aLines) {
        // Takes "level: path - message" apart; both separators must be present. In "error: $.a -
        // one" the colon is at 5 and the dash text at 10, so the path is the 3 characters from 7
        // and the message starts at 13.
        const std::size_t colon = line.find(": ");
        const std::size_t dash = line.find(" - ", colon);
        findings.Add(line.starts_with("warning") ? TFindingLevel::flWarning : TFindingLevel::flError,
                     TFindingKind::fkRequiredMember, line.substr(colon + 2, dash - colon - 2), line.substr(dash + 3));
    }
    return findings;
}

}  // namespace Ledgerwick::Testing
