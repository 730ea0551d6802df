// Feeds arbitrary bytes to the catalog loader as the bytes of catalog.json: decoded as a text file is, then
// parsed. A catalog either loads or is refused with the program's own error; what loads holds only UTF-8 text
// and rows with a folder, as the scan and the SBOM writer take for granted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Encoding.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace Ledgerwick;
    const std::string text = DecodeText(std::string_view(reinterpret_cast<const char*>(aData), aSize));
    if (!IsValidUtf8(text))
        __builtin_trap();
    std::vector<TCatalogEntry> entries;
    try {
        entries = ParseCatalog(text, "/studio/source/catalog.json");
    } catch (const Exception& refused) {
        if (refused.Message().find("/studio/source/catalog.json") == std::string::npos)
            __builtin_trap();
        return 0;
    }
    for (const TCatalogEntry& entry : entries) {
        if (entry.Folder.empty())
            __builtin_trap();
        for (const std::string* field :
             {&entry.Folder, &entry.Display, &entry.BplPrefix, &entry.Description, &entry.Note})
            if (!IsValidUtf8(*field))
                __builtin_trap();
        if (entry.Personality != TRadPersonality::rpDelphi && entry.Personality != TRadPersonality::rpCppBuilder &&
            entry.Personality != TRadPersonality::rpBoth)
            __builtin_trap();
    }
    return 0;
}
