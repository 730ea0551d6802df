#include "json/DecodedTextStream.h"

namespace Ledgerwick {

namespace {

bool IsDigit(char aChar)
{
    return aChar >= '0' && aChar <= '9';
}

}  // namespace

TDecodedTextStream::TDecodedTextStream(TTextDecoder& aDecoder, const TJsonEvents& aEvents)
    : FDecoder(aDecoder), FEvents(aEvents)
{
}

TDecodedTextStream::Ch TDecodedTextStream::Current()
{
    while (FPos == FPiece.size()) {
        if (FEnded)
            return '\0';
        FPiece = FDecoder.Next();
        FPos = 0;
        FEnded = FPiece.empty();
    }
    return FPiece[FPos];
}

TDecodedTextStream::Ch TDecodedTextStream::Look()
{
    if (FRefused)
        return '\0';
    const Ch c = Current();
    if (FPlace != TPlace::pOutside || (c != '-' && !IsDigit(c)))
        return c;
    HideNumber();
    return FRefused ? '\0' : Hidden();
}

void TDecodedTextStream::HideNumber()
{
    // The JSON grammar of a number: an optional minus, an integer without leading zeros, an optional fraction,
    // an optional exponent.
    // The literal kept before is given up: a reader that has not yet taken it is reading no JSON.
    FNumberStart.reset();
    std::size_t length = 0;
    FNumber.Begin(FEvents.TextLimit());
    const auto take = [&] {
        FNumber.Add(FPiece[FPos]);
        ++FPos;
        ++length;
    };
    const auto digits = [&] {
        if (!IsDigit(Current()))
            return false;
        while (IsDigit(Current()))
            take();
        return true;
    };
    if (Current() == '-')
        take();
    bool number = false;
    if (Current() == '0') {
        take();
        number = true;
    } else {
        number = digits();
    }
    if (number && Current() == '.') {
        take();
        number = digits();
    }
    if (number && (Current() == 'e' || Current() == 'E')) {
        take();
        if (Current() == '+' || Current() == '-')
            take();
        number = digits();
    }
    if (!number) {
        // Nothing more is shown, not even to the quick path of Peek and Take.
        FRefused = true;
        FPiece = {};
        FPos = 0;
        return;
    }
    FNumberText = FNumber.Finish();
    FNumberStart = FTaken;
    FHidden = length;
    FShown = 0;
}

TDecodedTextStream::Ch TDecodedTextStream::TakeSlowly()
{
    if (FHidden == 0) {
        const Ch c = Look();
        if (FHidden == 0) {
            if (c == '\0' && (FRefused || FEnded))
                return c;
            ++FPos;
            ++FTaken;
            Step(c);
            return c;
        }
    }
    const Ch c = Hidden();
    if (++FShown == FHidden)
        FHidden = FShown = 0;
    ++FTaken;
    return c;
}

TDecodedTextStream::Ch* TDecodedTextStream::PutBegin()
{
    // The reader also marks where a number ended, which it then never writes to.
    if (FPlace == TPlace::pString) {
        FString.Begin(FEvents.TextLimit());
        FPut = 0;
        FPrevious = 0;
        FStringIsUtf8 = true;
    }
    return nullptr;
}

std::size_t TDecodedTextStream::PutEnd(Ch*)
{
    // The reader ends what it writes with a zero of its own.
    FString.DropLast();
    FStringText = FString.Finish();
    return FPut;
}

std::optional<TJsonText> TDecodedTextStream::NumberAt(std::size_t aStart, std::size_t aLength) const
{
    if (aLength != 1 || FNumberStart != aStart)
        return std::nullopt;
    return FNumberText;
}

bool TDecodedTextStream::AtEnd()
{
    return !FRefused && FHidden == 0 && Current() == '\0' && FEnded;
}

}  // namespace Ledgerwick
