/*
 * Implements the registry interface on the Windows registry: opening a key yields an object that
 * owns the handle and closes it when destroyed. Names and texts are converted from UTF-8 to UTF-16
 * on the way in and back on the way out. Failures differ by direction: opening and reading answer
 * with an empty result, while writing and deleting throw with the value's name and the key's path.
 */
#include "platform/Registry.h"

#include <windows.h>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

HKEY RootKey(TRegHive aHive)
{
    return aHive == TRegHive::rhCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// Registry strings need not end in a zero, and may end in more than one.
std::wstring StringData(const std::vector<BYTE>& aData)
{
    std::wstring text(reinterpret_cast<const wchar_t*>(aData.data()), aData.size() / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

// Splits the data at its zeros. The characters a, b, 0, c, 0, 0 give "ab" and "c": the second
// string ends at index 4, start becomes 5, and the zero found there makes an empty string that
// stops the loop.
std::vector<std::string> MultiStringData(const std::vector<BYTE>& aData)
{
    std::vector<std::string> strings;
    const std::wstring all(reinterpret_cast<const wchar_t*>(aData.data()), aData.size() / sizeof(wchar_t));
    std::size_t start = 0;
    while (start < all.size()) {
        // Without an ending zero find gives npos, which min turns into the end of the data, so the
        // last string is still kept.
        const std::size_t end = std::min(all.find(L'\0', start), all.size());
        // The empty string ends the list.
        if (end == start)
            break;
        strings.push_back(WideToUtf8(std::wstring_view(all).substr(start, end - start)));
        start = end + 1;
    }
    return strings;
}

class TWin32RegistryKey final : public TRegistryKey {
public:
    // Takes over aKey, which must be open, since the destructor closes it. The path serves only
    // the error messages.
    TWin32RegistryKey(HKEY aKey, std::string aPath) : FKey(aKey), FPath(std::move(aPath)) {}
    ~TWin32RegistryKey() override { ::RegCloseKey(FKey); }
    TWin32RegistryKey(const TWin32RegistryKey&) = delete;
    TWin32RegistryKey& operator=(const TWin32RegistryKey&) = delete;

    bool ValueExists(const std::string& aName) const override
    {
        return ::RegQueryValueExW(FKey, Utf8ToWide(aName).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

    // The result is nullopt for a value that is absent or unreadable, has a type not handled
    // below, or is a number whose data has the wrong size.
    std::optional<TRegValue> ReadValue(const std::string& aName) const override
    {
        const std::wstring name = Utf8ToWide(aName);
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = ::RegQueryValueExW(FKey, name.c_str(), nullptr, &type, nullptr, &size);
        std::vector<BYTE> data;
        // The value may grow between asking for its size and reading it; then the size is asked again.
        while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
            data.resize(size);
            DWORD read = size;
            status = ::RegQueryValueExW(FKey, name.c_str(), nullptr, &type, data.data(), &read);
            if (status == ERROR_SUCCESS) {
                // The value may also have shrunk since its size was asked for, so the buffer is
                // cut to the bytes really read.
                data.resize(read);
                break;
            }
            size = read;
        }
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        TRegValue value;
        switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            value.Type = type == REG_SZ ? TRegType::rtString : TRegType::rtExpandString;
            value.Text = WideToUtf8(StringData(data));
            break;
        case REG_MULTI_SZ:
            value.Type = TRegType::rtMultiString;
            value.Strings = MultiStringData(data);
            break;
        case REG_DWORD:
        case REG_QWORD: {
            const std::size_t width = type == REG_DWORD ? 4 : 8;
            if (data.size() != width)
                return std::nullopt;
            value.Type = type == REG_DWORD ? TRegType::rtDword : TRegType::rtQword;
            // Registry numbers are stored with the lowest byte first, so the bytes are folded in
            // from the last to the first: 2C 01 00 00 gives 0, 0, 1 and then 1 * 256 + 44 = 300.
            for (std::size_t i = width; i-- > 0;)
                value.Number = (value.Number << 8) | data[i];
            break;
        }
        case REG_BINARY:
            value.Type = TRegType::rtBinary;
            value.Bytes.assign(data.begin(), data.end());
            break;
        default:
            return std::nullopt;
        }
        return value;
    }

    void WriteString(const std::string& aName, const std::string& aValue) override
    {
        const std::wstring value = Utf8ToWide(aValue);
        const LSTATUS status =
            ::RegSetValueExW(FKey, Utf8ToWide(aName).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS)
            throw Exception("Cannot write the registry value \"" + aName + "\" of \"" + FPath +
                            "\": " + SystemErrorText(static_cast<unsigned long>(status)));
    }

    void DeleteValue(const std::string& aName) override
    {
        const LSTATUS status = ::RegDeleteValueW(FKey, Utf8ToWide(aName).c_str());
        // A value that is already gone counts as deleted.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            throw Exception("Cannot delete the registry value \"" + aName + "\" of \"" + FPath +
                            "\": " + SystemErrorText(static_cast<unsigned long>(status)));
    }

    std::vector<std::string> SubKeyNames() const override
    {
        std::vector<std::string> names;
        DWORD longest = 0;
        if (::RegQueryInfoKeyW(FKey, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        // The reported length leaves out the ending zero, for which the enumeration needs room.
        std::wstring name(longest + 1, L'\0');
        for (DWORD index = 0;; ++index) {
            // Goes in as the capacity and comes out as the length of the name without its ending
            // zero, so it is set anew for each call.
            DWORD length = static_cast<DWORD>(name.size());
            const LSTATUS status =
                ::RegEnumKeyExW(FKey, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_MORE_DATA) {
                // A key added since the size was asked for has a longer name; ask again for this index.
                name.resize(name.size() * 2);
                // The loop's increment undoes this, so the same index is asked again; at index 0
                // the unsigned value wraps round and back.
                --index;
                continue;
            }
            if (status != ERROR_SUCCESS)
                break;
            names.push_back(WideToUtf8(std::wstring_view(name.data(), length)));
        }
        return names;
    }

private:
    HKEY FKey;
    std::string FPath;
};

}  // namespace

std::unique_ptr<TRegistryKey> OpenRegistryKey(TRegHive aHive, const std::string& aPath, TRegAccess aAccess,
                                              TRegView aView)
{
    std::string path = aPath;
    // One leading backslash is dropped, so \Software\X and Software\X open the same key.
    if (!path.empty() && path.front() == '\\')
        path.erase(0, 1);
    const std::wstring subKey = Utf8ToWide(path);
    const REGSAM view = aView == TRegView::rv32 ? KEY_WOW64_32KEY : aView == TRegView::rv64 ? KEY_WOW64_64KEY : 0;
    HKEY key = nullptr;
    LSTATUS status;
    // Read access leaves a missing key missing and returns null, whereas other access creates it
    // together with its missing parents.
    if (aAccess == TRegAccess::raRead)
        status = ::RegOpenKeyExW(RootKey(aHive), subKey.c_str(), 0, KEY_READ | view, &key);
    else
        status = ::RegCreateKeyExW(RootKey(aHive), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_READ | KEY_WRITE | view, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return nullptr;
    return std::make_unique<TWin32RegistryKey>(key, path);
}

std::string RegistryStandInFile()
{
    return {};
}

void UseRegistryStandInFile(const std::string&) {}

}  // namespace Ledgerwick
