#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "json/Json.h"

namespace Ledgerwick {

/// Equality of JSON values as JSON Schema has it: numbers by their value (1, 1.0 and 1e0 are one number),
/// strings by their code points, arrays element by element, objects by their members whatever their order.
bool JsonEqual(const TJsonValue& aLeft, const TJsonValue& aRight);

/// A hash that equal values (JsonEqual) share, made in one walk over the value, so that a list of n values is
/// searched for repeats in about n steps.
std::size_t JsonHash(const TJsonValue& aValue);

/// True when a number is a whole number, whatever its literal (2, 2.0, 2e0, 20e-1).
bool IsWholeNumber(std::string_view aLiteral);

/// The value of a number literal as a double (infinite beyond its range); none for a text that is no number.
std::optional<double> NumberValue(std::string_view aLiteral);

}  // namespace Ledgerwick
