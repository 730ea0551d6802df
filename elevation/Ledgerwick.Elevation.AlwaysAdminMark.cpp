#include "elevation/Ledgerwick.Elevation.h"

#include "elevation/CompatLayers.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// The per-executable compatibility layers. The user's are read and written in the process's default registry
// view; the machine-wide ones in the 64-bit view, where the compatibility tab of 64-bit Windows writes them and
// where the system looks for them (a 32-bit process would otherwise read a redirected copy nobody writes).
const std::string LayersKey = "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";

TRegView LayersView(TRegHive aHive)
{
    return aHive == TRegHive::rhLocalMachine ? TRegView::rv64 : TRegView::rvDefault;
}

}  // namespace

bool TElevation::HasRunAsAdminMark(TRegHive aHive, const std::string& aValueName)
{
    const auto key = OpenRegistryKey(aHive, LayersKey, TRegAccess::raRead, LayersView(aHive));
    if (!key)
        return false;
    const std::optional<std::string> text = key->ReadText(aValueName);
    return text && ContainsTextAscii(*text, "RUNASADMIN");
}

TAlwaysAdminScope TElevation::AlwaysRunAsAdminScope()
{
    const std::string executable = OwnExecutablePath();
    if (HasRunAsAdminMark(TRegHive::rhLocalMachine, executable))
        return TAlwaysAdminScope::aasMachine;
    if (HasRunAsAdminMark(TRegHive::rhCurrentUser, executable))
        return TAlwaysAdminScope::aasUser;
    return TAlwaysAdminScope::aasNone;
}

void TElevation::SetAlwaysRunAsAdmin(bool aValue)
{
    // Created even when the mark is being removed, as the system's own tools do.
    const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, LayersKey, TRegAccess::raReadWriteCreate);
    if (!key)
        return;
    const std::string executable = OwnExecutablePath();
    std::string current;
    const bool exists = key->ValueExists(executable);
    if (exists) {
        const std::optional<std::string> text = key->ReadText(executable);
        // A value of another type is not ours to rewrite.
        if (!text)
            return;
        current = *text;
    }
    try {
        const std::optional<std::string> edited = WithRunAsAdmin(current, aValue);
        if (edited)
            key->WriteString(executable, *edited);
        else if (exists)
            key->DeleteValue(executable);
    } catch (const Exception&) {
        // Reports nothing by design: the window logs its own message after looking at the scope again.
    }
}

}  // namespace Ledgerwick
