/*
 * Checks a JSON value against a tree of schema nodes and passes each fault to the caller's sink as
 * a finding with its place and message. TCheck walks schema and value together: Check settles
 * references and the type, then runs the scalar, object or array and combined keywords, which call
 * Check again for nested values and schemas. The same walk serves two purposes: with a TOut it
 * goes on and reports the faults, without one it stops at the first and just answers. The forms of
 * anyOf, oneOf, not and if are tried in the answering way, and ReportClosest repeats the walk with
 * lists when no form fits.
 */
#include "validation/SchemaEvaluator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "validation/JsonEquality.h"
#include "validation/SchemaFormats.h"

namespace Ledgerwick {

namespace {

// Where the findings of a check go: on to the caller as they are made, or into a list, for the forms of anyOf
// and oneOf, which are compared by their counts. A list keeps at most aKeep findings and only counts the others:
// a form with as many findings as the best one so far is never reported.
class TOut {
public:
    explicit TOut(const TSchemaEvaluator::TSink& aForward) : FForward(&aForward) {}
    // aKeep is the count of the best form so far. With 3, a form that ends with 2 findings has
    // kept both and can replace the best, while one with 5 has kept 3, counts 5 and is dropped.
    explicit TOut(std::size_t aKeep) : FKeep(aKeep) {}

