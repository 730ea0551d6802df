// Feeds arbitrary bytes to the PE import, resource and package information readers. The installation facts read a
// file's bytes and hand them to these readers, so the file layer is left out to keep the runs fast.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pe/PeImports.h"
#include "pe/PePackageInfo.h"
#include "pe/PeResources.h"
#include "platform/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace Ledgerwick;
    const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);

    for (const auto& name : ReadPeImports(bytes))
        if (!IsValidUtf8(name))
            __builtin_trap();
    if (const auto info = ReadPeVersionInfo(bytes))
        for (const auto& table : info->StringTables)
            for (const auto& string : table.Strings)
                if (!IsValidUtf8(string.Value) || !IsValidUtf8(string.Key))
                    __builtin_trap();
    if (const auto description = ReadPeRcData(bytes, "DESCRIPTION"))
        if (!IsValidUtf8(Utf16zToUtf8(*description)))
            __builtin_trap();
    ReadPeManifest(bytes);
    // The bytes as a package information resource too: every name read is UTF-8.
    const TPackageInfo info = ParsePackageInfo(bytes);
    for (const auto& name : info.Requires)
        if (!IsValidUtf8(name))
            __builtin_trap();
    for (const auto& unit : info.Contains)
        if (!IsValidUtf8(unit.Name))
            __builtin_trap();
    if (!IsValidUtf8(info.PackageName))
        __builtin_trap();
    return 0;
}
