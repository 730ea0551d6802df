#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/Ledgerwick.Installation.h"
#include "platform/Containment.h"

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

class TRadLib;
class TRadLibCatalog;

/// The fields of one library as plain values, from which a TRadLib is made.
struct TRadLibRecord {
    std::string Folder;
    std::string SourcePath;
    std::string DisplayName;
    std::string BplPrefix;
    std::string Description;
    bool IsExternal = false;
    std::string Note;
    std::string Version;
    std::string TxtVersion;
    std::string BplVersion;
    std::string SbomFile;
    TRadLibStatus Status = TRadLibStatus::rsNoSbom;
    TRadPersonality Personality = TRadPersonality::rpDelphi;
    /// Other libraries of the same catalog, not owned.
    std::vector<TRadLib*> Dependencies;
};

/// One library folder below the installation's source folder, as the last scan found it. Only the catalog
/// writes its fields once it holds the library.
class TRadLib {
public:
    TRadLib() = default;
    explicit TRadLib(TRadLibRecord aRecord);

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
    /// What the scan had to guess about the library, one message each, in the order found: a folder the catalog
    /// does not list, a package missing or no PE file, a version.txt that holds no plain version.
    const std::vector<std::string>& Warnings() const { return FWarnings; }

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
    std::vector<std::string> FWarnings;
};

/// The rows of a catalog file and the full path it was read from.
struct TCatalogFile {
    std::string Path;
    std::vector<TCatalogEntry> Entries;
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

    /// Empties the list, then fills it from the installation, reading each of its files inside its boundary and
    /// its packages and IDE executable through it. Raises on failure.
    void Scan(const TInstallation& aInstallation);
    /// As Scan for an installation of the root, made for this scan alone.
    void Scan(const std::string& aStudioRoot) { Scan(TInstallation(aStudioRoot)); }

    /// Empties the list and its warnings; references taken from it are gone.
    void Clear();
    /// Takes the catalog file's rows as the ones folders are matched against and its path as CatalogSource.
    void UseCatalog(TCatalogFile aFile);
    /// Appends a library made from the record and returns it; the scan appends each library so before it
    /// fills the rest. Dependencies of the record must be libraries of this list.
    TRadLib& Add(TRadLibRecord aRecord);

    /// The folders and SBOM files of the last scan whose names Windows could not hold (possible only off
    /// Windows), in the order met. They are left out, so that one odd name neither ends the scan nor puts text
    /// that is not UTF-8 into an SBOM; the messages name them with such bytes written as \xNN. With
    /// administrator rights also every link in the source folder, left out as a folder, and every file to read
    /// that is a link, which is not read.
    const std::vector<TScanWarning>& Warnings() const { return FWarnings; }
    /// What the last scan had to guess about the installation as a whole (a Studio root whose last folder is no
    /// version label); what it guessed about one library is that library's Warnings().
    const std::vector<TScanWarning>& Guesses() const { return FGuesses; }

private:
    std::string FindSbomFile(const TInstallationBoundary& aBoundary, const std::string& aLibFolder,
                             const std::string& aFolder);
    // A warning naming a file to read that the boundary finds a link (TBelowKind::bkLink), which is not read; true
    // when it warned.
    bool WarnIfLink(const TInstallationBoundary& aBoundary, const std::string& aItem, const std::string& aPath);

    std::vector<std::unique_ptr<TRadLib>> FItems;
    std::vector<TScanWarning> FWarnings;
    std::vector<TScanWarning> FGuesses;
    std::vector<TCatalogEntry> FEntries;
    std::string FCatalogSource;
};

/// The largest catalog file read, in bytes: far above any real catalog, and a bound on what a planted one costs.
inline constexpr std::uint64_t CatalogSizeLimit = 16 * 1024 * 1024;
/// The bytes of version.txt that are read: its version stands on its first lines.
inline constexpr std::uint64_t VersionTxtReadLimit = 4096;

/// The rows of the catalog text, in file order; aPath names the file in messages. Raises at the first fault.
std::vector<TCatalogEntry> ParseCatalog(const std::string& aText, const std::string& aPath);
/// The first catalog file found for the installation at the Studio root, parsed; one that the boundary, when
/// given, finds a link counts as absent. Raises ECatalogNotFound when there is none, EInOutError ("Catalog too
/// large ...") for one above CatalogSizeLimit, which is not read, and what reading or parsing it raises.
TCatalogFile LoadCatalog(const std::string& aStudioRoot, const TInstallationBoundary* aBoundary = nullptr);
/// The rows of a catalog by their folder names, compared without regard to ASCII case, so that a scan of many
/// folders against a long catalog costs each folder one lookup, not a pass over every row.
class TCatalogIndex {
public:
    /// Keeps a view of the rows, which must outlive the index.
    explicit TCatalogIndex(const std::vector<TCatalogEntry>& aEntries);
    /// The first row for the folder, or nullptr; aRow, when given, receives the row's zero-based position.
    const TCatalogEntry* Find(const std::string& aFolder, std::size_t* aRow = nullptr) const;

private:
    const std::vector<TCatalogEntry>& FEntries;
    std::unordered_map<std::string, std::size_t> FRows;
};

/// The file name of the package with the prefix and the package suffix, as in rtl370.bpl.
std::string PackageFileName(const std::string& aBplPrefix, const std::string& aPackageSuffix);
/// The package file of the prefix in the bin folder, in the letter case the folder holds it (looked for as
/// ResolveInFolder does, within the boundary when given). Characters not allowed in paths raise EArgumentError.
std::string PackageFileOf(const std::string& aBinFolder, const std::string& aBplPrefix,
                          const std::string& aPackageSuffix, const TInstallationBoundary* aBoundary = nullptr);

/// The module names that the package file of a library imports; nothing when the library has no package file.
using TPackageImports = std::function<std::optional<std::vector<std::string>>(const TRadLib& aLib)>;
/// The imports of each library's package in the installation's bin folder: the file named by its BplPrefix and
/// the package suffix, as the installation read it (TInstallation::Package), which must outlive the answer.
TPackageImports PackageImports(const TInstallation& aInstallation);
/// For each library of the list, in list order, the other libraries of the list it requires, in the order
/// found: those whose packages of the given suffix its package imports or, without a package file, the runtime
/// library. External libraries require none. Never raises unless aImports does.
std::vector<std::vector<TRadLib*>> ResolveDependencies(const TRadLibCatalog& aLibraries,
                                                       const std::string& aPackageSuffix,
                                                       const TPackageImports& aImports);

/// The first line of the folder's version.txt that is not blank within its first VersionTxtReadLimit bytes,
/// trimmed, read inside the boundary when one is given; "" without one. Never raises.
std::string ReadVersionTxt(const std::string& aFolder, const TInstallationBoundary* aBoundary = nullptr);

}  // namespace Ledgerwick
