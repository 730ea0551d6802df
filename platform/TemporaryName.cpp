/*
 * Builds a hidden file name around twelve random hexadecimal digits.
 */
#include "platform/TemporaryName.h"

#include <random>

namespace Ledgerwick {

std::string TemporaryFileName()
{
    // One generator per thread, seeded once, needs no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string name = ".ledgerwick-";
    for (int i = 0; i < 12; ++i)
        name += digits[generator() % 16];
    name += ".tmp";
    return name;
}

}  // namespace Ledgerwick
