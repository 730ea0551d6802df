/*
 * Checks MatchesFormat against one table of texts, most of them chosen to lie just inside or just
 * outside a rule: dates and times, mail addresses, IRI references and URIs. Rows are independent
 * of each other and the function is called once for each, so a new edge case needs no more than a
 * new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validation/SchemaFormats.h"

namespace Ledgerwick::Testing {
namespace {

// One row of the table: the text is given to the format whole, so surrounding characters such as a
// final line feed count against it.
struct TFormatCase {
    TSchemaFormat Format;
    std::string Text;
    bool Matches;
};

// Second 60 is accepted only where the time is 23:59 in UTC, so the offset is taken off first:
// 15:59:60-08:00 and 01:29:60+01:30 both come to 23:59 and pass, while 23:59:60+01:00 comes to
// 22:59 and fails. Days follow the calendar: 2000 is a leap year and 1900 is not, as a century
// must divide by 400.
TEST(SchemaFormats, EachFormatAsItsRfcDefinesIt)
{
    // The same bytes can pass one format and fail another: an IRI reference may be relative, empty
    // or hold non-ASCII letters, whereas a URI needs a scheme and plain ASCII. "1a:b" fails both
    // ways of reading it, since a scheme cannot begin with a digit and the first segment of a
    // relative path cannot hold a colon. Brackets are allowed only around an IP literal in the
    // host, which limits [1:2:3:4:5:6:7:8:9] to eight groups and 256 to an octet. sfNone takes
    // whatever it is given.
    const std::vector<TFormatCase> cases = {
        {TSchemaFormat::sfDateTime, "2024-02-29T23:59:59Z", true},
        {TSchemaFormat::sfDateTime, "2024-02-29t23:59:59.123456+05:30", true},
        {TSchemaFormat::sfDateTime, "1998-12-31T23:59:60Z", true},
        {TSchemaFormat::sfDateTime, "1998-12-31T15:59:60.123-08:00", true},
        {TSchemaFormat::sfDateTime, "1999-01-01T01:29:60+01:30", true},
        {TSchemaFormat::sfDateTime, "1998-12-31T22:59:60Z", false},
        {TSchemaFormat::sfDateTime, "1998-12-31T23:58:60Z", false},
        {TSchemaFormat::sfDateTime, "1998-12-31T23:59:60+01:00", false},
        {TSchemaFormat::sfDateTime, "1998-12-31T23:59:61Z", false},
        {TSchemaFormat::sfDateTime, "2023-02-29T00:00:00Z", false},
        {TSchemaFormat::sfDateTime, "2024-04-31T00:00:00Z", false},
        {TSchemaFormat::sfDateTime, "2024-01-01T24:00:00Z", false},
        {TSchemaFormat::sfDateTime, "2024-01-01T00:00:00", false},
        {TSchemaFormat::sfDateTime, "2024-01-01 00:00:00Z", false},
        {TSchemaFormat::sfDateTime, "2024-01-01T00:00:00.Z", false},
        {TSchemaFormat::sfDateTime, "2024-01-01T00:00:00+0100", false},
        {TSchemaFormat::sfDateTime, "2024-01-01T00:00:00Z\n", false},
        {TSchemaFormat::sfDateTime, "yesterday", false},
        {TSchemaFormat::sfDate, "2000-02-29", true},
        {TSchemaFormat::sfDate, "1900-02-29", false},
        {TSchemaFormat::sfDate, "2024-13-01", false},
        {TSchemaFormat::sfDate, "2024-1-01", false},
        {TSchemaFormat::sfIdnEmail, "user@example.org", true},
        {TSchemaFormat::sfIdnEmail,
         "j\xC3\xB6rg@b\xC3\xBC"
         "cher.example",
         true},
        {TSchemaFormat::sfIdnEmail, "\"odd one\"@example.org", true},
        {TSchemaFormat::sfIdnEmail, "user@[192.0.2.1]", true},
        {TSchemaFormat::sfIdnEmail, "nobody", false},
        {TSchemaFormat::sfIdnEmail, "@example.org", false},
        {TSchemaFormat::sfIdnEmail, "a..b@example.org", false},
        {TSchemaFormat::sfIdnEmail, "a b@example.org", false},
        {TSchemaFormat::sfIdnEmail, "user@-example.org", false},
        {TSchemaFormat::sfIriReference, "https://example.org/a?b=c#d", true},
        {TSchemaFormat::sfIriReference, "../relative/path", true},
        {TSchemaFormat::sfIriReference, "", true},
        {TSchemaFormat::sfIriReference,
         "https://b\xC3\xBC"
         "cher.example/\xC3\xA4",
         true},
        {TSchemaFormat::sfIriReference, "http://[2001:db8::1]/", true},
        {TSchemaFormat::sfIriReference, "urn:cdx:1/2#x", true},
        {TSchemaFormat::sfIriReference, "has space", false},
        {TSchemaFormat::sfIriReference, "100%", false},
        {TSchemaFormat::sfIriReference, "a#b#c", false},
        {TSchemaFormat::sfIriReference, "1a:b", false},
        {TSchemaFormat::sfIriReference, "/path/[x]", false},
        {TSchemaFormat::sfIriReference, "<https://example.org>", false},
        {TSchemaFormat::sfIriReference, "http://[::ffff:192.0.2.1]:8080/", true},
        {TSchemaFormat::sfIriReference, "http://[v1.fe:x]/", true},
        {TSchemaFormat::sfIriReference, "http://user:pw@example.org:8080/", true},
        {TSchemaFormat::sfIriReference, "//example.org", true},
        {TSchemaFormat::sfIriReference, "https://ex[ample.org/", false},
        {TSchemaFormat::sfIriReference, "https://[example.org]/", false},
        {TSchemaFormat::sfIriReference, "http://[2001:db8::1]x/", false},
        {TSchemaFormat::sfIriReference, "http://[1::2::3]/", false},
        {TSchemaFormat::sfIriReference, "http://[1:2:3:4:5:6:7:8:9]/", false},
        {TSchemaFormat::sfIriReference, "http://[::256.0.0.1]/", false},
        {TSchemaFormat::sfIriReference, "http://example.org:80a/", false},
        {TSchemaFormat::sfIriReference, "http://a:b:c/", false},
        {TSchemaFormat::sfIriReference, "http://a@b@c/", false},
        {TSchemaFormat::sfUri, "https://example.org/%41", true},
        {TSchemaFormat::sfUri, "mailto:user@example.org", true},
        {TSchemaFormat::sfUri, "relative/path", false},
        {TSchemaFormat::sfUri,
         "https://b\xC3\xBC"
         "cher.example/",
         false},
        {TSchemaFormat::sfNone, "anything at all", true},
    };
    for (const TFormatCase& c : cases) {
        // The format name is part of the trace because a text alone does not tell which rule was
        // applied to it.
        SCOPED_TRACE(std::string(FormatName(c.Format)) + " " + c.Text);
        EXPECT_EQ(MatchesFormat(c.Format, c.Text), c.Matches);
    }
}

}  // namespace
}  // namespace Ledgerwick::Testing
