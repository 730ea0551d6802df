#include <cstddef>
#include <cstdint>
#include <string>

#include "validation/Ledgerwick.CdxValidator.h"

// Any bytes are a possible document: the validator must answer with findings, never crash or raise.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    const std::string text(reinterpret_cast<const char*>(aData), aSize);
    Ledgerwick::TCdxValidator::ValidateText(text);
    return 0;
}
