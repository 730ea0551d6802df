/*
 * Builds a JSON document bottom-up from calls made in document order. Finished values wait on one
 * pending stack while their container is open; closing it copies them as one contiguous array into
 * block storage owned by the document, and the container itself then goes through Put like a
 * scalar, into its parent or as the root. The parity of the pending count tells whether an object
 * expects a name or a value. Finish needs a complete root and leaves the builder ready for another
 * document.
 */
#include "json/JsonBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/Exceptions.h"
#include "json/JsonNumber.h"

namespace Ledgerwick {

namespace {

// Blocks start small, so that a document of a few values costs little, and grow to this size; a request of
// more than a quarter of it gets a block of its own, so that little is ever left unused at a block's end.
constexpr std::size_t FirstBlockBytes = 4 * 1024;
constexpr std::size_t LargestBlockBytes = 1024 * 1024;
constexpr std::size_t ValueAlignment = alignof(TJsonValue);

// The size has 29 bits of a 32-bit word that it shares with the kind, so a larger one would run
// into the kind's bits; it is refused before Set packs it.
std::size_t CheckedSize(std::size_t aSize)
{
    if (aSize > TJsonValue::MaxSize)
        throw std::length_error("a JSON text, array or object is too large");
    return aSize;
}

bool LiesWithin(std::string_view aPart, const std::string* aWhole)
{
    if (aWhole == nullptr || aPart.empty())
        return false;
    const std::less_equal<const char*> notAfter;
    return notAfter(aWhole->data(), aPart.data()) &&
           notAfter(aPart.data() + aPart.size(), aWhole->data() + aWhole->size());
}

}  // namespace

TJsonBuilder::TJsonBuilder() : FNextBlockBytes(FirstBlockBytes) {}

TJsonBuilder::TJsonBuilder(std::shared_ptr<const std::string> aSource) : TJsonBuilder()
{
    FDocument.FSource = std::move(aSource);
}

TJsonBuilder::~TJsonBuilder() = default;

// Rounds every request up to the alignment of a value, so that FFree stays aligned after a text of
// any length: with an alignment of 8, 5 bytes take 8.
void* TJsonBuilder::Allocate(std::size_t aBytes)
{
    aBytes = (aBytes + ValueAlignment - 1) / ValueAlignment * ValueAlignment;
    if (aBytes > LargestBlockBytes / 4) {
        FDocument.FBlocks.emplace_back(new std::byte[aBytes]);
        return FDocument.FBlocks.back().get();
    }
    if (aBytes > FFreeBytes) {
        // A request of 100000 bytes doubles 4096 up to 131072, and the block after it gets 262144;
        // what was left of the previous block stays unused.
        while (FNextBlockBytes < aBytes)
            FNextBlockBytes *= 2;
        const std::size_t blockBytes = FNextBlockBytes;
        FNextBlockBytes = std::min(FNextBlockBytes * 2, LargestBlockBytes);
        FDocument.FBlocks.emplace_back(new std::byte[blockBytes]);
        FFree = FDocument.FBlocks.back().get();
        FFreeBytes = blockBytes;
    }
    std::byte* block = FFree;
    FFree += aBytes;
    FFreeBytes -= aBytes;
    return block;
}

TJsonValue TJsonBuilder::Text(TJsonKind aKind, std::string_view aText)
{
    TJsonValue value;
    value.Set(aKind, CheckedSize(aText.size()));
    // A view into the source needs no copy because the document shares ownership of the source; an
    // empty text keeps a null pointer and size 0.
    if (LiesWithin(aText, FDocument.FSource.get())) {
        value.FData = aText.data();
    } else if (!aText.empty()) {
        void* copy = Allocate(aText.size());
        std::memcpy(copy, aText.data(), aText.size());
        value.FData = copy;
    }
    return value;
}

// Inside an object, names and values alternate above First, so an even count means that a name is
// due: after "a" and 1 the count is 2, and another value is refused.
void TJsonBuilder::CheckPlace() const
{
    if (FOpen.empty()) {
        if (FHasRoot)
            throw std::logic_error("a JSON document holds one root value");
    } else if (FOpen.back().Kind == TJsonKind::jkObject && (FPending.size() - FOpen.back().First) % 2 == 0) {
        throw std::logic_error("a value inside a JSON object needs its key first");
    }
}

void TJsonBuilder::Put(TJsonValue aValue)
{
    CheckPlace();
    // Taking the offset also resets it to 0, so that it marks one value only; an offset beyond 32
    // bits is clamped instead of wrapping.
    aValue.FOffset = static_cast<std::uint32_t>(std::min(TakeOffset(), TJsonValue::MaxJsonOffset));
    if (FOpen.empty()) {
        FDocument.FRoot = aValue;
        FHasRoot = true;
    } else {
        FPending.push_back(aValue);
    }
}

TJsonBuilder& TJsonBuilder::BeginObject()
{
    CheckPlace();
    // The offset is taken now, since the values inside would use it up; End gives it back to Put.
    FOpen.push_back({FPending.size(), TakeOffset(), TJsonKind::jkObject});
    return *this;
}

TJsonBuilder& TJsonBuilder::BeginArray()
{
    CheckPlace();
    FOpen.push_back({FPending.size(), TakeOffset(), TJsonKind::jkArray});
    return *this;
}

TJsonBuilder& TJsonBuilder::End()
{
    if (FOpen.empty())
        throw std::logic_error("no JSON object or array is open");
    const TOpen open = FOpen.back();
    const std::size_t count = FPending.size() - open.First;
    TJsonValue container;
    if (open.Kind == TJsonKind::jkObject) {
        if (count % 2 != 0)
            throw std::logic_error("a JSON object ends after a key without a value");
        container.Set(open.Kind, CheckedSize(count / 2));
        if (count > 0) {
            auto* members = static_cast<TJsonMember*>(Allocate(count / 2 * sizeof(TJsonMember)));
            for (std::size_t i = 0; i < count / 2; ++i) {
                TJsonMember* member = new (members + i) TJsonMember;
                member->FName = FPending[open.First + 2 * i];
                member->FValue = FPending[open.First + 2 * i + 1];
            }
            container.FData = members;
        }
    } else {
        container.Set(open.Kind, CheckedSize(count));
        if (count > 0) {
            auto* elements = static_cast<TJsonValue*>(Allocate(count * sizeof(TJsonValue)));
            std::uninitialized_copy_n(FPending.data() + open.First, count, elements);
            container.FData = elements;
        }
    }
    // The children and the open entry must go before Put, so that it sees the parent as innermost
    // and counts the container as one value there.
    FPending.resize(open.First);
    FOpen.pop_back();
    FNextOffset = open.Offset;
    Put(container);
    return *this;
}

TJsonBuilder& TJsonBuilder::Key(std::string_view aName)
{
    if (FOpen.empty() || FOpen.back().Kind != TJsonKind::jkObject || (FPending.size() - FOpen.back().First) % 2 != 0)
        throw std::logic_error("a JSON key stands only in an object, before a value");
    FPending.push_back(Text(TJsonKind::jkString, aName));
    return *this;
}

TJsonBuilder& TJsonBuilder::String(std::string_view aText)
{
    Put(Text(TJsonKind::jkString, aText));
    return *this;
}

TJsonBuilder& TJsonBuilder::Number(std::string_view aLiteral)
{
    if (!IsJsonNumber(aLiteral))
        throw EArgumentError("\"" + std::string(aLiteral) + "\" is not a JSON number");
    Put(Text(TJsonKind::jkNumber, aLiteral));
    return *this;
}

TJsonBuilder& TJsonBuilder::Bool(bool aValue)
{
    TJsonValue value;
    value.Set(aValue ? TJsonKind::jkTrue : TJsonKind::jkFalse, 0);
    Put(value);
    return *this;
}

TJsonBuilder& TJsonBuilder::Null()
{
    Put(TJsonValue());
    return *this;
}

TJsonBuilder& TJsonBuilder::Copy(const TJsonValue& aValue)
{
    switch (aValue.Kind()) {
    case TJsonKind::jkObject:
        BeginObject();
        for (const TJsonMember& member : aValue.Members()) {
            Key(member.Name());
            Copy(member.Value());
        }
        return End();
    case TJsonKind::jkArray:
        BeginArray();
        for (const TJsonValue& element : aValue.Elements())
            Copy(element);
        return End();
    case TJsonKind::jkString:
        return String(aValue.Text());
    case TJsonKind::jkNumber:
        // The literal comes from an existing number value, so it skips the grammar check that
        // Number makes.
        Put(Text(TJsonKind::jkNumber, aValue.Text()));
        return *this;
    default:
        Put(aValue);
        return *this;
    }
}

TJsonDocument TJsonBuilder::Finish()
{
    if (!FOpen.empty() || !FHasRoot)
        throw std::logic_error("a JSON document is complete only when its root value is");
    TJsonDocument document = std::move(FDocument);
    FDocument = TJsonDocument();
    FHasRoot = false;
    // The block that FFree points into now belongs to the returned document, so the next value
    // must start a block of its own.
    FFree = nullptr;
    FFreeBytes = 0;
    FNextBlockBytes = FirstBlockBytes;
    return document;
}

}  // namespace Ledgerwick