    void Add(TSchemaFinding aFinding)
    {
        // Counted before the limit is looked at, because the comparison of forms needs the full
        // number, not the number kept.
        ++FCount;
        if (FForward != nullptr)
            (*FForward)(std::move(aFinding));
        else if (FList.size() < FKeep)
            FList.push_back(std::move(aFinding));
    }
    std::size_t Count() const { return FCount; }
    // Hands on the kept findings and leaves this list's elements moved from, so it is to be called
    // once. The receiver counts them again as its own, which lets nested anyOf and oneOf add up in
    // the count of an outer form.
    void MoveTo(TOut& aOther)
    {
        for (TSchemaFinding& finding : FList)
            aOther.Add(std::move(finding));
    }

private:
    const TSchemaEvaluator::TSink* FForward = nullptr;
    std::size_t FKeep = 0;
    std::size_t FCount = 0;
    std::vector<TSchemaFinding> FList;
};

// aTypes is a set of bits, and one that fits is enough. The caller treats 0 as "no restriction"
// and must not ask then, as 0 would refuse every value here.
bool HasType(std::uint8_t aTypes, const TJsonValue& aValue)
{
    switch (aValue.Kind()) {
    case TJsonKind::jkNull:
        return (aTypes & stNull) != 0;
    case TJsonKind::jkFalse:
    case TJsonKind::jkTrue:
        return (aTypes & stBoolean) != 0;
    case TJsonKind::jkNumber:
        // An integer is judged by value, not by spelling: with stInteger alone, 2.0 and 20e-1 pass
        // and 2.5 does not.
        return (aTypes & stNumber) != 0 || ((aTypes & stInteger) != 0 && IsWholeNumber(aValue.Text()));
    case TJsonKind::jkString:
        return (aTypes & stString) != 0;
    case TJsonKind::jkArray:
        return (aTypes & stArray) != 0;
    default:
        return (aTypes & stObject) != 0;
    }
}

std::string TypeMessage(std::uint8_t aTypes, const TJsonValue& aValue)
{
    // The order of this table is the order in the message: the bits for null and string give
    // "expected a string or null", whichever the schema named first.
    static constexpr std::pair<std::uint8_t, const char*> Names[] = {
        {stString, "a string"},  {stNumber, "a number"}, {stInteger, "an integer"}, {stBoolean, "a boolean"},
        {stObject, "an object"}, {stArray, "an array"},  {stNull, "null"},
    };
    std::string message = "expected ";
    bool first = true;
    for (const auto& [bit, name] : Names) {
        if ((aTypes & bit) == 0)
            continue;
        message.append(first ? "" : " or ").append(name);
        first = false;
    }
    return message.append(", found ").append(JsonKindName(aValue.Kind()));
}

std::string Quoted(std::string_view aText)
{
    std::string text = "\"";
    return text.append(CutForFinding(aText)).append("\"");
}

// Used for the value a const demands. Strings are cut to a bounded length, and arrays and objects
// are described instead of written out, so that the message stays short.
std::string ValueText(const TJsonValue& aValue)
{
    switch (aValue.Kind()) {
    case TJsonKind::jkString:
        return Quoted(aValue.Text());
    case TJsonKind::jkNumber:
        return std::string(aValue.Text());
    case TJsonKind::jkNull:
        return "null";
    case TJsonKind::jkTrue:
        return "true";
    case TJsonKind::jkFalse:
        return "false";
    default:
        return aValue.IsArray() ? "the array the schema gives" : "the object the schema gives";
    }
}

// Gives "1 item" but "0 items" and "3 items"; the noun must form its plural with a plain "s".
std::string Counted(std::size_t aCount, std::string_view aNoun)
{
    std::string text = std::to_string(aCount);
    text.append(" ").append(aNoun);
    return aCount == 1 ? text : text + "s";
}

std::string Characters(std::size_t aCount)
{
    return Counted(aCount, "character");
}

// Counts code points, the unit of minLength and maxLength, by skipping UTF-8 continuation bytes
// (10xxxxxx). An "é" stored as C3 A9 counts once: C3 is a lead byte, A9 is skipped. The text must
// be valid UTF-8 for the count to be right.
std::size_t CharacterCount(std::string_view aText)
{
    return static_cast<std::size_t>(std::count_if(
        aText.begin(), aText.end(), [](char aByte) { return (static_cast<unsigned char>(aByte) & 0xC0) != 0x80; }));
}

std::string FormatMessage(TSchemaFormat aFormat, std::string_view aText)
{
    const char* article =
        aFormat == TSchemaFormat::sfIdnEmail || aFormat == TSchemaFormat::sfIriReference ? "an " : "a ";
    std::string message = "not ";
    return message.append(article).append(FormatName(aFormat)).append(": ").append(Quoted(aText));
}

// The first item that repeats an earlier one, with the index of that one; found through the items' hashes, so
// that only items of equal hash are compared.
std::optional<std::pair<std::size_t, std::size_t>> FirstRepeat(std::span<const TJsonValue> aItems)
{
    std::vector<std::pair<std::size_t, std::size_t>> hashed;
    hashed.reserve(aItems.size());
    for (std::size_t i = 0; i < aItems.size(); ++i)
        hashed.emplace_back(JsonHash(aItems[i]), i);
    // Pairs sort by hash and then by index, so equal hashes stand together and keep the order of
    // the items, on which the loops below rely.
    std::sort(hashed.begin(), hashed.end());
    std::optional<std::pair<std::size_t, std::size_t>> first;
    for (std::size_t start = 0; start < hashed.size();) {
        std::size_t end = start + 1;
        while (end < hashed.size() && hashed[end].first == hashed[start].first)
            ++end;
        // Within a run of one hash, in the order of the items: the first that equals one before it.
        for (std::size_t later = start + 1; later < end; ++later) {
            const std::size_t index = hashed[later].second;
            // Indexes grow within a run, so once one is not below the best found, the rest of the
            // run cannot improve on it. For items a, b, b, a the run of a gives item 3 and the run
            // of b gives item 2; the result is item 2 repeating item 1, whichever run comes first.
            if (first && index >= first->second)
                break;
            for (std::size_t earlier = start; earlier < later; ++earlier) {
                // Equal hashes do not prove equal values, so the items themselves are compared.
                // Going up from the start of the run finds the earliest equal item.
                if (JsonEqual(aItems[hashed[earlier].second], aItems[index])) {
                    first = std::make_pair(hashed[earlier].second, index);
                    break;
                }
            }
            if (first && first->second == index)
                break;
        }
        start = end;
    }
    return first;
}

// Keeps no state between calls: the path, the value and the output travel as arguments. A null
// aPath stands for the root of the document. Path steps live on the stack of the calling method
// and point to their parents, so no path may be kept beyond the call that made it.
class TCheck {
public:
    // With aOut, every finding is added to it; without, the check only answers, and stops at the first fault.
    bool Check(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut);

private:
    bool CheckScalar(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut);
    bool CheckObject(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut);
    bool CheckMember(const TSchemaNode& aNode, const TJsonMember& aMember, const TFindingPath* aPath, TOut* aOut);
    bool CheckArray(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut);
    bool CheckCombined(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut);
    // The findings of the form with the fewest of them, added to aOut.
    void ReportClosest(const std::vector<const TSchemaNode*>& aForms, const TJsonValue& aValue,
                       const TFindingPath* aPath, TOut& aOut);

