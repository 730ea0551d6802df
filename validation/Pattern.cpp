#include "validation/Pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <new>

#include "platform/Encoding.h"
#include "validation/SchemaPatternSyntax.h"

namespace Ledgerwick {

namespace {

std::string ErrorText(int aCode)
{
    std::array<PCRE2_UCHAR, 256> buffer{};
    const int length = pcre2_get_error_message(aCode, buffer.data(), buffer.size());
    if (length < 0)
        return "error " + std::to_string(aCode);
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
}

// A search only needs to know whether there is a match, so one pair of offsets serves every pattern. Each
// search makes its own: a thread_local one would be freed at thread exit, and with MinGW-w64's threads the
// storage of a thread_local object can be gone before its destructor runs.
class TMatchData {
public:
    TMatchData() : FData(pcre2_match_data_create(1, nullptr))
    {
        if (FData == nullptr)
            throw std::bad_alloc();
    }
    ~TMatchData() { pcre2_match_data_free(FData); }
    TMatchData(const TMatchData&) = delete;
    TMatchData& operator=(const TMatchData&) = delete;

    pcre2_match_data* Get() const { return FData; }

private:
    pcre2_match_data* FData;
};

}  // namespace

struct TPattern::TCompiled {
    pcre2_code* Code = nullptr;

    ~TCompiled() { pcre2_code_free(Code); }
};

TPattern::TPattern(std::string aText, TPatternDialect aDialect) : FText(std::move(aText)), FDialect(aDialect)
{
    if (FText.empty() && FDialect == TPatternDialect::pdRules)
        return;
    std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
        pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
    if (!context)
        throw std::bad_alloc();
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
    std::uint32_t options = PCRE2_UTF;
    if (FDialect == TPatternDialect::pdSchema) {
        // ECMA-262's "$" without the "m" flag, and its escapes of code points by u and four digits or braces.
        options |= PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_BSUX;
        pcre2_set_compile_extra_options(context.get(), PCRE2_EXTRA_ALT_BSUX);
    }

    const std::string engineText = FDialect == TPatternDialect::pdSchema ? PcrePatternOf(FText) : FText;
    auto compiled = std::make_unique<TCompiled>();
    int error = 0;
    PCRE2_SIZE offset = 0;
    compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(engineText.data()), engineText.size(), options, &error,
                                   &offset, context.get());
    if (compiled->Code == nullptr) {
        FCompileError =
            "pattern \"" + FText + "\" does not compile at offset " + std::to_string(offset) + ": " + ErrorText(error);
        return;
    }
    // Without a just-in-time compiler the engine interprets the pattern, with the same results.
    pcre2_jit_compile(compiled->Code, PCRE2_JIT_COMPLETE);
    FCompiled = std::move(compiled);
}

TPattern::~TPattern() = default;

bool TPattern::Matches(std::string_view aText) const
{
    if (!FCompiled) {
        if (!FCompileError.empty())
            throw EPatternError(FCompileError);
        // The empty pattern finds only the empty match, which does not count.
        return false;
    }
    // The engine refuses a subject that is not UTF-8 in UTF mode; such a value cannot be what the pattern
    // describes. Having checked it here, the engine need not check it again.
    if (!IsValidUtf8(aText))
        return false;
    const TMatchData matchData;
    // PCRE2_NOTEMPTY makes the search go on past empty matches until it finds a non-empty one or none.
    const std::uint32_t options =
        PCRE2_NO_UTF_CHECK | (FDialect == TPatternDialect::pdRules ? PCRE2_NOTEMPTY : std::uint32_t(0));
    const int result = pcre2_match(FCompiled->Code, reinterpret_cast<PCRE2_SPTR>(aText.data()), aText.size(), 0,
                                   options, matchData.Get(), nullptr);
    if (result >= 0)
        return true;
    if (result == PCRE2_ERROR_NOMATCH)
        return false;
    throw EPatternError("searching for pattern \"" + FText + "\" failed: " + ErrorText(result));
}

}  // namespace Ledgerwick
