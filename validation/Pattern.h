#pragma once

#include <cstdint>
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

/// How a pattern is read. The rules read the two patterns of their vocabulary as Perl-compatible ones: "$" also
/// matches before one final line break and an empty match does not count. The schema's own keyword reads every
/// pattern as an ECMA-262 regular expression with the "u" flag: "$" matches only at the end, the u-escapes name
/// code points, and any match counts, the empty one included.
enum class TPatternDialect : std::uint8_t { pdRules, pdSchema };

/// One pattern of the schema, applied as a search in UTF-8 text where any Unicode line break counts as a
/// newline. It is compiled once, with the engine's just-in-time compiler where the platform has one, and then
/// serves any number of threads. A pattern that does not compile fails at each of its tests, as if it were
/// compiled there.
class TPattern {
public:
    explicit TPattern(std::string aText, TPatternDialect aDialect = TPatternDialect::pdRules);
    ~TPattern();
    TPattern(const TPattern&) = delete;
    TPattern& operator=(const TPattern&) = delete;

    const std::string& Text() const { return FText; }
    bool Empty() const { return FText.empty(); }
    /// Why the pattern does not compile; empty when it does.
    const std::string& CompileError() const { return FCompileError; }

    /// True when the pattern finds a match anywhere in the text, under the rules of its dialect. Text that is not valid
    /// UTF-8 matches nothing. Raises EPatternError when the pattern does not compile or the search fails.
    bool Matches(std::string_view aText) const;

private:
    struct TCompiled;

    std::string FText;
    TPatternDialect FDialect;
    std::unique_ptr<TCompiled> FCompiled;
    std::string FCompileError;
};

}  // namespace Ledgerwick
