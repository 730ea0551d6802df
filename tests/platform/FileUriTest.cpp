/*
 * Runs a table of paths through FileUriReference and compares each result with the expected URI
 * text. The first rows hold on both platforms; PathDelim then adds those that depend on whether a
 * slash or a backslash separates folders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileUri.h"
#include "platform/Path.h"

namespace Ledgerwick {
namespace {

TEST(FileUri, PathsBecomeUriReferencesWithEveryOtherBytePercentEncoded)
{
    struct TCase {
        std::string Path;
        std::string Uri;
    };
    std::vector<TCase> cases = {
        {"rtl/rtl.CDX.json", "rtl/rtl.CDX.json"},
        {"Sample Tools/a#b%c?.json", "Sample%20Tools/a%23b%25c%3F.json"},
        {"d\xC3\xBCn.json", "d%C3%BCn.json"},
        {"-._~", "-._~"},
        {"", ""},
    };
    if (PathDelim == '/') {
        cases.push_back({"/tmp/Studio/37.0/x y.json", "file:///tmp/Studio/37.0/x%20y.json"});
        cases.push_back({"back\\slash", "back%5Cslash"});
        // On Windows a letter and a colon name a drive.
        cases.push_back({"k:1.json", "k%3A1.json"});
    } else {
        // An absolute path gets an empty host, hence three slashes before the drive.
        cases.push_back({"C:\\Program Files\\x.json", "file:///C:/Program%20Files/x.json"});
        // The server name becomes the URI's host, so only two slashes precede it.
        cases.push_back({"\\\\server\\share\\x.json", "file://server/share/x.json"});
        cases.push_back({"\\\\?\\C:\\long\\x.json", "file:///C:/long/x.json"});
        cases.push_back({"source\\rtl", "source/rtl"});
    }
    for (const TCase& c : cases)
        EXPECT_EQ(FileUriReference(c.Path), c.Uri) << c.Path;
}

}  // namespace
}  // namespace Ledgerwick
