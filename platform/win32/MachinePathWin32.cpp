/*
 * Reads and writes the machine-wide Path value in the registry, carrying its text as UTF-8
 * together with a flag that tells REG_EXPAND_SZ from REG_SZ. The read and the write each open the
 * key with just the access they need, through a small owner that closes it again, and both turn
 * failing status codes into exceptions. After a successful write the top-level windows are told
 * that the environment changed.
 */
#include "platform/MachinePath.h"

#include <windows.h>

#include <vector>

#include "platform/Exceptions.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

constexpr wchar_t EnvironmentKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr wchar_t PathValue[] = L"Path";
constexpr char KeyText[] = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

class TEnvironmentKey {
public:
    // Throws when the key cannot be opened; the destructor does not run then, so a finished object
    // holds an open key.
    explicit TEnvironmentKey(REGSAM aAccess)
    {
        const LSTATUS status = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, EnvironmentKey, 0, aAccess, &FKey);
        if (status != ERROR_SUCCESS)
            throw Exception(std::string("Cannot open the registry key ") + KeyText + ": " +
                            SystemErrorText(static_cast<unsigned long>(status)));
    }
    ~TEnvironmentKey() { ::RegCloseKey(FKey); }
    TEnvironmentKey(const TEnvironmentKey&) = delete;
    TEnvironmentKey& operator=(const TEnvironmentKey&) = delete;
    HKEY Get() const { return FKey; }

private:
    HKEY FKey = nullptr;
};

Exception PathError(const char* aWhat, LSTATUS aStatus)
{
    return Exception(std::string("Cannot ") + aWhat + " the value Path of " + KeyText + ": " +
                     SystemErrorText(static_cast<unsigned long>(aStatus)));
}

}  // namespace

TMachinePath ReadMachinePath()
{
    // The 64-bit view is named outright, so a 32-bit build does not depend on registry
    // redirection.
    const TEnvironmentKey key(KEY_QUERY_VALUE | KEY_WOW64_64KEY);
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = ::RegQueryValueExW(key.Get(), PathValue, nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    std::vector<BYTE> data;
    // The value may grow between asking for its size and reading it; then the size is asked again.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        data.resize(size);
        DWORD read = size;
        status = ::RegQueryValueExW(key.Get(), PathValue, nullptr, &type, data.data(), &read);
        if (status == ERROR_SUCCESS) {
            data.resize(read);
            break;
        }
        size = read;
    }
    if (status != ERROR_SUCCESS)
        throw PathError("read", status);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw Exception(std::string("The value Path of ") + KeyText + " is not a string");
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    TMachinePath path{WideToUtf8(text), type == REG_EXPAND_SZ};
    // WideToUtf8 replaces an unpaired surrogate by U+FFFD, so the way back then gives a different
    // text. Throwing here keeps a caller from later writing the altered text over the stored one.
    if (Utf8ToWide(path.Text) != text)
        throw Exception(std::string("The value Path of ") + KeyText +
                        " holds UTF-16 that is not well formed and is left as it is");
    return path;
}

void WriteMachinePath(const TMachinePath& aPath)
{
    const std::wstring text = Utf8ToWide(aPath.Text);
    {
        // The inner block closes the key before the broadcast below, which may wait for windows.
        const TEnvironmentKey key(KEY_SET_VALUE | KEY_WOW64_64KEY);
        // The size is in bytes and counts the ending zero: a text of 4 characters takes (4 + 1) *
        // 2 = 10 bytes.
        const LSTATUS status = ::RegSetValueExW(key.Get(), PathValue, 0, aPath.Expandable ? REG_EXPAND_SZ : REG_SZ,
                                                reinterpret_cast<const BYTE*>(text.c_str()),
                                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS)
            throw PathError("write", status);
    }
    // A window that hangs is given five seconds; the value is written whatever the windows answer.
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                          SMTO_ABORTIFHUNG, 5000, &answer);
}

}  // namespace Ledgerwick
