#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "tests/fixtures/RecordedJsonEvents.h"
#include "tests/fixtures/TextEncodings.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

using Testing::RecordReadJson;
using Testing::RecordReadJsonBytes;

constexpr std::size_t Whole = std::numeric_limits<std::size_t>::max();

std::string Repeated(const std::string& aText, std::size_t aCount)
{
    std::string out;
    for (std::size_t i = 0; i < aCount; ++i)
        out += aText;
    return out;
}

struct TDocument {
    std::string Name;
    std::string Text;
    bool Read;
};

// Texts of every kind of value and of the faults a reader must refuse, most with a "…", so that in Windows-1252
// they are no UTF-8 and are decoded as they are read.
std::vector<TDocument> Documents()
{
    const std::string ellipsis = "\xE2\x80\xA6";
    std::vector<TDocument> documents = {
        {"values of every kind",
         "{\"K" + ellipsis +
             "ln\": [\"\xE2\x82\xAC"
             "uro\", \"\xC3\xA9\", 1e400, -0.5E+3, 0, -0, true, false, null], "
             "\"\": {}, \"a\": []}",
         true},
        {"escapes",
         "[\"\\u00e9\\ud83d\\ude00 " + ellipsis + "\", \"\\\"q\\\\\", \"\\u0000" + ellipsis +
             "\", \"\\/\\b\\f\\n\\r\\t\"]",
         true},
        {"a root string", "\"" + ellipsis + "\"", true},
        {"a root number after blanks", " \t\r\n12 ", true},
        {"a lone low surrogate", "[\"" + ellipsis + "\\udc00\"]", false},
        {"a lone high surrogate", "[\"" + ellipsis + "\\ud800\"]", false},
        {"a control character in a string", "[\"a\tb" + ellipsis + "\"]", false},
        {"an unknown escape", "[\"\\x" + ellipsis + "\"]", false},
        {"a string without its end", "[\"" + ellipsis, false},
        {"two values", "[\"" + ellipsis + "\"] x", false},
        {"a zero after the value", "[\"" + ellipsis + "\"]" + std::string(1, '\0'), false},
        {"a zero inside a string", "[\"" + ellipsis + std::string(1, '\0') + "\"]", false},
        {"nothing", "", false},
        {"blanks only", "  ", false},
        {"too deep", std::string(513, '[') + "\"" + ellipsis + "\"" + std::string(513, ']'), false},
        {"deep enough", std::string(512, '[') + "\"" + ellipsis + "\"" + std::string(512, ']'), true},
        {"long texts",
         "{\"" + Repeated(ellipsis, 50) + "\": \"" + Repeated("\xC3\xA9", 30) + "\", \"n\": " + std::string(40, '1') +
             "e999, \"m\": -" + std::string(30, '2') + ".5}",
         true},
        {"a number too large beside a text that becomes no number once numbers are hidden",
         "[1e400, 1-9, \"" + ellipsis + "\"]", false},
    };
    documents.push_back({"a number right after another that turns out to be none",
                         "[\"" + ellipsis + "\", " + std::string(30, '1') + ", 1-" + std::string(5000, '2') + ".x]",
                         false});
    for (const char* fault : {"--9", "4e--4", "01", "1.", "-", "1e", "1e+", ".5", "+1", "1.5.3", "0x1"})
        documents.push_back({std::string("no number: ") + fault, "[\"" + ellipsis + "\", " + fault + "]", false});
    // Longer than a piece of the decoder: numbers, escapes and letters of several bytes meet its ends.
    for (std::size_t pad = 0; pad < 4; ++pad) {
        const std::string padding(pad, ' ');
        documents.push_back({"many numbers, padded by " + std::to_string(pad),
                             "[" + padding + Repeated("-12345.6789e-12, 1e400, ", 5000) + "0]", true});
        documents.push_back(
            {"many escapes, padded by " + std::to_string(pad),
             "[\"" + padding + Repeated("\\u00e9\\ud83d\\ude00" + ellipsis + "\xC3\xA9\\\"", 8000) + "\"]", true});
    }
    return documents;
}

TEST(JsonBytesReader, EveryEncodingReadsAsItsTextDecodedWhole)
{
    for (const TDocument& document : Documents()) {
        SCOPED_TRACE(document.Name);
        EXPECT_EQ(RecordReadJson(document.Text, Whole) != "refused", document.Read);
        for (const Testing::TEncodedText& encoded : Testing::Encodings(document.Text)) {
            SCOPED_TRACE(encoded.Name);
            const std::string decoded = DecodeText(encoded.Bytes);
            for (const std::size_t limit : {std::size_t{0}, std::size_t{5}, std::size_t{40}, Whole})
                EXPECT_EQ(RecordReadJsonBytes(encoded.Bytes, limit), RecordReadJson(decoded, limit))
                    << "texts cut after " << limit;
        }
    }
}

TEST(JsonBytesReader, BytesCutShortReadAsTheirTextDecodedWhole)
{
    const std::string text = "[\"K\xC3\xB6ln \xE2\x80\xA6\"]";
    const std::vector<std::string> cuts = {
        "\xFF\xFE" + Testing::Utf16Units(text, false) + "\x3D",
        "\xFE\xFF" + Testing::Utf16Units(text, true) + "\xD8",
        "\xFF\xFE" + Testing::Utf16Units(text, false) + std::string("\x3D\xD8", 2),
        "\xFF\xFE" + Testing::Utf16Units(text, false).substr(0, 9),
        "\xEF\xBB\xBF" + text + "\xE2\x82",
        "\xEF\xBB\xBF" + text.substr(0, 11),
        text + "\xE2\x82",
        "\xFF\xFE",
        "\xEF\xBB\xBF",
    };
    for (const std::string& bytes : cuts)
        EXPECT_EQ(RecordReadJsonBytes(bytes, 3), RecordReadJson(DecodeText(bytes), 3)) << bytes.size();
}

TEST(JsonBytesReader, ARunThatBeginsNoNumberEndsTheReadingAtOnce)
{
    const std::string text = "[1e400, " + std::string(1'000'000, '1') + ".x, \"\xE2\x80\xA6\"]";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RecordReadJsonBytes("\xFF\xFE" + Testing::Utf16Units(text, false), Whole), "refused");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
}  // namespace Ledgerwick
