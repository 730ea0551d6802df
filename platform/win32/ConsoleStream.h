#pragma once

#include <windows.h>

#include <array>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace Ledgerwick {

/// A stream buffer that writes the program's UTF-8 text to a console as UTF-16 (WriteConsoleW), so that the
/// console shows it whatever its code page and whatever the C run-time's locale. A sequence that a write or a
/// flush cuts short waits for its rest; bytes that are no UTF-8 are shown as U+FFFD. A failed write makes
/// overflow and sync fail, which sets the stream's badbit.
class TConsoleBuffer : public std::streambuf {
public:
    explicit TConsoleBuffer(HANDLE aConsole);
    ~TConsoleBuffer() override;
    TConsoleBuffer(const TConsoleBuffer&) = delete;
    TConsoleBuffer& operator=(const TConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type aChar) override;
    int sync() override;

private:
    bool Drain(bool aAll);
    bool WriteAll(std::wstring_view aText) const;

    HANDLE FConsole;
    std::array<char, 4096> FBytes{};
};

/// An output stream over a TConsoleBuffer.
class TConsoleStream : public std::ostream {
public:
    explicit TConsoleStream(HANDLE aConsole);

private:
    TConsoleBuffer FBuffer;
};

/// The length of the part of aText that ends with a complete UTF-8 sequence: all of it, unless its last bytes
/// are the start of a sequence whose rest has not come yet.
std::size_t CompleteUtf8Length(std::string_view aText);

}  // namespace Ledgerwick
