/*
 * Builds a command core whose functions work on the members of a script object instead of a real
 * installation. Only the SBOM files are real: the writer places them and the next scan finds them
 * on disk, so a run of scan, write and scan again behaves as a whole. Tests steer it through the
 * lists and failure maps and read the counters and records afterwards.
 */
#include "tests/app/ScriptedCore.h"

#include <filesystem>
#include <fstream>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace Ledgerwick::Testing {

std::string TScriptedCore::SourcePathOf(const std::string& aFolder) const
{
    return PathJoin(PathJoin(Root, "source"), aFolder);
}

// The name has to match the target path that the scan looks up, or the library would still appear
// without an SBOM. The content is an empty object, since the scripted check and validator do not
// read it.
std::string TScriptedCore::PlaceSbom(const std::string& aFolder) const
{
    const std::string path = PathJoin(SourcePathOf(aFolder), aFolder + ".CDX.json");
    std::filesystem::create_directories(SourcePathOf(aFolder));
    std::ofstream(path) << "{}";
    return path;
}

// The functions read the script's members when they run, so a test can change libraries, findings
// or failures after the commands have received the core.
TCommandCore TScriptedCore::Core()
{
    TCommandCore core;
    core.Scan = [this](TRadLibCatalog& aCatalog, const std::string& aStudioRoot) {
        // Counted before a failure is raised, so failed scans are included.
        ++Scans;
        // Comes before the failure so that a scan that throws leaves an empty catalog rather than
        // the previous one.
        aCatalog.Clear();
        if (ScanFailure)
            ScanFailure();
        aCatalog.UseCatalog({PathJoin(PathJoin(aStudioRoot, "source"), "catalog.json"), {}});
        for (const TScriptedLib& scripted : Libs) {
            TRadLibRecord record;
            record.Folder = scripted.Folder;
            record.DisplayName = scripted.Folder + " library";
            record.SourcePath = SourcePathOf(scripted.Folder);
            record.IsExternal = scripted.External;
            record.TxtVersion = scripted.TxtVersion;
            record.BplVersion = scripted.BplVersion;
            // A version.txt wins when there is one: 1.0 and 1.1 give 1.0, while an empty text and
            // 29.0 give 29.0.
            record.Version = scripted.TxtVersion.empty() ? scripted.BplVersion : scripted.TxtVersion;
            // The target path comes from a temporary library made of the fields set so far, so
            // they have to be filled in before this step.
            const std::string target = TRadLib(record).TargetSbomFile();
            if (FileExists(target))
                record.SbomFile = target;
            // An existing SBOM decides the status before the external flag does, so an external
            // library with a file is rsHasSbom.
            record.Status = !record.SbomFile.empty() ? TRadLibStatus::rsHasSbom
                            : scripted.External      ? TRadLibStatus::rsExternal
                                                     : TRadLibStatus::rsNoSbom;
            aCatalog.Add(std::move(record));
        }
    };
    core.CheckSboms = [this](const TRadLibCatalog& aCatalog, const std::string&) {
        // One result per library at the same index; those skipped below keep the default.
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
    core.CreateWriter = [this](const std::string& aStudioRoot) -> TSbomWrite {
        WriterRoots.push_back(aStudioRoot);
        return [this](const TRadLib& aLib) {
            const auto failure = WriteFailures.find(aLib.Folder());
            // Runs before the file is placed, so when it throws, the folder gets neither a file
            // nor an entry in Written.
            if (failure != WriteFailures.end())
                failure->second();
            const std::string path = PlaceSbom(aLib.Folder());
            Written.push_back(aLib.Folder());
            // From now on the SBOM counts as current, as it would after a real write.
            Outdated.erase(aLib.Folder());
            return path;
        };
    };
    core.ValidateFile = [this](const std::string& aFileName) {
        const auto failure = ValidationFailures.find(aFileName);
        if (failure != ValidationFailures.end())
            failure->second();
        const auto found = Findings.find(aFileName);
        return found != Findings.end() ? found->second : std::vector<std::string>();
    };
    core.IsElevated = [this] { return Elevated; };
    return core;
}

}  // namespace Ledgerwick::Testing
