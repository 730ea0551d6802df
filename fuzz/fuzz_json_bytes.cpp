#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Encoding.h"
#include "tests/fixtures/RecordedJsonEvents.h"

// The bytes of a text file in any encoding read, decoded as they are read and with their long texts cut, as the
// same bytes decoded whole: the same answer and, where they are read, the same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace Ledgerwick;
    const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
    // Short limits, so that many texts are cut.
    const std::size_t limit = aSize % 16;
    if (Testing::RecordReadJsonBytes(bytes, limit) != Testing::RecordReadJson(DecodeText(bytes), limit))
        std::abort();
    return 0;
}
