/*
 * Rewrites a schema's pattern for PCRE2 in one pass from left to right, copying what both dialects
 * share and replacing the parts named in the header. It tracks whether it stands inside a
 * character class, where a dot is literal.
 */
#include "validation/SchemaPatternSyntax.h"

namespace Ledgerwick {

namespace {

// In the ECMA-262 escapes that the schema dialect's engine options read.
constexpr std::string_view EcmaWhiteSpace =
    "\\t\\n\\x0B\\f\\r \\u00A0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF";
constexpr std::string_view EcmaAnyButLineTerminator = "[^\\n\\r\\u2028\\u2029]";

}  // namespace

std::string PcrePatternOf(std::string_view aPattern)
{
    std::string pattern;
    pattern.reserve(aPattern.size());
    bool inClass = false;
    for (std::size_t i = 0; i < aPattern.size(); ++i) {
        const char c = aPattern[i];
        // An escape is handled as a pair, so "\." stays a literal dot and "\]" does not end a
        // class.
        if (c == '\\' && i + 1 < aPattern.size()) {
            const char escaped = aPattern[++i];
            // Inside a class the set goes in without brackets of its own, so "[\s,]" stays one
            // class.
            if (escaped == 's' && inClass)
                pattern.append(EcmaWhiteSpace);
            else if (escaped == 's' || (escaped == 'S' && !inClass))
                pattern.append(escaped == 's' ? "[" : "[^").append(EcmaWhiteSpace).append("]");
            else
                pattern.append(1, c).append(1, escaped);
            continue;
        }
        if (c == '[' && !inClass)
            inClass = true;
        else if (c == ']' && inClass)
            inClass = false;
        if (c == '.' && !inClass)
            pattern.append(EcmaAnyButLineTerminator);
        else
            pattern.push_back(c);
    }
    return pattern;
}

}  // namespace Ledgerwick
