#include "json/KeptText.h"

#include "platform/Encoding.h"

namespace Ledgerwick {

void TKeptText::Begin(std::size_t aLimit)
{
    // Three bytes more than asked for leave a start longer than the limit once it is cut back to where a
    // character ends.
    FKeep = aLimit > FStart.max_size() - 4 ? FStart.max_size() : aLimit + 4;
    FStart.clear();
    FCut = false;
    FPendingSize = 0;
    FDigester.reset();
}

void TKeptText::AddBeyond(char aByte)
{
    if (!FCut) {
        FCut = true;
        FDigester.emplace();
        FDigester->Add(FStart);
    }
    if (FPendingSize == FPending.size()) {
        FDigester->Add({FPending.data(), FPendingSize});
        FPendingSize = 0;
    }
    FPending[FPendingSize++] = aByte;
}

void TKeptText::DropLast()
{
    if (!FCut && !FStart.empty())
        FStart.pop_back();
    else if (FCut && FPendingSize > 0)
        --FPendingSize;
}

TJsonText TKeptText::Finish()
{
    if (!FCut)
        return TJsonText(FStart);
    FDigester->Add({FPending.data(), FPendingSize});
    FPendingSize = 0;
    return TJsonText(std::string_view(FStart).substr(0, Utf8PieceLength(FStart)), FDigester->Digest());
}

}  // namespace Ledgerwick
