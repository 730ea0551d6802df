#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "validation/Finding.h"

namespace Ledgerwick {

class TInstallationBoundary;

/// The largest SBOM file read unless the caller names another limit: 512 MiB.
inline constexpr std::uint64_t DefaultMaxSbomSize = std::uint64_t(512) << 20;

/// What a validation checks: the rule pass and then the schema of the declared version, or the rule pass alone
/// (for comparing with the output of earlier releases).
enum class TValidationScope : std::uint8_t { vsRulesAndSchema, vsRulesOnly };

/// The validator's face: findings, empty when the document passed. Nothing a document or a file can contain
/// makes these raise.
class TCdxValidator {
public:
    TCdxValidator() = delete;

    /// The findings with their levels, places and kinds.
    static TFindings CheckText(const std::string& aJson, TValidationScope aScope = TValidationScope::vsRulesAndSchema);
    /// As CheckText for the file's text; a file that cannot be read gives the one "<file>" finding, and so
    /// does a file larger than aMaxSize bytes, which is then not read at all. A file of an installation is read
    /// inside its boundary, when given (TReadOnlyFile).
    static TFindings CheckFile(const std::string& aFileName, std::uint64_t aMaxSize = DefaultMaxSbomSize,
                               const TInstallationBoundary* aBoundary = nullptr,
                               TValidationScope aScope = TValidationScope::vsRulesAndSchema);

    /// The findings as lines of text.
    static std::vector<std::string> ValidateText(const std::string& aJson) { return CheckText(aJson).Lines(); }
    static std::vector<std::string> ValidateFile(const std::string& aFileName) { return CheckFile(aFileName).Lines(); }
    /// The bytes of an SBOM file, read under the rules by which CheckFile reads it (the boundary, when given, the
    /// size limit), not yet decoded (DecodeText decodes them as CheckFile does). Raises when it cannot be read,
    /// with the reason as the message.
    static std::string ReadFileBytes(const std::string& aFileName, std::uint64_t aMaxSize = DefaultMaxSbomSize,
                                     const TInstallationBoundary* aBoundary = nullptr);
};

}  // namespace Ledgerwick