    static void Report(TOut* aOut, TFindingKind aKind, const TJsonValue& aAbout, const TFindingPath* aPath,
                       std::string aMessage)
    {
        // A check that just answers returns before any place or pointer text is made.
        if (aOut == nullptr)
            return;
        // The empty pointer is the JSON pointer of the whole document.
        if (aPath == nullptr)
            aOut->Add({aKind, &aAbout, "<root>", "", std::move(aMessage)});
        else
            aOut->Add({aKind, &aAbout, aPath->Text(), aPath->Pointer(), std::move(aMessage)});
    }
};

bool TCheck::Check(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut)
{
    const TSchemaNode* node = &aNode;
    // A node with a Ref is replaced by its target, and its other keywords are not looked at. The
    // chain of references has to end in a node without one, or this loop would not end.
    while (node->Ref != nullptr)
        node = node->Ref;
    if (node->TakesNothing) {
        Report(aOut, TFindingKind::fkSchemaNot, aValue, aPath, "no value is allowed here");
        return false;
    }
    // A value of the wrong type ends the check of this node, so it gets one finding and not a
    // string of others from keywords meant for another type.
    if (node->Types != 0 && !HasType(node->Types, aValue)) {
        Report(aOut, TFindingKind::fkSchemaType, aValue, aPath, TypeMessage(node->Types, aValue));
        return false;
    }
    bool valid = CheckScalar(*node, aValue, aPath, aOut);
    if (!valid && aOut == nullptr)
        return false;
    // The call stands before "&& valid" on purpose: it must run even when a scalar keyword has
    // failed, so that the faults further down are reported too. Swapping the two would lose them.
    if (aValue.IsObject())
        valid = CheckObject(*node, aValue, aPath, aOut) && valid;
    else if (aValue.IsArray())
        valid = CheckArray(*node, aValue, aPath, aOut) && valid;
    if (!valid && aOut == nullptr)
        return false;
    return CheckCombined(*node, aValue, aPath, aOut) && valid;
}

bool TCheck::CheckScalar(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut)
{
    bool valid = true;
    // Records the fault and returns true when the caller should stop, that is, when nobody
    // collects findings. Otherwise the next keyword is tested as well, and valid remembers the
    // failure for the final answer.
    const auto fail = [&](TFindingKind aKind, std::string aMessage) {
        Report(aOut, aKind, aValue, aPath, std::move(aMessage));
        valid = false;
        return aOut == nullptr;
    };
    if (aNode.Enum != nullptr) {
        bool found = false;
        // When the set of strings exists, one lookup replaces the walk over the entries, and a
        // value that is no string fails at once. Otherwise JsonEqual compares by value, so an
        // entry 1 accepts 1.0.
        if (aNode.EnumStrings) {
            found = aValue.IsString() && aNode.EnumStrings->contains(aValue.Text());
        } else {
            for (const TJsonValue& entry : aNode.Enum->Elements())
                found = found || JsonEqual(entry, aValue);
        }
        if (!found && fail(TFindingKind::fkSchemaEnum, "must be one of: " + aNode.EnumText))
            return false;
    }
    if (aNode.Const != nullptr && !JsonEqual(*aNode.Const, aValue) &&
        fail(TFindingKind::fkSchemaConst, "must be " + ValueText(*aNode.Const)))
        return false;
    if (aValue.IsString()) {
        const std::string_view text = aValue.Text();
        // Counting walks the whole text, so it is done just when the schema sets a bound.
        if (aNode.MinLength || aNode.MaxLength) {
            const std::size_t length = CharacterCount(text);
            if (aNode.MinLength && length < *aNode.MinLength &&
                fail(TFindingKind::fkSchemaMinLength, "must be at least " + Characters(*aNode.MinLength) + " long"))
                return false;
            if (aNode.MaxLength && length > *aNode.MaxLength &&
                fail(TFindingKind::fkSchemaMaxLength, "must be at most " + Characters(*aNode.MaxLength) + " long"))
                return false;
        }
        // Matches raises EPatternError for a pattern that does not compile or a search that fails;
        // nothing here catches it, so it ends the whole evaluation.
        if (aNode.Pattern && !aNode.Pattern->Matches(text) &&
            fail(TFindingKind::fkSchemaPattern, "does not match pattern " + aNode.Pattern->Text()))
            return false;
        if (aNode.Format != TSchemaFormat::sfNone && !MatchesFormat(aNode.Format, text) &&
            fail(TFindingKind::fkSchemaFormat, FormatMessage(aNode.Format, text)))
            return false;
    } else if (aValue.IsNumber() && (aNode.Minimum || aNode.Maximum)) {
        // Bounds are compared as doubles. A number beyond their range arrives as an infinity, so
        // 1e400 still fails a finite maximum.
        const double value = NumberValue(aValue.Text()).value_or(0);
        // An exclusive bound refuses the bound itself: with an exclusive minimum of 0 the value 0
        // fails, with a plain minimum of 0 it passes. The message quotes the bound as the schema
        // spells it.
        if (const auto& bound = aNode.Minimum;
            bound && (bound->Exclusive ? value <= bound->Value : value < bound->Value) &&
            fail(TFindingKind::fkSchemaMinimum,
                 (bound->Exclusive ? "must be greater than " : "must be at least ") + std::string(bound->Literal)))
            return false;
        if (const auto& bound = aNode.Maximum;
            bound && (bound->Exclusive ? value >= bound->Value : value > bound->Value) &&
            fail(TFindingKind::fkSchemaMaximum,
                 (bound->Exclusive ? "must be less than " : "must be at most ") + std::string(bound->Literal)))
            return false;
    }
    return valid;
}

bool TCheck::CheckObject(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut)
{
    bool valid = true;
    for (const std::string_view name : aNode.Required) {
        if (aValue.Find(name) != nullptr)
            continue;
        if (aOut == nullptr)
            return false;
        valid = false;
        // The place names the absent member, while the finding is about the object that lacks it,
        // as there is no value to point to.
        const TFindingPath path = aPath != nullptr ? TFindingPath(*aPath, name) : TFindingPath::RootMember(name);
        Report(aOut, TFindingKind::fkSchemaRequired, aValue, &path, "required member missing");
    }
    // Required members come first, so their findings precede those about the members that are
    // present.
    for (const TJsonMember& member : aValue.Members()) {
        if (!CheckMember(aNode, member, aPath, aOut)) {
            if (aOut == nullptr)
                return false;
            valid = false;
        }
    }
    return valid;
}

bool TCheck::CheckMember(const TSchemaNode& aNode, const TJsonMember& aMember, const TFindingPath* aPath, TOut* aOut)
{
    const TFindingPath path =
        aPath != nullptr ? TFindingPath(*aPath, aMember.Name()) : TFindingPath::RootMember(aMember.Name());
    // Set once a named property or a pattern covers the member; the additionalProperties keyword
    // applies just to members that neither covers.
    bool known = false;
    bool valid = true;
    if (const auto property = aNode.Properties.find(aMember.Name()); property != aNode.Properties.end()) {
        known = true;
        valid = Check(*property->second, aMember.Value(), &path, aOut);
    }
    // Patterns add to a named property and do not replace it: a member that is listed and matches
    // two patterns must satisfy three schemas.
    for (const auto& [pattern, schema] : aNode.PatternProperties) {
        // Once a check that just answers has failed, the remaining patterns are skipped. That
        // cannot lead to the additional rules below, because a failure here means that known is
        // already true.
        if ((valid || aOut != nullptr) && pattern->Matches(aMember.Name())) {
            known = true;
            valid = Check(*schema, aMember.Value(), &path, aOut) && valid;
        }
    }
    if (known)
        return valid;
    if (aNode.AdditionalPropertiesFalse) {
        Report(aOut, TFindingKind::fkSchemaAdditionalProperties, aMember.Value(), &path,
               "unknown member " + Quoted(aMember.Name()));
        return false;
    }
    // Without a schema for additional members, an unknown member is accepted as it is.
    return aNode.AdditionalProperties == nullptr || Check(*aNode.AdditionalProperties, aMember.Value(), &path, aOut);
}

bool TCheck::CheckArray(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut)
{
    const auto items = aValue.Elements();
    bool valid = true;
    if (aNode.MinItems && items.size() < *aNode.MinItems) {
        Report(aOut, TFindingKind::fkSchemaMinItems, aValue, aPath,
               "must have at least " + Counted(*aNode.MinItems, "item"));
        if (aOut == nullptr)
            return false;
        valid = false;
    }
    if (aNode.MaxItems && items.size() > *aNode.MaxItems) {
        Report(aOut, TFindingKind::fkSchemaMaxItems, aValue, aPath,
               "must have at most " + Counted(*aNode.MaxItems, "item"));
        if (aOut == nullptr)
            return false;
        valid = false;
    }
    // An array at the root has no path to hang its items on; the empty start stands in, so that
    // item 2 is placed at "[2]" with the pointer "/2".
    const TFindingPath root("");
    const TFindingPath& parent = aPath != nullptr ? *aPath : root;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TSchemaNode* schema = nullptr;
        bool refused = false;
        // A plain array uses one schema for all its items. A tuple pairs schemas with items by
        // position, and items past its end go to AdditionalItems or are refused: with two tuple
        // schemas, item [2] is the first additional one. A null schema accepts any item.
        if (!aNode.IsTuple) {
            schema = aNode.Items;
        } else if (i < aNode.TupleItems.size()) {
            schema = aNode.TupleItems[i];
        } else {
            schema = aNode.AdditionalItems;
            refused = aNode.AdditionalItemsFalse;
        }
        const TFindingPath path(parent, i);
        if (refused) {
            // Each surplus item gets its own finding: four items against a closed tuple of two
            // report [2] and [3].
            Report(aOut, TFindingKind::fkSchemaAdditionalItems, items[i], &path,
                   "no item allowed here (at most " + std::to_string(aNode.TupleItems.size()) + ")");
            valid = false;
        } else if (schema != nullptr && !Check(*schema, items[i], &path, aOut)) {
            valid = false;
        }
        if (!valid && aOut == nullptr)
            return false;
    }
    // Comes last because it hashes the whole content of every item; a check that just answers has
    // left by now if anything else failed. One repeat is reported, not each of them.
    if (aNode.UniqueItems && items.size() > 1) {
        if (const auto repeat = FirstRepeat(items)) {
            Report(aOut, TFindingKind::fkSchemaUniqueItems, aValue, aPath,
                   "item [" + std::to_string(repeat->second) + "] repeats item [" + std::to_string(repeat->first) +
                       "]");
            valid = false;
        }
    }
    return valid;
}

bool TCheck::CheckCombined(const TSchemaNode& aNode, const TJsonValue& aValue, const TFindingPath* aPath, TOut* aOut)
{
    bool valid = true;
    // Every schema of allOf must hold, so their findings go straight to aOut, unlike those of the
    // alternatives below.
    for (const TSchemaNode* schema : aNode.AllOf) {
        if (!Check(*schema, aValue, aPath, aOut)) {
            if (aOut == nullptr)
                return false;
            valid = false;
        }
    }
    if (!aNode.AnyOf.empty()) {
        // The forms are tried without output, since a fault in one form is no fault of the value
        // while another may fit. The search ends at the first form that fits.
        const bool any = std::any_of(aNode.AnyOf.begin(), aNode.AnyOf.end(),
                                     [&](const TSchemaNode* aForm) { return Check(*aForm, aValue, aPath, nullptr); });
        if (!any) {
            if (aOut == nullptr)
                return false;
            ReportClosest(aNode.AnyOf, aValue, aPath, *aOut);
            valid = false;
        }
    }
    if (!aNode.OneOf.empty()) {
        // All forms are tried even after one fits, because a second fit is a fault as well.
        const std::size_t fitting = static_cast<std::size_t>(
            std::count_if(aNode.OneOf.begin(), aNode.OneOf.end(),
                          [&](const TSchemaNode* aForm) { return Check(*aForm, aValue, aPath, nullptr); }));
        if (fitting != 1) {
            if (aOut == nullptr)
                return false;
            // With no fit, the faults of the nearest form explain what to change. With two or more
            // there are no faults to show, so the message gives their number.
            if (fitting == 0)
                ReportClosest(aNode.OneOf, aValue, aPath, *aOut);
            else
                Report(aOut, TFindingKind::fkSchemaOneOf, aValue, aPath,
                       "fits " + std::to_string(fitting) + " of the forms of which exactly one is allowed");
            valid = false;
        }
    }
    // The inner schema is checked without output because its success is the fault here; its own
    // findings would mislead.
    if (aNode.Not != nullptr && Check(*aNode.Not, aValue, aPath, nullptr)) {
        Report(aOut, TFindingKind::fkSchemaNot, aValue, aPath, "has a form that is not allowed here");
        if (aOut == nullptr)
            return false;
        valid = false;
    }
    if (aNode.If != nullptr) {
        // Failing the condition is not a fault; it just selects Else. Where the selected branch is
        // absent, the value passes. The branch itself reports its findings as usual.
        const TSchemaNode* branch = Check(*aNode.If, aValue, aPath, nullptr) ? aNode.Then : aNode.Else;
        if (branch != nullptr && !Check(*branch, aValue, aPath, aOut))
            valid = false;
    }
    return valid;
}

void TCheck::ReportClosest(const std::vector<const TSchemaNode*>& aForms, const TJsonValue& aValue,
                           const TFindingPath* aPath, TOut& aOut)
{
    std::optional<TOut> closest;
    for (const TSchemaNode* form : aForms) {
        // The first form has no limit to its list; each later one keeps no more findings than the
        // best so far has.
        TOut findings(closest ? closest->Count() : std::numeric_limits<std::size_t>::max());
        // Runs the form a second time, now collecting. The work is thus spent just on values
        // already known to fit no form.
        Check(*form, aValue, aPath, &findings);
        // The strict comparison lets the earlier form win a tie: with 4, 2 and 2 findings the
        // second form is reported.
        if (!closest || findings.Count() < closest->Count())
            closest = std::move(findings);
    }
    // Makes sure a failure leaves at least one finding even if the forms yield none.
    if (!closest || closest->Count() == 0) {
        Report(&aOut, TFindingKind::fkSchemaOneOf, aValue, aPath, "fits none of the forms the schema allows");
        return;
    }
    // Nothing is lost here: a form replaces the best one just when its count is below the limit of
    // its list, so all its findings were kept.
    closest->MoveTo(aOut);
}

}  // namespace

void TSchemaEvaluator::Evaluate(const TSchemaNode& aSchema, const TJsonValue& aRoot, const TSink& aSink)
{
    // Forwards each finding to aSink while the walk is running, so the caller receives those made
    // before an exception, such as one from a pattern, ends it.
    TOut findings(aSink);
    TCheck().Check(aSchema, aRoot, nullptr, &findings);
}

}  // namespace Ledgerwick
