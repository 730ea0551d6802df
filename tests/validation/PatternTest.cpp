/*
 * Pins down what TPattern counts as a match, through a table of pattern and text pairs and one
 * pattern that cannot compile. The constructor accepts a bad pattern and still gives its Text
 * back; the error comes only from Matches, as EPatternError.
 */
#include <gtest/gtest.h>

#include "validation/Pattern.h"

namespace Ledgerwick {
namespace {

TEST(Pattern, SearchRules)
{
    // The closing $ lets one final newline through, with CR LF counting as one, but not two.
    const std::string serial = "^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$";
    const std::string uuid = "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79";
    struct {
        const char* Name;
        std::string Pattern;
        std::string Text;
        // An empty match is passed over, not taken as failure: "x*" on "abxx" matches nothing at a
        // and b, then finds "xx".
        bool Matches;
    } const cases[] = {
        {"serial", serial, uuid, true},
        {"serial in capitals", serial, "urn:uuid:3E671687-395B-41F5-A30F-A58921A69B79", false},
        {"final LF", serial, uuid + "\n", true},
        {"final CR", serial, uuid + "\r", true},
        {"final CR LF", serial, uuid + "\r\n", true},
        {"final next line", serial, uuid + "\xC2\x85", true},
        {"final paragraph separator", serial, uuid + "\xE2\x80\xA9", true},
        {"two final LFs", serial, uuid + "\n\n", false},
        {"LF before", serial, "\n" + uuid, false},
        {"found anywhere", "b", "abc", true},
        {"line start after any newline", "(?m)^b",
         "a\xE2\x80\xA8"
         "b",
         true},
        {"empty match does not count", "x*", "abc", false},
        {"search goes on past empty matches", "x*", "abxx", true},
        {"empty pattern never counts", "", "abc", false},
        {"UTF mode counts code points", "^.$", "\xC3\xA9", true},
        {"invalid UTF-8 matches nothing", "a", "a\xFF", false},
        {"zero bytes are text", "^a\\x00b$", std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPattern pattern(c.Pattern);
        EXPECT_EQ(pattern.Matches(c.Text), c.Matches);
        // The same object is asked twice, so state left over from the first search would show.
        EXPECT_EQ(pattern.Matches(c.Text), c.Matches);
    }
}

TEST(Pattern, APatternThatDoesNotCompileFailsAtEveryTest)
{
    TPattern pattern("^([a-f");
    EXPECT_EQ(pattern.Text(), "^([a-f");
    // The second round proves that a failed compile is not remembered as a plain "no match".
    for (int i = 0; i < 2; ++i) {
        try {
            pattern.Matches("a");
            ADD_FAILURE() << "no failure";
        } catch (const EPatternError& e) {
            EXPECT_EQ(std::string(e.ClassName()), "EPatternError");
            EXPECT_NE(e.Message().find("\"^([a-f\" does not compile"), std::string::npos) << e.Message();
        }
    }
}

}  // namespace
}  // namespace Ledgerwick
