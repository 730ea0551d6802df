#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Ledgerwick {

enum class TRadPersonality { rpDelphi, rpCppBuilder, rpBoth };

enum class TRadLibStatus { rsNoSbom, rsHasSbom, rsExternal };

/// One row of the catalog file.
struct TCatalogEntry {
    std::string Folder;
    std::string Display;
    std::string BplPrefix;
    std::string Description;
    std::string Note;
    bool IsExternal = false;
    TRadPersonality Personality = TRadPersonality::rpDelphi;
};

/// Something the last scan found but left out, for a warning: the item it concerns and the whole message.
struct TScanWarning {
    std::string Item;
    std::string Message;
};

class TRadLibCatalog;

/// One library folder below the installation's source folder, as the last scan found it. Only the catalog
/// writes its fields.
class TRadLib {
public:
    const std::string& Folder() const { return FFolder; }
    const std::string& SourcePath() const { return FSourcePath; }
    const std::string& DisplayName() const { return FDisplayName; }
    const std::string& BplPrefix() const { return FBplPrefix; }
    const std::string& Description() const { return FDescription; }
    bool IsExternal() const { return FIsExternal; }
    const std::string& Note() const { return FNote; }
    const std::string& Version() const { return FVersion; }
    const std::string& TxtVersion() const { return FTxtVersion; }
    const std::string& BplVersion() const { return FBplVersion; }
    const std::string& SbomFile() const { return FSbomFile; }
    TRadLibStatus Status() const { return FStatus; }
    TRadPersonality Personality() const { return FPersonality; }
    /// Other libraries of the same catalog, not owned.
    const std::vector<TRadLib*>& Dependencies() const { return FDependencies; }

    /// True when both versions are known and their texts differ (no numeric reading).
    bool HasVersionConflict() const;
    /// "delphi", "cppb", or "" for both personalities.
    std::string PersonalityNamespace() const;
    /// "delphi", "cppb" or "both".
    std::string PersonalityText() const;
    /// SourcePath joined with Folder + ".CDX.json".
    std::string TargetSbomFile() const;

private:
    friend class TRadLibCatalog;
    friend class TRadLibCatalogTestAccess;

    std::string FFolder;
    std::string FSourcePath;
    std::string FDisplayName;
    std::string FBplPrefix;
    std::string FDescription;
    bool FIsExternal = false;
    std::string FNote;
    std::string FVersion;
    std::string FTxtVersion;
    std::string FBplVersion;
    std::string FSbomFile;
    TRadLibStatus FStatus = TRadLibStatus::rsNoSbom;
    TRadPersonality FPersonality = TRadPersonality::rpDelphi;
    std::vector<TRadLib*> FDependencies;
};

/// The ordered, owning list of the libraries of one installation, with the catalog rows it was matched
/// against.
class TRadLibCatalog {
public:
    TRadLibCatalog() = default;
    TRadLibCatalog(const TRadLibCatalog&) = delete;
    TRadLibCatalog& operator=(const TRadLibCatalog&) = delete;

    std::size_t Count() const { return FItems.size(); }
    TRadLib& operator[](std::size_t aIndex) const { return *FItems.at(aIndex); }
    /// Full path of the catalog file of the last successful load; empty before.
    const std::string& CatalogSource() const { return FCatalogSource; }

    /// Empties the list, then fills it from the installation at the Studio root. Raises on failure.
    void Scan(const std::string& aStudioRoot);

    /// The folders and SBOM files of the last scan whose names Windows could not hold (possible only off
    /// Windows), in the order met. They are left out, so that one odd name neither ends the scan nor puts text
    /// that is not UTF-8 into an SBOM; the messages name them with such bytes written as \xNN.
    const std::vector<TScanWarning>& Warnings() const { return FWarnings; }

private:
    friend class TRadLibCatalogTestAccess;

    void LoadCatalog(const std::string& aStudioRoot);
    static std::vector<TCatalogEntry> ParseCatalog(const std::string& aText, const std::string& aPath);
    /// aRow, when given, receives the row's zero-based position.
    bool FindEntry(const std::string& aFolder, TCatalogEntry& aEntry, std::size_t* aRow = nullptr) const;
    std::string FindSbomFile(const std::string& aLibFolder, const std::string& aFolder);
    void ResolveDependencies(const std::string& aBinFolder, const std::string& aPackageSuffix);

    std::vector<std::unique_ptr<TRadLib>> FItems;
    std::vector<TScanWarning> FWarnings;
    std::vector<TCatalogEntry> FEntries;
    std::string FCatalogSource;
};

/// The first line of the folder's version.txt that is not blank, trimmed; "" without one. Never raises.
std::string ReadVersionTxt(const std::string& aFolder);

}  // namespace Ledgerwick
