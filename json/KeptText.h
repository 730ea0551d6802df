#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/TextDigest.h"
#include "json/JsonEvents.h"

namespace Ledgerwick {

/// A key, string or number's literal that a reading hands on byte by byte, kept only as far as the events use it
/// (TJsonEvents::TextLimit) and beyond that taken into the digest of all of it, so that a long text costs the
/// reading next to nothing.
class TKeptText {
public:
    /// Starts a text of which aLimit bytes are used.
    void Begin(std::size_t aLimit);
    void Add(char aByte)
    {
        if (FStart.size() < FKeep)
            FStart.push_back(aByte);
        else if (FCut && FPendingSize < FPending.size())
            FPending[FPendingSize++] = aByte;
        else
            AddBeyond(aByte);
    }
    /// Takes back the byte added last.
    void DropLast();
    /// The text as the events are handed it (TJsonText), valid until the next Begin.
    TJsonText Finish();

private:
    void AddBeyond(char aByte);

    std::string FStart;
    std::size_t FKeep = 0;
    bool FCut = false;
    // The bytes beyond the start that the digest has not taken yet; the last of them may still be taken back.
    std::array<char, 4096> FPending{};
    std::size_t FPendingSize = 0;
    std::optional<TTextDigester> FDigester;
};

}  // namespace Ledgerwick
