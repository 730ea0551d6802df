/*
 * Finds the use record of a bom-ref by hashing its text into a slot array that points at entries,
 * whose texts lie joined in one string. Insert makes room before it probes, which keeps an empty
 * slot for SlotOf to stop at, while Find only probes.
 */
#include "validation/BomRefTable.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace Ledgerwick {

namespace {

// Must be a power of two, since size - 1 serves as the bit mask; doubling keeps it one.
constexpr std::size_t FirstSlots = 64;

}  // namespace

std::size_t TBomRefTable::SlotOf(std::string_view aRef, std::size_t aHash) const
{
    const std::size_t mask = FSlots.size() - 1;
    // With 64 slots the mask is 63: hash 130 starts at slot 2, and slot 63 is followed by slot 0.
    for (std::size_t slot = aHash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t index = FSlots[slot];
        if (index == 0)
            return slot;
        const TEntry& entry = FEntries[index - 1];
        if (entry.Hash == aHash && std::string_view(FTexts).substr(entry.Offset, entry.Length) == aRef)
            return slot;
    }
}

void TBomRefTable::Grow()
{
    // Entries are distinct already, so placing them again needs no text comparison, just the first
    // free slot.
    std::vector<std::uint32_t> slots(FSlots.empty() ? FirstSlots : FSlots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        std::size_t slot = FEntries[i].Hash & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
    FSlots = std::move(slots);
}

// The reference points into FEntries, so a later Insert that adds an entry can leave it dangling.
TBomRefTable::TUse& TBomRefTable::Insert(std::string_view aRef)
{
    // With 64 slots, the 33rd entry makes 66 > 64 and doubles them first; an empty table gets its
    // first slots here too.
    if ((FEntries.size() + 1) * 2 > FSlots.size()) {
        if (FEntries.size() >= std::numeric_limits<std::uint32_t>::max() / 2)
            throw std::length_error("a document holds too many bom-refs");
        Grow();
    }
    const std::size_t hash = std::hash<std::string_view>()(aRef);
    const std::size_t slot = SlotOf(aRef, hash);
    if (FSlots[slot] != 0)
        return FEntries[FSlots[slot] - 1].Use;
    FEntries.push_back({hash, FTexts.size(), aRef.size(), {}});
    FTexts.append(aRef);
    FSlots[slot] = static_cast<std::uint32_t>(FEntries.size());
    return FEntries.back().Use;
}

TBomRefTable::TUse* TBomRefTable::Find(std::string_view aRef)
{
    // With no slots the mask would wrap around and the probe would read outside the array.
    if (FSlots.empty())
        return nullptr;
    const std::size_t slot = SlotOf(aRef, std::hash<std::string_view>()(aRef));
    return FSlots[slot] != 0 ? &FEntries[FSlots[slot] - 1].Use : nullptr;
}

}  // namespace Ledgerwick
