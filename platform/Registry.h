#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ledgerwick {

enum class TRegHive { rhCurrentUser, rhLocalMachine };

enum class TRegAccess {
    raRead,            ///< read only; fails when the key does not exist
    raReadWriteCreate  ///< read and write, creating the key when it does not exist
};

/// Which registry a process sees on 64-bit Windows, where 32-bit programs see copies of some keys of their own.
enum class TRegView {
    rvDefault,  ///< the one the process sees without asking
    rv32,       ///< the one 32-bit programs see
    rv64        ///< the one 64-bit programs see, where the system's own tools write; on 32-bit Windows the only one
};

enum class TRegType { rtString, rtExpandString, rtMultiString, rtDword, rtQword, rtBinary };

/// One typed registry value. Text holds REG_SZ and REG_EXPAND_SZ, Strings REG_MULTI_SZ, Number the two number
/// types and Bytes REG_BINARY.
struct TRegValue {
    TRegType Type = TRegType::rtString;
    std::string Text;
    std::vector<std::string> Strings;
    std::uint64_t Number = 0;
    std::vector<std::uint8_t> Bytes;
};

/// An open registry key. Reads never raise; writes raise Exception when the store cannot be changed.
class TRegistryKey {
public:
    virtual ~TRegistryKey() = default;
    virtual bool ValueExists(const std::string& aName) const = 0;
    /// The value with its type; nothing when it does not exist or cannot be read.
    virtual std::optional<TRegValue> ReadValue(const std::string& aName) const = 0;
    /// The text of a string value (REG_SZ or REG_EXPAND_SZ); nothing when there is none or it has another type.
    std::optional<std::string> ReadText(const std::string& aName) const
    {
        std::optional<TRegValue> value = ReadValue(aName);
        if (!value || (value->Type != TRegType::rtString && value->Type != TRegType::rtExpandString))
            return std::nullopt;
        return std::move(value->Text);
    }
    virtual void WriteString(const std::string& aName, const std::string& aValue) = 0;
    virtual void DeleteValue(const std::string& aName) = 0;
    /// Names of the keys one level below, in the registry's enumeration order.
    virtual std::vector<std::string> SubKeyNames() const = 0;
};

/// Opens a key below a hive, its path written with backslashes ("\Software\Embarcadero\BDS"; a leading
/// backslash is optional), in the given view; off Windows, where the registry is a JSON file
/// (registry/RegistryFile.h), there is one view. Gives nullptr when the key cannot be opened (or, for
/// raReadWriteCreate, created). Never raises.
std::unique_ptr<TRegistryKey> OpenRegistryKey(TRegHive aHive, const std::string& aPath, TRegAccess aAccess,
                                              TRegView aView = TRegView::rvDefault);

/// Off Windows, the file that holds the registry: the one given to UseRegistryStandInFile, else
/// $LEDGERWICK_REGISTRY, else registry.json in the user's configuration folder; "" when there is no home folder
/// and always "" on Windows. Never raises.
std::string RegistryStandInFile();

/// Off Windows, makes aFile the registry's file for the rest of the process; nothing on Windows.
void UseRegistryStandInFile(const std::string& aFile);

}  // namespace Ledgerwick
