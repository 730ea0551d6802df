#pragma once

#include <windows.h>

namespace Ledgerwick {

/// Closes a file handle of the Windows backends when it goes. Included by *Win32.cpp files only.
class THandle {
public:
    explicit THandle(HANDLE aHandle) : FHandle(aHandle) {}
    ~THandle() { Close(); }
    THandle(THandle&& aOther) noexcept : FHandle(aOther.FHandle) { aOther.FHandle = INVALID_HANDLE_VALUE; }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return FHandle; }
    /// Hands the handle over to the caller, who closes it.
    HANDLE Release()
    {
        const HANDLE handle = FHandle;
        FHandle = INVALID_HANDLE_VALUE;
        return handle;
    }
    /// False when closing failed, which for a written file can mean that its last bytes were not written.
    bool Close()
    {
        const bool closed = !Valid() || ::CloseHandle(FHandle) != 0;
        FHandle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE FHandle;
};

}  // namespace Ledgerwick
