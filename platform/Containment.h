#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Ledgerwick {

/// The reason given for a file or folder that a link leads out of the installation.
inline constexpr std::string_view OutsideLinkReason = "link leads outside the installation";

/// The Studio root of a run, resolved once when the boundary is made. A reader handed an active boundary refuses,
/// as if it could not be read, every file that it opens through a path below the root as given and that, links
/// followed, lies outside the root as resolved. A run with administrator rights holds its reads and writes inside
/// so, since others may write into the installation; a run without them reaches only what its user may anyway,
/// and follows links as they lead.
class TInstallationBoundary {
public:
    /// Active when the process runs with administrator rights.
    explicit TInstallationBoundary(const std::string& aStudioRoot);
    TInstallationBoundary(const std::string& aStudioRoot, bool aActive);
    TInstallationBoundary(const TInstallationBoundary&) = delete;
    TInstallationBoundary& operator=(const TInstallationBoundary&) = delete;

    /// False also when the root cannot be resolved (it does not exist): then nothing below it can be reached.
    bool Active() const { return FActive; }
    /// The root as given, made absolute without resolving links.
    const std::string& GivenRoot() const { return FGivenRoot; }
    /// The root with every link followed.
    const std::string& ResolvedRoot() const { return FResolvedRoot; }

    /// True when the path, taken as text, lies below the root as given.
    bool Covers(const std::string& aPath) const;
    /// True unless the boundary is active, covers the path and the path, every link followed, leads to something
    /// outside the resolved root. A path at which nothing exists leads nowhere and counts as inside. Never raises.
    bool LeadsInside(const std::string& aPath) const;
    /// True when the resolved path lies at or below the resolved root.
    bool HoldsResolved(const std::string& aResolvedPath) const;
    /// For the file backends: false when the boundary is active, covers the path as given and the file actually
    /// opened, whose resolved path aOpenedPath gives (asked only then; "" when unknown), lies outside it. Never
    /// raises.
    bool KeepsOpened(const std::string& aPath, const std::function<std::string()>& aOpenedPath) const;

private:
    bool FActive = false;
    std::string FGivenRoot;
    std::string FResolvedRoot;
};

/// The path with every link followed, absolute; "" when nothing exists there. Never raises.
std::string ResolvedPath(const std::string& aPath);

}  // namespace Ledgerwick
