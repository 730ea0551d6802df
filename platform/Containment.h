#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// The reason given for a file or folder below an active root that is a link, whatever it leads to, or a hard
/// link to a file its folder's owner does not own.
inline constexpr std::string_view LinkReason = "it is a link";

/// What a path below the root is, looked at one step at a time from the root's handle without following links.
enum class TBelowKind { bkMissing, bkFile, bkFolder, bkLink, bkOther };

/// The Studio root of a run, resolved once when the boundary is made and then held open. While the boundary is
/// active, a path below the root as given is reached from the root's handle one step at a time, and no link on
/// the way, nor at the path itself, is followed: a reader refuses it as it refuses a file it cannot read, a
/// listing shows a link as a link, a write replaces a link at its file's name. A run with administrator rights
/// works so, since others may write into the installation; a run without them reaches only what its user may
/// anyway, and follows links as they lead. A backend may hold the folders that reads reached for the next reads
/// from them (see HeldFolders): such a folder is read as the one it was when first reached without a link.
class TInstallationBoundary {
public:
    /// Active when the process runs with administrator rights.
    explicit TInstallationBoundary(const std::string& aStudioRoot);
    TInstallationBoundary(const std::string& aStudioRoot, bool aActive);
    ~TInstallationBoundary();
    TInstallationBoundary(const TInstallationBoundary&) = delete;
    TInstallationBoundary& operator=(const TInstallationBoundary&) = delete;

    /// False also when the root cannot be resolved or opened (it does not exist): then nothing below it can be
    /// reached.
    bool Active() const { return FActive; }
    /// The root as given, made absolute without resolving links.
    const std::string& GivenRoot() const { return FGivenRoot; }
    /// The root with every link followed, as it was when the boundary was made.
    const std::string& ResolvedRoot() const { return FResolvedRoot; }

    /// True when the path, taken as text, lies below the root as given.
    bool Covers(const std::string& aPath) const;
    /// True when the boundary is active and covers the path: then it is reached without following links.
    bool Guards(const std::string& aPath) const { return FActive && Covers(aPath); }
    /// True when the resolved path lies at or below the resolved root.
    bool HoldsResolved(const std::string& aResolvedPath) const;

    /// The names from the root down to a guarded path; empty for the root itself. A "." step is dropped; a ".."
    /// step is kept, and the walks refuse it.
    std::vector<std::string> StepsBelow(const std::string& aPath) const;
    /// For the file backends: the handle of the resolved root, opened when the boundary was made; only while
    /// active.
    std::intptr_t RootHandle() const { return FRootHandle; }
    /// For the file backends: what they keep of the folders below the root that reads reached, made with the
    /// boundary while it is active and released with it; null where a backend keeps nothing.
    const std::shared_ptr<void>& HeldFolders() const { return FHeldFolders; }

    /// What a guarded path is, no link followed: bkLink for a link at any step, and for a file whose link count
    /// is above one and whose owner is not its folder's owner; bkMissing where nothing can be reached. A path
    /// that is not guarded is looked at with links followed, so it is never bkLink. Never raises.
    TBelowKind KindOf(const std::string& aPath) const;

private:
    // In the backends: the handle of the resolved root, -1 when it cannot be opened.
    static std::intptr_t OpenRoot(const std::string& aResolvedRoot);
    static void CloseRoot(std::intptr_t aHandle);
    static std::shared_ptr<void> NewHeldFolders();

    bool FActive = false;
    std::string FGivenRoot;
    std::string FResolvedRoot;
    std::intptr_t FRootHandle = -1;
    // Released before the root's handle, which the folders were reached from.
    std::shared_ptr<void> FHeldFolders;
};

/// The path with every link followed, absolute; "" when nothing exists there. Never raises.
std::string ResolvedPath(const std::string& aPath);

/// For tests: walks one step at a time, as where the system has no single call that refuses every link on the
/// way.
void WalkStepwiseForTesting(bool aStepwise);

}  // namespace Ledgerwick
