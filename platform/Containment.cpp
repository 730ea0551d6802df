#include "platform/Containment.h"

#include "platform/ProcessToken.h"
#include "platform/Text.h"
#include "platform/UserPath.h"

namespace Ledgerwick {

namespace {

bool IsSeparator(char aChar)
{
#ifdef _WIN32
    return aChar == '\\' || aChar == '/';
#else
    return aChar == '/';
#endif
}

// The path lies at or below the folder; Windows compares names without regard to case.
bool IsAtOrBelow(const std::string& aPath, const std::string& aFolder)
{
    if (aFolder.empty() || aPath.size() < aFolder.size())
        return false;
#ifdef _WIN32
    if (!SameTextAscii(std::string_view(aPath).substr(0, aFolder.size()), aFolder))
        return false;
#else
    if (aPath.compare(0, aFolder.size(), aFolder) != 0)
        return false;
#endif
    return aPath.size() == aFolder.size() || IsSeparator(aFolder.back()) || IsSeparator(aPath[aFolder.size()]);
}

}  // namespace

TInstallationBoundary::TInstallationBoundary(const std::string& aStudioRoot)
    : TInstallationBoundary(aStudioRoot, ProcessIsElevated())
{
}

TInstallationBoundary::TInstallationBoundary(const std::string& aStudioRoot, bool aActive)
{
    try {
        FGivenRoot = AbsolutePath(aStudioRoot);
    } catch (const std::exception&) {
        return;
    }
    FResolvedRoot = ResolvedPath(FGivenRoot);
    FActive = aActive && !FResolvedRoot.empty();
}

bool TInstallationBoundary::Covers(const std::string& aPath) const
{
    try {
        return IsAtOrBelow(AbsolutePath(aPath), FGivenRoot);
    } catch (const std::exception&) {
        return false;
    }
}

bool TInstallationBoundary::HoldsResolved(const std::string& aResolvedPath) const
{
    return IsAtOrBelow(aResolvedPath, FResolvedRoot);
}

bool TInstallationBoundary::LeadsInside(const std::string& aPath) const
{
    if (!FActive || !Covers(aPath))
        return true;
    const std::string resolved = ResolvedPath(aPath);
    return resolved.empty() || HoldsResolved(resolved);
}

bool TInstallationBoundary::KeepsOpened(const std::string& aPath, const std::function<std::string()>& aOpenedPath) const
{
    return !FActive || !Covers(aPath) || HoldsResolved(aOpenedPath());
}

}  // namespace Ledgerwick
