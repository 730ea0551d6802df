#pragma once

#include <string>
#include <vector>

namespace Ledgerwick {

/// The validator's face: findings as lines of text, empty when the document passed. Nothing a document or a
/// file can contain makes these raise.
class TCdxValidator {
public:
    TCdxValidator() = delete;

    static std::vector<std::string> ValidateText(const std::string& aJson);
    static std::vector<std::string> ValidateFile(const std::string& aFileName);
    /// The text of an SBOM file, read under the rules by which ValidateFile reads it. Raises when it cannot be
    /// read, with the reason as the message.
    static std::string ReadFile(const std::string& aFileName);
};

}  // namespace Ledgerwick
