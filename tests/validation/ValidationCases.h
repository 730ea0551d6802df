#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validation/Ledgerwick.CdxValidator.h"

namespace Ledgerwick::Testing {

/// A document and the exact findings it must give, in order.
struct TValidationCase {
    std::string Name;
    std::string Document;
    std::vector<std::string> Findings;
};

/// A minimal document of the given version with the given members added after bomFormat and specVersion.
inline std::string BomOf(const std::string& aVersion, const std::string& aMembers = "")
{
    return R"({"bomFormat": "CycloneDX", "specVersion": ")" + aVersion + "\"" +
           (aMembers.empty() ? "" : ", " + aMembers) + "}";
}

/// A minimal valid document with the given members added after bomFormat and specVersion.
inline std::string Bom(const std::string& aMembers = "")
{
    return BomOf("1.7", aMembers);
}

/// A minimal valid document whose only component is given.
inline std::string WithComponent(const std::string& aComponent)
{
    return Bom(R"("components": [)" + aComponent + "]");
}

/// The findings of the rule pass alone, which these tables are about; the schema's come after them.
inline std::vector<std::string> RuleFindings(const std::string& aDocument)
{
    return TCdxValidator::CheckText(aDocument, TValidationScope::vsRulesOnly).Lines();
}

inline void ExpectFindings(const std::vector<TValidationCase>& aCases)
{
    for (const auto& testCase : aCases) {
        SCOPED_TRACE(testCase.Name);
        EXPECT_EQ(RuleFindings(testCase.Document), testCase.Findings);
    }
}

}  // namespace Ledgerwick::Testing
