/*
 * Reads a document through the caller's reader under a size limit, decodes it and hands the text
 * to the validator. A failed read or an input over the limit returns early with one finding,
 * before anything is decoded.
 */
#include "cli/StdinDocument.h"

#include <exception>
#include <limits>

#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick {

TFindings CheckStandardInput(const TInputRead& aRead, std::uint64_t aMaxSize, TValidationScope aScope)
{
    TFindings findings;
    std::string bytes;
    try {
        // One byte beyond the limit tells a document that is too large from one that fills it.
        const std::uint64_t limit = aMaxSize < std::numeric_limits<std::uint64_t>::max() ? aMaxSize + 1 : aMaxSize;
        // For the largest 64-bit limit, adding one would wrap to 0, so it is passed on unchanged.
        bytes = aRead(limit);
    } catch (const std::exception& E) {
        findings.Error(TFindingKind::fkFileUnreadable, StdinName, "cannot read the standard input: " + ErrorMessage(E));
        return findings;
    }
    // With a limit of 10, 11 bytes are asked for: 10 pass, 11 are reported.
    if (bytes.size() > aMaxSize) {
        findings.Error(TFindingKind::fkFileTooLarge, StdinName,
                       "input too large (more than " + std::to_string(aMaxSize) + " bytes; the limit is " +
                           std::to_string(aMaxSize) + ")");
        return findings;
    }
    return TCdxValidator::CheckText(DecodeText(std::move(bytes)), aScope);
}

}  // namespace Ledgerwick
