#include "validation/JsonEquality.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace Ledgerwick {

namespace {

// A number literal in a form that is the same for every literal of the same value: its significant digits,
// without leading or trailing zeros, and the power of ten of the last one. Zero has no digits.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    std::int64_t Exponent = 0;

    bool operator==(const TDecimal&) const = default;
};

// The literal is one the JSON reader accepted: -?int(.frac)?([eE][+-]?digits)?
TDecimal Normalized(std::string_view aLiteral)
{
    TDecimal decimal;
    std::size_t i = 0;
    if (i < aLiteral.size() && aLiteral[i] == '-') {
        decimal.Negative = true;
        ++i;
    }
    std::int64_t fractionDigits = 0;
    bool inFraction = false;
    for (; i < aLiteral.size() && aLiteral[i] != 'e' && aLiteral[i] != 'E'; ++i) {
        const char c = aLiteral[i];
        if (c == '.') {
            inFraction = true;
            continue;
        }
        if (inFraction)
            ++fractionDigits;
        if (c != '0' || !decimal.Digits.empty())
            decimal.Digits.push_back(c);
    }
    std::int64_t exponent = 0;
    if (i < aLiteral.size()) {
        ++i;
        bool negative = false;
        if (i < aLiteral.size() && (aLiteral[i] == '+' || aLiteral[i] == '-'))
            negative = aLiteral[i++] == '-';
        // An exponent beyond any document's need saturates; such numbers compare by their digits alone.
        constexpr std::int64_t Limit = std::numeric_limits<std::int64_t>::max() / 20;
        for (; i < aLiteral.size(); ++i) {
            if (exponent < Limit)
                exponent = exponent * 10 + (aLiteral[i] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    decimal.Exponent = exponent - fractionDigits;
    while (!decimal.Digits.empty() && decimal.Digits.back() == '0') {
        decimal.Digits.pop_back();
        ++decimal.Exponent;
    }
    if (decimal.Digits.empty()) {
        decimal.Negative = false;
        decimal.Exponent = 0;
    }
    return decimal;
}

std::size_t Mix(std::size_t aSeed, std::size_t aValue)
{
    return aSeed ^ (aValue + 0x9e3779b97f4a7c15ULL + (aSeed << 6) + (aSeed >> 2));
}

}  // namespace

bool JsonEqual(const TJsonValue& aLeft, const TJsonValue& aRight)
{
    if (aLeft.Kind() != aRight.Kind())
        return false;
    switch (aLeft.Kind()) {
    case TJsonKind::jkNumber:
        return aLeft.Text() == aRight.Text() || Normalized(aLeft.Text()) == Normalized(aRight.Text());
    case TJsonKind::jkString:
        return aLeft.Text() == aRight.Text();
    case TJsonKind::jkArray: {
        const auto left = aLeft.Elements();
        const auto right = aRight.Elements();
        if (left.size() != right.size())
            return false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (!JsonEqual(left[i], right[i]))
                return false;
        }
        return true;
    }
    case TJsonKind::jkObject: {
        if (aLeft.Members().size() != aRight.Members().size())
            return false;
        for (const TJsonMember& member : aLeft.Members()) {
            const TJsonValue* other = aRight.Find(member.Name());
            if (other == nullptr || !JsonEqual(member.Value(), *other))
                return false;
        }
        return true;
    }
    default:
        // null, true and false: the kind is the value.
        return true;
    }
}

std::size_t JsonHash(const TJsonValue& aValue)
{
    const std::size_t kind = static_cast<std::size_t>(aValue.Kind());
    switch (aValue.Kind()) {
    case TJsonKind::jkNumber: {
        const TDecimal decimal = Normalized(aValue.Text());
        std::size_t hash = Mix(kind, std::hash<std::string>()(decimal.Digits));
        hash = Mix(hash, static_cast<std::size_t>(decimal.Exponent));
        return Mix(hash, decimal.Negative ? 1 : 0);
    }
    case TJsonKind::jkString:
        return Mix(kind, std::hash<std::string_view>()(aValue.Text()));
    case TJsonKind::jkArray: {
        std::size_t hash = Mix(kind, aValue.Elements().size());
        for (const TJsonValue& element : aValue.Elements())
            hash = Mix(hash, JsonHash(element));
        return hash;
    }
    case TJsonKind::jkObject: {
        // A sum does not depend on the order of the members.
        std::size_t sum = 0;
        for (const TJsonMember& member : aValue.Members())
            sum += Mix(std::hash<std::string_view>()(member.Name()), JsonHash(member.Value()));
        return Mix(kind, sum);
    }
    default:
        return Mix(kind, 0);
    }
}

bool IsWholeNumber(std::string_view aLiteral)
{
    const TDecimal decimal = Normalized(aLiteral);
    return decimal.Digits.empty() || decimal.Exponent >= 0;
}

std::optional<double> NumberValue(std::string_view aLiteral)
{
    double value = 0;
    const auto [end, error] = std::from_chars(aLiteral.data(), aLiteral.data() + aLiteral.size(), value);
    if (end != aLiteral.data() + aLiteral.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        const TDecimal decimal = Normalized(aLiteral);
        // Beyond the range of a double: as large as there is, or as small as zero.
        if (decimal.Exponent > 0)
            return decimal.Negative ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
        return 0.0;
    }
    if (error != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace Ledgerwick
