#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Ledgerwick {

/// A descriptor closed when it goes.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int aFd = -1) : FFd(aFd) {}
    ~TFileDescriptor();
    TFileDescriptor(TFileDescriptor&& aOther) noexcept : FFd(aOther.Release()) {}
    TFileDescriptor& operator=(TFileDescriptor&& aOther) noexcept;
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    int Release()
    {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

/// The folder reached from the folder aBase through the first aCount steps, no link followed on the way or at
/// the last step, opened with O_PATH. An invalid descriptor with errno set when it cannot be reached: ELOOP when
/// a step is a link, EXDEV for a ".." step.
TFileDescriptor OpenFolderBelow(int aBase, const std::vector<std::string>& aSteps, std::size_t aCount);

/// The first step of aSteps that is a link, counted from 1; 0 when none is found. For messages only: what it
/// answers may have changed by the time it is shown.
std::size_t FirstLinkStep(int aBase, const std::vector<std::string>& aSteps);

/// A file whose owner is not the owner of the folder it was found in, and which has more names than one or which
/// the folder's owner may not read: someone may have given another's file a name there, and once its other name
/// is gone (a file replaced by a rename, as editors and password tools do) only its modes still tell.
bool IsForeignHardLink(const struct stat& aFile, int aFolder);

}  // namespace Ledgerwick
