/*
 * Opens a folder through the shell and reports whether that succeeded; ShellExecuteW signals
 * success by a result above 32, not by a real handle.
 */
#include "platform/Shell.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

bool ShellExecuteSucceeded(HINSTANCE aResult)
{
    return reinterpret_cast<INT_PTR>(aResult) > 32;
}

}  // namespace

bool ShellOpenFolder(const std::string& aPath)
{
    const std::wstring path = Utf8ToWide(aPath);
    return ShellExecuteSucceeded(::ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

}  // namespace Ledgerwick
