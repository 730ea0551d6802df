#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "validation/Finding.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {

/// Reads the standard input, at most aLimit bytes of it; raises with the reason when it cannot. The tool reads
/// the process's own (ReadStandardInput); a test hands in its text.
using TInputRead = std::function<std::string(std::uint64_t aLimit)>;

/// The FILE argument that stands for the standard input.
inline constexpr char StdinArgument[] = "-";
/// The item, file name and place under which the document read from the standard input is reported.
inline constexpr char StdinName[] = "<stdin>";

/// The findings of the document on the standard input, read once through aRead and decoded as a file's text
/// is: those of the validator, or the one "<stdin>" finding when it cannot be read or holds more than aMaxSize
/// bytes. Never raises.
TFindings CheckStandardInput(const TInputRead& aRead, std::uint64_t aMaxSize,
                             TValidationScope aScope = TValidationScope::vsRulesAndSchema);

}  // namespace Ledgerwick
