#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/JsonReader.h"
#include "sbom/Ledgerwick.JsonText.h"

// Any document the reader accepts renders to a text that reads back to a tree rendering to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace Ledgerwick;
    const auto tree = ParseJson(std::string_view(reinterpret_cast<const char*>(aData), aSize));
    if (!tree)
        return 0;
    const std::string text = FormatJson(*tree, 2);
    const auto back = ParseJson(text);
    if (!back || FormatJson(*back, 2) != text)
        std::abort();
    return 0;
}
