#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/TextDecoder.h"
#include "json/JsonEvents.h"
#include "json/KeptText.h"

namespace Ledgerwick {

/// A text decoded piece by piece (TTextDecoder) as RapidJSON's reader reads a stream in place, so that the reader
/// copies no string: what it writes back of a key or string, this stream keeps as far as the events use it
/// (TKeptText). Every number outside strings is shown to the reader as 0 followed by blanks, as many characters as
/// its literal, so that none is too large for it, and its literal is kept here; where no number of the grammar
/// begins at a minus or digit outside strings, the text is no JSON and the stream ends it, refused.
class TDecodedTextStream {
public:
    using Ch = char;

    TDecodedTextStream(TTextDecoder& aDecoder, const TJsonEvents& aEvents);

    Ch Peek()
    {
        if (FHidden == 0 && FPos < FPiece.size() && IsPlain(FPiece[FPos]))
            return FPiece[FPos];
        return FHidden > 0 ? Hidden() : Look();
    }
    Ch Take()
    {
        if (FHidden == 0 && FPos < FPiece.size() && IsPlain(FPiece[FPos])) {
            const Ch c = FPiece[FPos++];
            ++FTaken;
            if (FPlace != TPlace::pOutside || c == '"')
                Step(c);
            return c;
        }
        return TakeSlowly();
    }
    std::size_t Tell() const { return FTaken; }

    Ch* PutBegin();
    void Put(Ch aByte)
    {
        FString.Add(aByte);
        ++FPut;
        const auto byte = static_cast<unsigned char>(aByte);
        // Escapes are the only way to a byte that is no UTF-8 here, and the only one they give is a lone low
        // surrogate (such as \udc00): 0xED followed by 0xB0 or above.
        if (FPrevious == 0xED && byte >= 0xA0)
            FStringIsUtf8 = false;
        FPrevious = byte;
    }
    void Flush() {}
    std::size_t PutEnd(Ch*);

    /// False when the escapes of the string read last made no UTF-8 of it.
    bool StringIsUtf8() const { return FStringIsUtf8; }
    const TJsonText& String() const { return FStringText; }
    /// The literal of the number that the reader read at aStart with aLength characters, when that is the 0 the
    /// stream showed for a number there; nothing when the reader read something else.
    std::optional<TJsonText> NumberAt(std::size_t aStart, std::size_t aLength) const;
    /// True when the reader took every character of the text and the stream refused nothing.
    bool AtEnd();

private:
    enum class TPlace : std::uint8_t { pOutside, pString, pEscape };

    // A character that is read as it stands: anything but a number's start outside strings.
    bool IsPlain(Ch aChar) const
    {
        return FPlace != TPlace::pOutside || (aChar != '-' && (aChar < '0' || aChar > '9'));
    }
    void Step(Ch aChar)
    {
        switch (FPlace) {
        case TPlace::pOutside:
            if (aChar == '"')
                FPlace = TPlace::pString;
            break;
        case TPlace::pString:
            if (aChar == '\\')
                FPlace = TPlace::pEscape;
            else if (aChar == '"')
                FPlace = TPlace::pOutside;
            break;
        case TPlace::pEscape:
            FPlace = TPlace::pString;
            break;
        }
    }
    Ch TakeSlowly();
    Ch Hidden() const { return FShown == 0 ? '0' : ' '; }
    // The character at the reader's place as the reader is shown it: a number there is hidden first.
    Ch Look();
    // The character of the text at FPos, 0 at its end.
    Ch Current();
    void HideNumber();

    TTextDecoder& FDecoder;
    const TJsonEvents& FEvents;
    std::string_view FPiece;
    std::size_t FPos = 0;
    bool FEnded = false;
    bool FRefused = false;
    std::size_t FTaken = 0;
    TPlace FPlace = TPlace::pOutside;
    // The number being shown: how many characters it has, how many the reader took, where it began.
    std::size_t FHidden = 0;
    std::size_t FShown = 0;
    std::optional<std::size_t> FNumberStart;
    TKeptText FNumber;
    TJsonText FNumberText{std::string_view()};
    TKeptText FString;
    TJsonText FStringText{std::string_view()};
    std::size_t FPut = 0;
    unsigned char FPrevious = 0;
    bool FStringIsUtf8 = true;
};

}  // namespace Ledgerwick
