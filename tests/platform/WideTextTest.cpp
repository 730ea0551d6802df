/*
 * Checks the conversion between UTF-8 and UTF-16, the extended form of paths and the text for
 * system error codes.
 */
#include <gtest/gtest.h>

#include "platform/win32/WideText.h"

namespace Ledgerwick {
namespace {

TEST(WideText, Utf8AndUtf16RoundTrip)
{
    const std::string text = "K\xC3\xB6ln \xE2\x80\x93 \xF0\x9F\x93\xA6";
    EXPECT_EQ(Utf8ToWide(text), L"K\u00F6ln \u2013 \U0001F4E6");
    EXPECT_EQ(WideToUtf8(Utf8ToWide(text)), text);
    EXPECT_EQ(Utf8ToWide(""), L"");
}

TEST(LongPath, AbsolutePathsGetTheExtendedPrefix)
{
    struct Case {
        const char* Path;
        const wchar_t* Expected;
    };
    // Slashes are turned and dot parts resolved, so 37.0/../38.0/./x becomes 38.0\x. A path that
    // already has the prefix stays untouched, its final dots included.
    const Case cases[] = {
        {"C:\\Studio\\37.0", L"\\\\?\\C:\\Studio\\37.0"},
        {"C:/Studio/37.0/../38.0/./x", L"\\\\?\\C:\\Studio\\38.0\\x"},
        {"\\\\server\\share\\Studio", L"\\\\?\\UNC\\server\\share\\Studio"},
        {"\\\\?\\C:\\kept as it is\\..", L"\\\\?\\C:\\kept as it is\\.."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongPath(c.Path), c.Expected) << c.Path;
    const std::wstring relative = LongPath("relative\\name");
    // The middle depends on the current folder, so only both ends are checked; \relative\name has
    // 14 characters.
    EXPECT_EQ(relative.rfind(L"\\\\?\\", 0), 0u);
    EXPECT_EQ(relative.substr(relative.size() - 14), L"\\relative\\name");
}

TEST(SystemErrorText, IsTheSystemsTextWithoutTheLineBreak)
{
    const std::string text = SystemErrorText(2);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(SystemErrorText(0xE0001234u).find("system error"), 0u);
}

}  // namespace
}  // namespace Ledgerwick
