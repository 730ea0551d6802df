#include "platform/Registry.h"

#include "platform/ElevatedStart.h"
#include "registry/RegistryFileKey.h"

namespace Ledgerwick {

namespace {

// Set by an elevated instance to the file of the user who asked for it; empty otherwise.
std::string& ChosenFile()
{
    static std::string file;
    return file;
}

// A key of the file that the user who asked for this elevated instance handed over: it is read and rewritten with
// that user's file rights, so that a link the user puts into its folder afterwards leads only where the user may
// write anyway.
class THandedOverKey final : public TRegistryKey {
public:
    explicit THandedOverKey(std::unique_ptr<TRegistryKey> aKey) : FKey(std::move(aKey)) {}

    bool ValueExists(const std::string& aName) const override
    {
        const TElevatingUserFileRights rights;
        return FKey->ValueExists(aName);
    }
    std::optional<TRegValue> ReadValue(const std::string& aName) const override
    {
        const TElevatingUserFileRights rights;
        return FKey->ReadValue(aName);
    }
    void WriteString(const std::string& aName, const std::string& aValue) override
    {
        const TElevatingUserFileRights rights;
        FKey->WriteString(aName, aValue);
    }
    void DeleteValue(const std::string& aName) override
    {
        const TElevatingUserFileRights rights;
        FKey->DeleteValue(aName);
    }
    std::vector<std::string> SubKeyNames() const override
    {
        const TElevatingUserFileRights rights;
        return FKey->SubKeyNames();
    }

private:
    std::unique_ptr<TRegistryKey> FKey;
};

}  // namespace

std::string RegistryStandInFile()
{
    return ChosenFile().empty() ? StandInRegistryFile() : ChosenFile();
}

void UseRegistryStandInFile(const std::string& aFile)
{
    ChosenFile() = aFile;
}

// Off Windows the registry is the file that RegistryStandInFile names; there are no views to choose from.
std::unique_ptr<TRegistryKey> OpenRegistryKey(TRegHive aHive, const std::string& aPath, TRegAccess aAccess, TRegView)
{
    if (ChosenFile().empty())
        return OpenFileRegistryKey(RegistryStandInFile(), aHive, aPath, aAccess);
    const TElevatingUserFileRights rights;
    std::unique_ptr<TRegistryKey> key = OpenFileRegistryKey(ChosenFile(), aHive, aPath, aAccess);
    return key ? std::make_unique<THandedOverKey>(std::move(key)) : nullptr;
}

}  // namespace Ledgerwick
