/*
 * Turns the carried JSON schema files into linked TSchemaNode objects that a check can walk
 * without reading JSON keywords again. VersionSchema starts the work under the lock: FileRoot
 * parses a file at its first use, Compile gives each schema value one node, and CompileKeywords
 * fills that node and compiles the schemas nested in it. A "$ref" goes through Resolve and
 * FollowPointer to its target, perhaps in another file, and back into Compile. The private methods
 * take no lock themselves and count on VersionSchema holding it. Nodes are keyed by the address of
 * their JSON value and view its text, so the parsed files must stay in place as long as the nodes.
 */
#include "validation/SchemaLibrary.h"

#include <charconv>
#include <vector>

#include "validation/JsonEquality.h"
#include "validation/SchemaVocabulary.h"
#include "json/JsonReader.h"

namespace Ledgerwick {

namespace {

// Links the file name that references use to the resource that holds the file.
struct TCarriedFile {
    const char* FileName;
    const char* Resource;
};

// VersionSchema builds names of the form "bom-1.5.schema.json", so every minor in the known range
// needs a row here. The 1.7 row names the same resource as BomSchemaResource in SchemaStore.h.
constexpr TCarriedFile CarriedFiles[] = {
    {"bom-1.2.schema.json", "CDX_SCHEMA_BOM_1_2"},
    {"bom-1.3.schema.json", "CDX_SCHEMA_BOM_1_3"},
    {"bom-1.4.schema.json", "CDX_SCHEMA_BOM_1_4"},
    {"bom-1.5.schema.json", "CDX_SCHEMA_BOM_1_5"},
    {"bom-1.6.schema.json", "CDX_SCHEMA_BOM_1_6"},
    {"bom-1.7.schema.json", "CDX_SCHEMA_BOM"},
    {"spdx.schema.json", "CDX_SCHEMA_SPDX"},
    {"jsf-0.82.schema.json", "CDX_SCHEMA_JSF"},
    {"cryptography-defs.schema.json", "CDX_SCHEMA_CRYPTOGRAPHY"},
};

// Gives a single bit, so that CompileKeywords can combine a list of types. An unknown name must
// raise: a 0 would leave Types as it is without "type", which takes every value.
std::uint8_t TypeBit(std::string_view aName)
{
    if (aName == "null")
        return stNull;
    if (aName == "boolean")
        return stBoolean;
    if (aName == "object")
        return stObject;
    if (aName == "array")
        return stArray;
    if (aName == "number")
        return stNumber;
    if (aName == "integer")
        return stInteger;
    if (aName == "string")
        return stString;
    throw ESchemaError("unknown type \"" + std::string(aName) + "\"");
}

// Unlike an unknown type, an unknown format is no error. It becomes sfNone, which takes every
// text.
TSchemaFormat FormatOf(std::string_view aName)
{
    if (aName == "date-time")
        return TSchemaFormat::sfDateTime;
    if (aName == "date")
        return TSchemaFormat::sfDate;
    if (aName == "idn-email")
        return TSchemaFormat::sfIdnEmail;
    if (aName == "iri-reference")
        return TSchemaFormat::sfIriReference;
    if (aName == "uri")
        return TSchemaFormat::sfUri;
    return TSchemaFormat::sfNone;
}

// Reads the literal as an unsigned decimal and requires that all of it is used. "12" gives 12;
// "-1" has no leading digit, "1.5" stops at the point, and a number too large for size_t is
// reported as out of range, so these three raise.
std::size_t Count(const TJsonValue& aValue, std::string_view aKeyword)
{
    std::size_t count = 0;
    const std::string_view text = aValue.Text();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (!aValue.IsNumber() || error != std::errc() || end != text.data() + text.size())
        throw ESchemaError(std::string(aKeyword) + " is not a count");
    return count;
}

// Keeps the number for comparing and the literal for messages. The literal is a view into the
// parsed file, which FFiles holds for the library's life.
TSchemaBound Bound(const TJsonValue& aValue, std::string_view aKeyword, bool aExclusive)
{
    const std::optional<double> value = aValue.IsNumber() ? NumberValue(aValue.Text()) : std::nullopt;
    if (!value)
        throw ESchemaError(std::string(aKeyword) + " is not a number");
    return {*value, aValue.Text(), aExclusive};
}

// A JSON pointer's step as its text: "~1" stands for "/", "~0" for "~", and in a URI fragment "%hh" for a byte.
std::string PointerStep(std::string_view aStep)
{
    std::string step;
    for (std::size_t i = 0; i < aStep.size(); ++i) {
        const char c = aStep[i];
        // One pass decodes each escape once, and the index skips the character it used. "~01"
        // therefore gives "~1": "~0" becomes "~" and the "1" is copied, rather than the result
        // being read again as "/".
        if (c == '~' && i + 1 < aStep.size() && (aStep[i + 1] == '0' || aStep[i + 1] == '1')) {
            step.push_back(aStep[++i] == '0' ? '~' : '/');
        } else if (c == '%' && i + 2 < aStep.size()) {
            // Both characters must be hexadecimal digits: "%24" gives 36, the character "$", while
            // "%2G" stops after the "2" and raises.
            unsigned value = 0;
            const auto [end, error] = std::from_chars(aStep.data() + i + 1, aStep.data() + i + 3, value, 16);
            if (error != std::errc() || end != aStep.data() + i + 3)
                throw ESchemaError("malformed reference step \"" + std::string(aStep) + "\"");
            step.push_back(static_cast<char>(value));
            i += 2;
        } else {
            step.push_back(c);
        }
    }
    return step;
}

// Walks from the root one step at a time. An empty pointer gives the root itself, which is how a
// reference without a fragment names a whole file. A step that cannot be taken gives nullptr,
// which Resolve turns into an error that names the reference.
const TJsonValue* FollowPointer(const TJsonValue& aRoot, std::string_view aPointer)
{
    const TJsonValue* value = &aRoot;
    while (!aPointer.empty()) {
        if (aPointer.front() != '/')
            return nullptr;
        aPointer.remove_prefix(1);
        // The step is cut off before it is decoded, so an escaped "/" cannot split a name. For
        // "/a~1b/0" the cut falls at 4, the step is "a/b" and "/0" remains for the next round.
        const std::size_t end = aPointer.find('/');
        const std::string step = PointerStep(aPointer.substr(0, end));
        aPointer = end == std::string_view::npos ? std::string_view() : aPointer.substr(end);
        if (value->IsObject()) {
            value = value->Find(step);
        } else if (value->IsArray()) {
            // An array step must be a decimal index as a whole and lie within the list; with three
            // elements "2" is the last that leads anywhere, and "3", "1x" or an empty step do not.
            std::size_t index = 0;
            const auto [last, error] = std::from_chars(step.data(), step.data() + step.size(), index);
            if (error != std::errc() || last != step.data() + step.size() || index >= value->Elements().size())
                return nullptr;
            value = &value->Elements()[index];
        } else {
            return nullptr;
        }
        if (value == nullptr)
            return nullptr;
    }
    return value;
}

}  // namespace

// Names are compared exactly, case included. FileRoot turns the empty result into an error.
std::string SchemaFileResource(std::string_view aFileName)
{
    for (const TCarriedFile& file : CarriedFiles) {
        if (aFileName == file.FileName)
            return file.Resource;
    }
    return {};
}

// Nothing is read here; the loader runs, and may fail, only within VersionSchema.
TSchemaLibrary::TSchemaLibrary(TTextLoader aLoadText) : FLoadText(std::move(aLoadText)) {}

TSchemaLibrary::~TSchemaLibrary() = default;

const TSchemaNode& TSchemaLibrary::VersionSchema(int aMinor)
{
    // The range check also guards the index into FVersions, which has LastKnownMinor + 1 entries.
    if (aMinor < FirstKnownMinor || aMinor > LastKnownMinor)
        throw ESchemaError("no schema of CycloneDX 1." + std::to_string(aMinor));
    // Held for the whole compile, so a second thread that asks meanwhile waits and then finds the
    // kept root.
    const std::lock_guard<std::mutex> lock(FLock);
    if (FVersions[aMinor] != nullptr)
        return *FVersions[aMinor];
    // A compile that fails leaves none of its nodes behind; those of earlier compiles stay in use.
    try {
        const std::string fileName = "bom-1." + std::to_string(aMinor) + ".schema.json";
        const TSchemaNode* root = Compile(FileRoot(fileName), fileName);
        // References are set only as the recursion returns, so the chains can be followed only
        // once the whole compile is done. The root is stored after the check, so a failure leaves
        // the entry null and the next call compiles again.
        CheckReferenceChains();
        FVersions[aMinor] = root;
    } catch (...) {
        // Nodes of finished compiles point only at nodes that existed by the time they finished,
        // so removing the marked ones leaves no pointer dangling. Files already parsed stay in
        // FFiles for the next try.
        std::erase_if(FNodes, [](const auto& aNode) { return aNode.second->Compiling; });
        throw;
    }
    // From here on the new nodes count as finished, and a later compile that fails does not remove
    // them.
    for (auto& [value, node] : FNodes)
        node->Compiling = false;
    return *FVersions[aMinor];
}

void TSchemaLibrary::CheckReferenceChains() const
{
    // A chain of references that never reaches a schema of its own would leave a check without end.
    for (const auto& [value, node] : FNodes) {
        // Finished nodes were checked by their own compile and cannot lead to newer ones.
        if (!node->Compiling)
            continue;
        const TSchemaNode* step = node.get();
        for (std::size_t i = 0; step->Ref != nullptr; ++i) {
            // Among n nodes a chain that ends takes at most n - 1 steps, so reaching n means that
            // a node was met twice. With three nodes, A to B to C ends after two steps, while A to
            // B to A goes round until i is 3 and raises.
            if (i == FNodes.size())
                throw ESchemaError("a reference of the schema leads only to itself");
            step = step->Ref;
        }
    }
}

// The returned reference stays valid when further files are added, because std::map does not move
// its entries. The keys of FNodes and the views in the nodes depend on that.
const TJsonValue& TSchemaLibrary::FileRoot(const std::string& aFileName)
{
    if (const auto file = FFiles.find(aFileName); file != FFiles.end())
        return file->second.Root();
    const std::string resource = SchemaFileResource(aFileName);
    if (resource.empty())
        throw ESchemaError("schema file \"" + aFileName + "\" is not carried");
    std::optional<TJsonDocument> document = ParseJson(FLoadText(resource));
    if (!document || !(document->Root().IsObject() || document->Root().IsBool()))
        throw ESchemaError("carried schema file \"" + aFileName + "\" is not a JSON schema");
    // Stored only after a successful parse, so a failed load is not remembered and the next call
    // reads the file again. The root is taken from the stored document, not from the local one.
    return FFiles.emplace(aFileName, std::move(*document)).first->second.Root();
}

const TSchemaNode* TSchemaLibrary::Resolve(std::string_view aRef, const std::string& aFileName)
{
    const std::size_t hash = aRef.find('#');
    std::string_view file = aRef.substr(0, hash);
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : aRef.substr(hash + 1);
    // Every carried file names the others by their file name, relative to its own base or as a whole URI.
    if (const std::size_t slash = file.rfind('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    const std::string fileName = file.empty() ? aFileName : std::string(file);
    const TJsonValue* target = FollowPointer(FileRoot(fileName), fragment);
    if (target == nullptr)
        throw ESchemaError("reference \"" + std::string(aRef) + "\" in " + aFileName + " leads nowhere");
    // The target is compiled under the name of the file that holds it, so that its own references
    // without a file part resolve there and not in the referring file.
    return Compile(*target, fileName);
}

const TSchemaNode* TSchemaLibrary::Compile(const TJsonValue& aSchema, const std::string& aFileName)
{
    // References to the same value share one node. The node found may still be in the making
    // further up the recursion, so callers here may keep its address but must not rely on its
    // content yet.
    if (const auto known = FNodes.find(&aSchema); known != FNodes.end())
        return known->second.get();
    // The node is known before its keywords are compiled, so that a schema that refers to itself ends.
    TSchemaNode& node = *FNodes.emplace(&aSchema, std::make_unique<TSchemaNode>()).first->second;
    // The map owns the node through a pointer, so this reference holds even when nested compiles
    // add entries and the table rehashes. The mark lets VersionSchema find the node if the compile
    // fails.
    node.Compiling = true;
    if (aSchema.IsBool()) {
        node.TakesNothing = !aSchema.BoolValue();
        return &node;
    }
    if (!aSchema.IsObject())
        throw ESchemaError("a schema in " + aFileName + " is neither an object nor a boolean");
    CompileKeywords(node, aSchema, aFileName);
    return &node;
}

void TSchemaLibrary::CompileKeywords(TSchemaNode& aNode, const TJsonValue& aSchema, const std::string& aFileName)
{
    if (const TJsonValue* ref = aSchema.Find("$ref")) {
        if (!ref->IsString())
            throw ESchemaError("$ref in " + aFileName + " is not a string");
        // Beside "$ref" every other keyword is ignored.
        aNode.Ref = Resolve(ref->Text(), aFileName);
        return;
    }
    // Compiles a list of schemas in its written order, which a tuple of "items" needs because
    // there the position selects the schema.
    const auto schemas = [&](const TJsonValue& aList, std::string_view aKeyword) {
        if (!aList.IsArray())
            throw ESchemaError(std::string(aKeyword) + " in " + aFileName + " is not an array");
        std::vector<const TSchemaNode*> nodes;
        for (const TJsonValue& element : aList.Elements())
            nodes.push_back(Compile(element, aFileName));
        return nodes;
    };
    for (const TJsonMember& member : aSchema.Members()) {
        const std::string_view keyword = member.Name();
        const TJsonValue& value = member.Value();
        if (keyword == "type") {
            if (value.IsArray()) {
                // The bits add up: ["string", "null"] gives 64 | 1 = 65.
                for (const TJsonValue& type : value.Elements())
                    aNode.Types |= TypeBit(type.Text());
            } else {
                aNode.Types = TypeBit(value.Text());
            }
        } else if (keyword == "enum") {
            if (!value.IsArray())
                throw ESchemaError("enum in " + aFileName + " is not an array");
            aNode.Enum = &value;
            aNode.EnumText = EnumText(value);
            // The set holds bare texts, in which the number 1 and the string "1" look alike. It is
            // therefore kept only when every entry is a string; otherwise EnumStrings stays unset
            // and the list in Enum has to serve.
            TTextSet strings;
            bool allStrings = true;
            for (const TJsonValue& entry : value.Elements()) {
                allStrings = allStrings && entry.IsString();
                strings.insert(entry.Text());
            }
            if (allStrings)
                aNode.EnumStrings = std::move(strings);
        } else if (keyword == "const") {
            aNode.Const = &value;
        } else if (keyword == "minLength") {
            aNode.MinLength = Count(value, keyword);
        } else if (keyword == "maxLength") {
            aNode.MaxLength = Count(value, keyword);
        } else if (keyword == "pattern") {
            // Compiled here once, so a malformed pattern fails the load of the schema instead of a
            // later check.
            auto pattern = std::make_unique<const TPattern>(std::string(value.Text()), TPatternDialect::pdSchema);
            if (!value.IsString() || !pattern->CompileError().empty())
                throw ESchemaError("pattern in " + aFileName + ": " + pattern->CompileError());
            aNode.Pattern = std::move(pattern);
        } else if (keyword == "format") {
            aNode.Format = FormatOf(value.Text());
        } else if (keyword == "minimum" || keyword == "exclusiveMinimum") {
            // Both keywords fill the same field and differ only in the Exclusive flag. Each
            // carries a number of its own, so the boolean "exclusiveMinimum" of draft 4 raises in
            // Bound.
            aNode.Minimum = Bound(value, keyword, keyword == "exclusiveMinimum");
        } else if (keyword == "maximum" || keyword == "exclusiveMaximum") {
            aNode.Maximum = Bound(value, keyword, keyword == "exclusiveMaximum");
        } else if (keyword == "required") {
            for (const TJsonValue& name : value.Elements())
                aNode.Required.push_back(name.Text());
        } else if (keyword == "properties") {
            for (const TJsonMember& property : value.Members())
                aNode.Properties.emplace(property.Name(), Compile(property.Value(), aFileName));
        } else if (keyword == "patternProperties") {
            for (const TJsonMember& property : value.Members()) {
                // Names are matched against these by search, not looked up by key, so they form a
                // list in written order.
                auto pattern =
                    std::make_unique<const TPattern>(std::string(property.Name()), TPatternDialect::pdSchema);
                if (!pattern->CompileError().empty())
                    throw ESchemaError("patternProperties in " + aFileName + ": " + pattern->CompileError());
                aNode.PatternProperties.emplace_back(std::move(pattern), Compile(property.Value(), aFileName));
            }
        } else if (keyword == "additionalProperties") {
            // A boolean needs no node: false sets the flag, and true leaves the fields as if the
            // keyword were absent.
            if (value.IsBool())
                aNode.AdditionalPropertiesFalse = !value.BoolValue();
            else
                aNode.AdditionalProperties = Compile(value, aFileName);
        } else if (keyword == "items") {
            // An array fills TupleItems and leaves Items null; any other value is compiled as the
            // one schema in Items.
            aNode.IsTuple = value.IsArray();
            if (aNode.IsTuple)
                aNode.TupleItems = schemas(value, keyword);
            else
                aNode.Items = Compile(value, aFileName);
        } else if (keyword == "additionalItems") {
            if (value.IsBool())
                aNode.AdditionalItemsFalse = !value.BoolValue();
            else
                aNode.AdditionalItems = Compile(value, aFileName);
        } else if (keyword == "minItems") {
            aNode.MinItems = Count(value, keyword);
        } else if (keyword == "maxItems") {
            aNode.MaxItems = Count(value, keyword);
        } else if (keyword == "uniqueItems") {
            aNode.UniqueItems = value.BoolValue();
        } else if (keyword == "allOf") {
            aNode.AllOf = schemas(value, keyword);
        } else if (keyword == "anyOf") {
            aNode.AnyOf = schemas(value, keyword);
        } else if (keyword == "oneOf") {
            aNode.OneOf = schemas(value, keyword);
        } else if (keyword == "not") {
            aNode.Not = Compile(value, aFileName);
        } else if (keyword == "if") {
            aNode.If = Compile(value, aFileName);
        } else if (keyword == "then") {
            aNode.Then = Compile(value, aFileName);
        } else if (keyword == "else") {
            aNode.Else = Compile(value, aFileName);
        }
        // "definitions" are reached through references; every other keyword is an annotation ("title", "description",
        // "$id", "examples", ...).
    }
}

}  // namespace Ledgerwick
