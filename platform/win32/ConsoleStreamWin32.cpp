/*
 * Collects narrow text in a fixed buffer and writes it to a console as UTF-16. When the buffer
 * fills or the stream is flushed, Drain converts the complete sequences, passes them to WriteAll
 * and moves an unfinished tail to the front. The destructor drains everything, even a tail that
 * never got its rest.
 */
#include "platform/win32/ConsoleStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win32/WideText.h"

namespace Ledgerwick {

namespace {

// Consoles before Windows 8 refuse a single write much beyond 64 KB; a piece never ends between the two halves
// of a surrogate pair.
constexpr std::size_t MaxWrite = 8192;

std::size_t SequenceLength(unsigned char aLead)
{
    if (aLead >= 0xF0 && aLead <= 0xF7)
        return 4;
    if (aLead >= 0xE0)
        return aLead <= 0xEF ? 3 : 1;
    if (aLead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

std::size_t CompleteUtf8Length(std::string_view aText)
{
    // The last sequence starts at most three bytes before the end, at the first byte that is no continuation.
    for (std::size_t back = 1; back <= 4 && back <= aText.size(); ++back) {
        const auto byte = static_cast<unsigned char>(aText[aText.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        // A text ending in E2 82 reaches E2 at back 2; its sequence needs 3 bytes, so both are
        // held back.
        return SequenceLength(byte) > back ? aText.size() - back : aText.size();
    }
    return aText.size();
}

TConsoleBuffer::TConsoleBuffer(HANDLE aConsole) : FConsole(aConsole)
{
    setp(FBytes.data(), FBytes.data() + FBytes.size());
}

TConsoleBuffer::~TConsoleBuffer()
{
    Drain(true);
}

TConsoleBuffer::int_type TConsoleBuffer::overflow(int_type aChar)
{
    // Without aAll at most three bytes stay behind, so there is room for aChar below.
    if (!Drain(false))
        return traits_type::eof();
    if (traits_type::eq_int_type(aChar, traits_type::eof()))
        return traits_type::not_eof(aChar);
    *pptr() = traits_type::to_char_type(aChar);
    pbump(1);
    return aChar;
}

int TConsoleBuffer::sync()
{
    return Drain(false) ? 0 : -1;
}

bool TConsoleBuffer::Drain(bool aAll)
{
    const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t complete = aAll ? held.size() : CompleteUtf8Length(held);
    const bool written = WriteAll(Utf8ToWide(held.substr(0, complete)));
    const std::size_t rest = held.size() - complete;
    // The tail may overlap its new place, hence memmove. This also happens after a failed write,
    // whose text is dropped and not tried again.
    std::memmove(FBytes.data(), held.data() + complete, rest);
    setp(FBytes.data(), FBytes.data() + FBytes.size());
    pbump(static_cast<int>(rest));
    return written;
}

bool TConsoleBuffer::WriteAll(std::wstring_view aText) const
{
    while (!aText.empty()) {
        std::size_t piece = std::min(aText.size(), MaxWrite);
        // With a high surrogate as its last unit, a piece of 8192 shrinks to 8191 and the pair
        // goes out together next time.
        if (piece < aText.size() && IS_HIGH_SURROGATE(aText[piece - 1]))
            --piece;
        DWORD written = 0;
        if (::WriteConsoleW(FConsole, aText.data(), static_cast<DWORD>(piece), &written, nullptr) == 0 || written == 0)
            return false;
        aText.remove_prefix(std::min<std::size_t>(written, aText.size()));
    }
    return true;
}

TConsoleStream::TConsoleStream(HANDLE aConsole) : std::ostream(nullptr), FBuffer(aConsole)
{
    // The base class is constructed before FBuffer, so the buffer is attached only here; rdbuf
    // also clears the badbit that the null buffer set.
    rdbuf(&FBuffer);
}

}  // namespace Ledgerwick
