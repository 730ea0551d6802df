#pragma once

#include <string>

namespace Ledgerwick {

/// The machine-wide PATH as the registry holds it, not expanded: the value "Path" of the key
/// HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Environment. Windows only: elsewhere
/// no system keeps such a list.
struct TMachinePath {
    std::string Text;
    /// Stored as REG_EXPAND_SZ, so that Windows expands %...% names in it; REG_SZ otherwise.
    bool Expandable = true;
};

/// Reads the machine's PATH; a value that does not exist gives the empty text, stored expandable. Raises
/// Exception when the key or the value cannot be read, or when the value holds UTF-16 that UTF-8 cannot carry
/// unchanged, so that nobody writes back a PATH other than the one that was there.
TMachinePath ReadMachinePath();

/// Replaces the machine's PATH with the text in the given form and tells the running programs that the
/// environment changed (WM_SETTINGCHANGE "Environment"), so that programs started from then on see it. Raises
/// Exception when the value cannot be written; programs that do not answer the broadcast do not stop it.
void WriteMachinePath(const TMachinePath& aPath);

}  // namespace Ledgerwick
