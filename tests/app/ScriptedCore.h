#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/CommandCore.h"

namespace Ledgerwick::Testing {

/// One library of a scripted installation.
struct TScriptedLib {
    TScriptedLib(std::string aFolder, bool aExternal = false, std::string aTxtVersion = {},
                 std::string aBplVersion = {})
        : Folder(std::move(aFolder)), External(aExternal), TxtVersion(std::move(aTxtVersion)),
          BplVersion(std::move(aBplVersion))
    {
    }

    std::string Folder;
    bool External = false;
    std::string TxtVersion;
    std::string BplVersion;
};

/// Stands in for the scan, the writer, the validator and the elevation state. The scan lists the libraries of
/// Libs below Root/source, each with the SBOM file that exists at its target path; the writer writes a small
/// file there unless WriteFailures names the folder; an SBOM that was found is outdated with the reasons that
/// Outdated gives for its folder until it is written, and current otherwise; the validator answers Findings for
/// a path (none when it is not listed) or runs ValidationFailures for it.
class TScriptedCore {
public:
    std::string Root;
    std::vector<TScriptedLib> Libs;
    /// Raises instead of scanning when set.
    std::function<void()> ScanFailure;
    std::map<std::string, std::function<void()>> WriteFailures;
    std::map<std::string, std::vector<std::string>> Outdated;
    std::map<std::string, std::vector<std::string>> Findings;
    std::map<std::string, std::function<void()>> ValidationFailures;
    bool Elevated = false;

    int Scans = 0;
    /// The root of every writer created, one per Generate run.
    std::vector<std::string> WriterRoots;
    std::vector<std::string> Written;

    explicit TScriptedCore(std::string aRoot) : Root(std::move(aRoot)) {}
    std::string SourcePathOf(const std::string& aFolder) const;
    /// Creates the SBOM file of a library as if an earlier run had written it.
    std::string PlaceSbom(const std::string& aFolder) const;
    /// The core; it refers to this object, which must outlive it.
    TCommandCore Core();
};

}  // namespace Ledgerwick::Testing
