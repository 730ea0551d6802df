#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ledgerwick {

/// Every bom-ref of a document with how it is used, looked up by its text (exact comparison). The texts are
/// copied next to each other and found through one flat array of indexes, so that the lookups of a large
/// document stay inside a few megabytes instead of reaching into the document at every step.
class TBomRefTable {
public:
    struct TUse {
        /// The number of objects that carry the bom-ref.
        std::int32_t Count = 0;
        /// Whether a dependency entry has named it as its ref yet.
        bool IsDependencyRef = false;
    };

    /// The use of the bom-ref, added with a count of 0 when the table does not hold it yet.
    TUse& Insert(std::string_view aRef);
    /// The use of the bom-ref, or nullptr when no object carries it.
    TUse* Find(std::string_view aRef);

private:
    struct TEntry {
        std::size_t Hash;
        std::size_t Offset;
        std::size_t Length;
        TUse Use;
    };

    // The slot of the bom-ref: the one holding its entry, or the empty one where it would go.
    std::size_t SlotOf(std::string_view aRef, std::size_t aHash) const;
    void Grow();

    std::vector<TEntry> FEntries;
    std::string FTexts;
    // Open addressing with linear probing over a power-of-two number of slots, at most half of them used; a
    // slot holds an entry's index plus one, or 0.
    std::vector<std::uint32_t> FSlots;
};

}  // namespace Ledgerwick
