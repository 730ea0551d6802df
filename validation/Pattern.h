#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Exceptions.h"

namespace Ledgerwick {

/// A pattern that does not compile, or a search that the regular-expression engine gives up.
class EPatternError : public Exception {
public:
    explicit EPatternError(const std::string& aMessage) : Exception(aMessage) {}
    const char* ClassName() const noexcept override { return "EPatternError"; }
};

/// One Perl-compatible pattern of the schema, applied as a search in UTF-8 text where any Unicode line break
/// counts as a newline. It is compiled once, with the engine's just-in-time compiler where the platform has
/// one, and then serves any number of threads. A pattern that does not compile fails at each of its tests, as
/// if it were compiled there.
class TPattern {
public:
    explicit TPattern(std::string aText);
    ~TPattern();
    TPattern(const TPattern&) = delete;
    TPattern& operator=(const TPattern&) = delete;

    const std::string& Text() const { return FText; }
    bool Empty() const { return FText.empty(); }

    /// True when the pattern finds a non-empty match anywhere in the text; "$" also matches before one final
    /// line break. Text that is not valid UTF-8 matches nothing. Raises EPatternError when the pattern does not
    /// compile or the search fails.
    bool Matches(std::string_view aText) const;

private:
    struct TCompiled;

    std::string FText;
    std::unique_ptr<TCompiled> FCompiled;
    std::string FCompileError;
};

}  // namespace Ledgerwick
