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
    // An empty folder would otherwise be a prefix of every path.
    if (aFolder.empty() || aPath.size() < aFolder.size())
        return false;
#ifdef _WIN32
    if (!SameTextAscii(std::string_view(aPath).substr(0, aFolder.size()), aFolder))
        return false;
#else
    if (aPath.compare(0, aFolder.size(), aFolder) != 0)
        return false;
#endif
    // The prefix must end at a separator: "/opt/app" holds "/opt/app/x" but not "/opt/apple".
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
    if (aActive && !FResolvedRoot.empty())
        FRootHandle = OpenRoot(FResolvedRoot);
    FActive = FRootHandle != -1;
    if (FActive)
        FHeldFolders = NewHeldFolders();
}

TInstallationBoundary::~TInstallationBoundary()
{
    FHeldFolders.reset();
    if (FRootHandle != -1)
        CloseRoot(FRootHandle);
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

std::vector<std::string> TInstallationBoundary::StepsBelow(const std::string& aPath) const
{
    std::vector<std::string> steps;
    const std::string absolute = AbsolutePath(aPath);
    std::size_t start = FGivenRoot.size();
    while (start < absolute.size()) {
        while (start < absolute.size() && IsSeparator(absolute[start]))
            ++start;
        std::size_t end = start;
        while (end < absolute.size() && !IsSeparator(absolute[end]))
            ++end;
        if (end > start && absolute.compare(start, end - start, ".") != 0)
            steps.push_back(absolute.substr(start, end - start));
        start = end;
    }
    return steps;
}

}  // namespace Ledgerwick
