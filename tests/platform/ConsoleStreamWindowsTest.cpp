/*
 * Checks that UTF-8 text reaches a Windows console in whole sequences, however the writes are cut.
 * CompleteUtf8Length tells how many bytes can go out now, and TConsoleStream is tested through a
 * real screen buffer that is read back afterwards. A pipe stands in for an output that is no
 * console.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/win32/ConsoleStream.h"
#include "tests/fixtures/win32/ConsoleOfItsOwnWin32.h"

namespace Ledgerwick {
namespace {

TEST(CompleteUtf8Length, HoldsBackOnlyTheStartOfASequenceWhoseRestIsMissing)
{
    // 0xC3 announces two bytes, 0xE6 three and 0xF0 four. In "a\xC3" only the 'a' is complete, so
    // the answer is 1.
    const struct {
        std::string_view Text;
        std::size_t Complete;
    } cases[] = {
        {"", 0},
        {"a", 1},
        {"a\xC3", 1},
        {"\xC3\x87", 2},
        {"\xE6\x97", 0},
        {"a\xE6\x97\xA5", 4},
        {"\xF0\x9F\x98", 0},
        {"\xF0\x9F\x98\x80", 4},
        // No UTF-8, which waits for nothing: a stray continuation, a byte that starts no sequence, and more
        // continuations than any sequence has.
        {"a\x87", 2},
        {"a\xFF", 2},
        {"a\x80\x80\x80\x80", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompleteUtf8Length(c.Text), c.Complete) << testing::PrintToString(std::string(c.Text));
}

TEST(ConsoleStream, SequencesCutByFlushesAndByTheBufferReachTheConsoleWhole)
{
    Testing::TConsoleOfItsOwn console;
    ASSERT_NE(console.Output(), INVALID_HANDLE_VALUE)
        << "no console with a screen buffer (under Wine the test needs a display)";
    std::string expected = "<";
    {
        TConsoleStream stream(console.Output());
        stream << "<";
        // The letter is the two bytes C3 87, and the flush after the first one must not send it
        // alone.
        for (const char byte : std::string_view("Ç"))
            stream << byte << std::flush;
        expected += "Ç";
        // Three bytes each: the buffer ends inside one of them again and again.
        std::string longLine;
        // These 3000 characters make 9000 bytes.
        for (int i = 0; i < 3000; ++i)
            longLine += "日";
        stream << longLine << ">\n" << std::flush;
        expected += longLine + ">";
        EXPECT_TRUE(stream.good());
    }
    const std::string shown = console.Text();
    EXPECT_NE(shown.find(expected), std::string::npos) << shown;
}

TEST(ConsoleStream, AWriteThatReachesNoConsoleFailsTheStream)
{
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    // WriteFile would succeed on a pipe, so the expected failure shows that the stream writes by
    // console calls.
    ASSERT_NE(::CreatePipe(&read, &write, nullptr, 0), 0);
    {
        TConsoleStream stream(write);
        stream << "text" << std::flush;
        EXPECT_TRUE(stream.bad());
    }
    ::CloseHandle(read);
    ::CloseHandle(write);
}

}  // namespace
}  // namespace Ledgerwick
