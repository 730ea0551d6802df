/*
 * Pins how TPattern answers Matches in its two dialects, the default one and
 * TPatternDialect::pdSchema, and what happens to a pattern that cannot be compiled. The first two
 * tests run tables in which a row holds a pattern, a subject and the expected answer, and each row
 * builds a pattern of its own. The dialects part mainly at line ends and white space: the default
 * `$` accepts one final newline, while the schema dialect takes `$` as the very end of the text.
 */
#include <gtest/gtest.h>

#include "validation/Pattern.h"

namespace Ledgerwick {
namespace {

TEST(Pattern, SearchRules)
{
    // In the default dialect `$` may stand before one closing newline, and CR LF counts as a
    // single one. So uuid + "\r\n" matches, while uuid + "\n\n" leaves a newline too many and
    // fails.
    const std::string serial = "^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$";
    const std::string uuid = "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79";
    struct {
        const char* Name;
        std::string Pattern;
        // A std::string and not a char pointer, because the subject "a\0b" needs its length of 3
        // to keep what follows the zero byte.
        std::string Text;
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
        // Asked twice of one object, so that state left behind by the first search would show as a
        // different second answer.
        EXPECT_EQ(pattern.Matches(c.Text), c.Matches);
        EXPECT_EQ(pattern.Matches(c.Text), c.Matches);
    }
}

TEST(Pattern, SchemaPatternsReadAsEcmaScript)
{
    // The anchors force the dot to take the whole text, so one refused character decides the row.
    const std::string any = "^(.*)$";
    const std::string patent = "^[A-Za-z0-9][A-Za-z0-9\\-/.()\\s]{0,28}[A-Za-z0-9]$";
    struct {
        const char* Name;
        std::string Pattern;
        // Literals are split after a hex escape when the next character is itself a hex digit,
        // such as the b after \x0B; unsplit, it would be read as part of the escape.
        std::string Text;
        bool Matches;
    } const cases[] = {
        {"dot takes a tab", any, "a\tb", true},
        {"dot takes VT", any,
         "a\x0B"
         "b",
         true},
        {"dot takes FF", any, "a\fb", true},
        {"dot takes NEL", any,
         "a\xC2\x85"
         "b",
         true},
        {"dot refuses LF", any, "a\nb", false},
        {"dot refuses CR", any, "a\rb", false},
        {"dot refuses a line separator", any,
         "a\xE2\x80\xA8"
         "b",
         false},
        {"dot refuses a paragraph separator", any,
         "a\xE2\x80\xA9"
         "b",
         false},
        {"no final LF", any, "a\n", false},
        {"dot in a class is a dot", "^[.]$", "x", false},
        {"escaped dot is a dot", "^a\\.b$", "axb", false},
        {"class white space takes a no-break space", patent,
         "US\xC2\xA0"
         "2024",
         true},
        {"class white space takes a byte order mark", patent,
         "US\xEF\xBB\xBF"
         "2024",
         true},
        {"class white space refuses NEL", patent,
         "US\xC2\x85"
         "2024",
         false},
        {"white space outside a class", "^a\\sb$",
         "a\xE3\x80\x80"
         "b",
         true},
        {"not white space", "^a\\Sb$",
         "a\xEF\xBB\xBF"
         "b",
         false},
        {"digits are ASCII", "^\\d$", "\xD9\xA0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPattern pattern(c.Pattern, TPatternDialect::pdSchema);
        EXPECT_EQ(pattern.Matches(c.Text), c.Matches);
        EXPECT_EQ(pattern.Text(), c.Pattern);
    }
}

TEST(Pattern, APatternThatDoesNotCompileFailsAtEveryTest)
{
    // Construction must succeed even here, and Text() must still give the pattern back; the error
    // comes only from Matches.
    TPattern pattern("^([a-f");
    EXPECT_EQ(pattern.Text(), "^([a-f");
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
