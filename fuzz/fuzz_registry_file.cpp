// Feeds arbitrary bytes to the registry stand-in as the content of its file, then reads every key and value
// the way the program does and writes one value. Whatever the file holds: reads never raise, a value written
// reads back, and a file that the reader refused is never changed by a write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "registry/RegistryFile.h"
#include "tests/fixtures/Environment.h"

namespace {

using namespace Ledgerwick;

// Keys are walked breadth-first to this many, so that a file listing a deep or wide tree stays quick.
constexpr std::size_t MaxKeys = 256;

// The file the registry is read from, in the temporary folder, removed when the run ends.
class TScratchRegistry {
public:
    TScratchRegistry()
        : FPath((std::filesystem::temp_directory_path() /
                 ("ledgerwick-fuzz-registry-" + std::to_string(std::random_device{}()) + ".json"))
                    .string())
    {
        FEnvironment.Set("LEDGERWICK_REGISTRY", FPath);
    }
    ~TScratchRegistry()
    {
        std::error_code ignored;
        std::filesystem::remove(FPath, ignored);
    }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
    Testing::TScopedEnvironment FEnvironment;
};

const std::string& RegistryFile()
{
    static const TScratchRegistry registry;
    return registry.Path();
}

std::string ReadBack(const std::string& aFile)
{
    std::ifstream in(aFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ReadEverything(TRegHive aHive)
{
    const TRegistryDocument document = TRegistryDocument::Load(RegistryFile());
    std::vector<TRegistryDocument::TKeyPath> keys{{}};
    for (std::size_t next = 0; next < keys.size() && keys.size() < MaxKeys; ++next) {
        const TRegistryDocument::TKeyPath key = keys[next];
        if (!document.KeyExists(aHive, key))
            __builtin_trap();
        for (const std::string& name : document.SubKeyNames(aHive, key)) {
            keys.push_back(key);
            keys.back().push_back(name);
        }
        if (const TJsonValue* values = document.Values(aHive, key); values != nullptr && values->IsObject())
            for (const TJsonMember& member : values->Members())
                ParseRegValue(member.Value());
    }
    if (const auto installations =
            OpenRegistryKey(aHive, "\\Software\\Embarcadero\\BDS", TRegAccess::raRead, TRegView::rv32))
        for (const std::string& version : installations->SubKeyNames())
            if (const auto key = OpenRegistryKey(aHive, "\\Software\\Embarcadero\\BDS\\" + version, TRegAccess::raRead))
                key->ReadValue("RootDir");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    const std::string bytes(reinterpret_cast<const char*>(aData), aSize);
    std::ofstream(RegistryFile(), std::ios::binary | std::ios::trunc) << bytes;
    ReadEverything(TRegHive::rhCurrentUser);
    ReadEverything(TRegHive::rhLocalMachine);

    bool written = false;
    try {
        if (auto key = OpenRegistryKey(TRegHive::rhCurrentUser, "\\Software\\Corvanel\\Ledgerwick",
                                       TRegAccess::raReadWriteCreate)) {
            key->WriteString("StudioRoot", "C:\\Studio\\37.0");
            written = true;
        }
    } catch (const Exception&) {
        if (ReadBack(RegistryFile()) != bytes)
            __builtin_trap();
    }
    if (written) {
        const auto key =
            OpenRegistryKey(TRegHive::rhCurrentUser, "\\Software\\Corvanel\\Ledgerwick", TRegAccess::raRead);
        const auto value = key ? key->ReadValue("StudioRoot") : std::nullopt;
        if (!value || value->Text != "C:\\Studio\\37.0")
            __builtin_trap();
    }
    return 0;
}
