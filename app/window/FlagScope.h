#pragma once

namespace Ledgerwick {

/// Sets a flag for one scope and clears it however the scope is left.
class TFlagScope {
public:
    explicit TFlagScope(bool& aFlag) : FFlag(aFlag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

}  // namespace Ledgerwick
