#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "validation/Pattern.h"
#include "validation/Vocabulary.h"
#include "json/Json.h"

namespace Ledgerwick {

/// The types a schema's "type" names, one bit each; a schema without "type" takes every value.
enum TSchemaTypes : std::uint8_t {
    stNull = 1,
    stBoolean = 2,
    stObject = 4,
    stArray = 8,
    stNumber = 16,
    stInteger = 32,
    stString = 64,
};

/// The formats whose texts are checked; every other format is taken as a note and not checked.
enum class TSchemaFormat : std::uint8_t { sfNone, sfDateTime, sfDate, sfIdnEmail, sfIriReference, sfUri };

struct TSchemaNode;

/// A bound of a number, with its literal as the schema writes it for the messages.
struct TSchemaBound {
    double Value = 0;
    std::string_view Literal;
    bool Exclusive = false;
};

/// A schema of the JSON Schema vocabulary the CycloneDX schemas use, compiled once into what its checks need.
/// Everything it views (names, literals, lists) lies inside the parsed schema files, which outlive it; the nodes
/// it points at belong to the same TSchemaLibrary.
struct TSchemaNode {
    /// True while the compile that made the node has not finished; the library's own mark.
    bool Compiling = false;
    /// The boolean schema false, which takes no value; true is a node with nothing set.
    bool TakesNothing = false;
    /// A "$ref": the schema it names stands for this one, whose other keywords are then ignored.
    const TSchemaNode* Ref = nullptr;

    std::uint8_t Types = 0;
    /// "enum" as the schema lists it, with its text form for messages; a list of strings only is also a set.
    const TJsonValue* Enum = nullptr;
    std::string EnumText;
    std::optional<TTextSet> EnumStrings;
    const TJsonValue* Const = nullptr;

    std::optional<std::size_t> MinLength;
    std::optional<std::size_t> MaxLength;
    std::unique_ptr<const TPattern> Pattern;
    TSchemaFormat Format = TSchemaFormat::sfNone;
    std::optional<TSchemaBound> Minimum;
    std::optional<TSchemaBound> Maximum;

    std::vector<std::string_view> Required;
    std::unordered_map<std::string_view, const TSchemaNode*, TTextHash, std::equal_to<>> Properties;
    std::vector<std::pair<std::unique_ptr<const TPattern>, const TSchemaNode*>> PatternProperties;
    /// "additionalProperties": absent or true leaves members alone; false is AdditionalPropertiesFalse.
    const TSchemaNode* AdditionalProperties = nullptr;
    bool AdditionalPropertiesFalse = false;

    /// "items" as one schema for every element, or as a tuple of schemas for the first elements.
    const TSchemaNode* Items = nullptr;
    std::vector<const TSchemaNode*> TupleItems;
    bool IsTuple = false;
    /// "additionalItems", which only a tuple takes into account.
    const TSchemaNode* AdditionalItems = nullptr;
    bool AdditionalItemsFalse = false;
    std::optional<std::size_t> MinItems;
    std::optional<std::size_t> MaxItems;
    bool UniqueItems = false;

    std::vector<const TSchemaNode*> AllOf;
    std::vector<const TSchemaNode*> AnyOf;
    std::vector<const TSchemaNode*> OneOf;
    const TSchemaNode* Not = nullptr;
    const TSchemaNode* If = nullptr;
    const TSchemaNode* Then = nullptr;
    const TSchemaNode* Else = nullptr;
};

}  // namespace Ledgerwick
