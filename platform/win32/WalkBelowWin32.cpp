#include "platform/win32/WalkBelowWin32.h"

#include <aclapi.h>

#include <cstdint>

#include "platform/Containment.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "platform/win32/FinalPathWin32.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

// Opens what the path names itself, a reparse point included, for its attributes and its owner.
THandle OpenUnfollowed(const std::string& aPath, DWORD aAccess, DWORD aShare)
{
    return THandle(::CreateFileW(LongPath(aPath).c_str(), aAccess | FILE_READ_ATTRIBUTES | READ_CONTROL, aShare,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                 nullptr));
}

bool IsLink(HANDLE aHandle, const std::string& aExpected)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(aHandle, FileAttributeTagInfo, &tag, sizeof tag))
        return true;
    // Every reparse point counts: links and junctions lead elsewhere, and the others are no plain files either.
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return true;
    return !SameTextAscii(FinalPathOf(aHandle), aExpected);
}

TWalkEnd EndOf(DWORD aError)
{
    return aError == ERROR_FILE_NOT_FOUND || aError == ERROR_PATH_NOT_FOUND ? TWalkEnd::weMissing : TWalkEnd::weFailed;
}

}  // namespace

bool FileIdOf(HANDLE aHandle, std::uint64_t& aVolume, std::uint64_t& aFile)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(aHandle, &info))
        return false;
    aVolume = info.dwVolumeSerialNumber;
    aFile = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    return true;
}

bool IsForeignHardLink(HANDLE aFile, HANDLE aFolder)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(aFile, &info))
        return true;
    if (info.nNumberOfLinks <= 1)
        return false;
    PSID fileOwner = nullptr;
    PSID folderOwner = nullptr;
    PSECURITY_DESCRIPTOR fileSecurity = nullptr;
    PSECURITY_DESCRIPTOR folderSecurity = nullptr;
    const bool known = ::GetSecurityInfo(aFile, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &fileOwner, nullptr,
                                         nullptr, nullptr, &fileSecurity) == ERROR_SUCCESS &&
                       ::GetSecurityInfo(aFolder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &folderOwner, nullptr,
                                         nullptr, nullptr, &folderSecurity) == ERROR_SUCCESS;
    const bool same = known && ::EqualSid(fileOwner, folderOwner);
    ::LocalFree(fileSecurity);
    ::LocalFree(folderSecurity);
    return !same;
}

TWalkBelow::TWalkBelow(const TInstallationBoundary& aBoundary, const std::vector<std::string>& aSteps,
                       std::size_t aCount)
    : FFolder(aBoundary.ResolvedRoot())
{
    auto root = std::make_unique<THandle>(OpenUnfollowed(FFolder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE));
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    std::uint64_t heldVolume = 0;
    std::uint64_t heldFile = 0;
    if (!root->Valid() || !FileIdOf(root->Get(), volume, file) ||
        !FileIdOf(reinterpret_cast<HANDLE>(aBoundary.RootHandle()), heldVolume, heldFile) || volume != heldVolume ||
        file != heldFile) {
        FEnd = TWalkEnd::weFailed;
        FError = root->Valid() ? ERROR_FILE_NOT_FOUND : ::GetLastError();
        return;
    }
    FHeld.push_back(std::move(root));
    for (std::size_t i = 0; i < aCount; ++i) {
        if (aSteps[i] == "..") {
            FEnd = TWalkEnd::weLink;
            return;
        }
        const std::string path = PathJoin(FFolder, aSteps[i]);
        auto step = std::make_unique<THandle>(OpenUnfollowed(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE));
        if (!step->Valid()) {
            FError = ::GetLastError();
            FEnd = EndOf(FError);
            return;
        }
        if (IsLink(step->Get(), path)) {
            FEnd = TWalkEnd::weLink;
            return;
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(step->Get(), &info) ||
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            FError = ERROR_DIRECTORY;
            FEnd = TWalkEnd::weMissing;
            return;
        }
        FFolder = path;
        FHeld.push_back(std::move(step));
    }
}

THandle TWalkBelow::OpenName(const std::string& aName, DWORD aAccess, DWORD aShare, TWalkEnd& aEnd, DWORD& aError) const
{
    aEnd = FEnd;
    aError = FError;
    if (FEnd != TWalkEnd::weReached)
        return THandle(INVALID_HANDLE_VALUE);
    const std::string path = PathJoin(FFolder, aName);
    THandle handle = OpenUnfollowed(path, aAccess, aShare);
    if (!handle.Valid()) {
        aError = ::GetLastError();
        aEnd = EndOf(aError);
        return THandle(INVALID_HANDLE_VALUE);
    }
    if (IsLink(handle.Get(), path)) {
        aEnd = TWalkEnd::weLink;
        return THandle(INVALID_HANDLE_VALUE);
    }
    return handle;
}

}  // namespace Ledgerwick
