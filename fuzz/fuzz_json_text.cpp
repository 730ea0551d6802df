#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sbom/Ledgerwick.JsonText.h"
#include "json/JsonReader.h"
#include "json/JsonWrite.h"

// Any document the reader accepts renders to a text that reads back to a document rendering to the same text,
// in the SBOM layout and in the compact one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace Ledgerwick;
    const auto document = ParseJson(std::string(reinterpret_cast<const char*>(aData), aSize));
    if (!document)
        return 0;
    const std::string text = FormatJson(document->Root(), 2);
    const auto back = ParseJson(text);
    if (!back || FormatJson(back->Root(), 2) != text)
        std::abort();
    const std::string compact = WriteJsonText(*document, TJsonLayout::jlCompact);
    const auto backCompact = ParseJson(compact);
    if (!backCompact || WriteJsonText(*backCompact, TJsonLayout::jlCompact) != compact)
        std::abort();
    return 0;
}
