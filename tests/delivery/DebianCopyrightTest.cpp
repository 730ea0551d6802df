#include "delivery/DebianCopyright.h"

#include <gtest/gtest.h>

namespace Ledgerwick {
namespace {

TEST(DebianCopyrightTest, WholePackageFactsComeFromTheHeaderAndTheParagraphOfAllFiles)
{
    // A paragraph for one file stands before the paragraph for all files and another follows it,
    // so taking the first or the last licence would fail: Apache-2.0 and GPL-3+ are passed over
    // for MIT. The tabs after the colons must be dropped, and the indented permission text must
    // not become part of the licence name.
    const TDebianCopyright copyright =
        ParseDebianCopyright("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                             "Upstream-Name: libglvnd\n"
                             "Source: https://gitlab.freedesktop.org/glvnd/libglvnd\n"
                             "\n"
                             "Files:\t\tinclude/GLES/egl.h\n"
                             "License:\tApache-2.0\n"
                             "\n"
                             "Files:\t\t*\n"
                             "Copyright:\t2013-2017 NVIDIA Corporation\n"
                             " \t\t2010 Intel Corporation\n"
                             "License:\tMIT\n"
                             " Permission is hereby granted\n"
                             "\n"
                             "Files: m4/ax_pthread.m4\n"
                             "License: GPL-3+\n");
    EXPECT_EQ(copyright.UpstreamName, "libglvnd");
    EXPECT_EQ(copyright.SourceUrl, "https://gitlab.freedesktop.org/glvnd/libglvnd");
    EXPECT_EQ(copyright.Licence, "MIT");
}

TEST(DebianCopyrightTest, WhatTheFileDoesNotStateStaysEmpty)
{
    struct TCase {
        const char* What;
        const char* Text;
        const char* UpstreamName;
        const char* SourceUrl;
        const char* Licence;
    };
    const TCase cases[] = {
        {"a file in free form", "This package was debianized by someone.\nLicense: GPL-2\n", "", "", ""},
        {"an empty file", "", "", "", ""},
        {"a source that is no web address",
         "Format: x\nSource: the maintainer's own archive\n\nFiles: *\nLicense: Zlib\n", "", "", "Zlib"},
        {"a header licence only", "Format: x\nLicense: BSD-3-clause\n\nFiles: src/*\nLicense: GPL-2\n", "", "",
         "BSD-3-clause"},
        {"field names in other cases and CR LF lines",
         "format: x\r\nUPSTREAM-NAME: zlib\r\n\r\nfiles: * debian/*\r\nlicense: Zlib\r\n", "zlib", "", "Zlib"},
        {"a pattern that only begins with a star", "Format: x\n\nFiles: *.c\nLicense: GPL-2\n", "", "", ""},
    };
    for (const TCase& c : cases) {
        const TDebianCopyright copyright = ParseDebianCopyright(c.Text);
        EXPECT_EQ(copyright.UpstreamName, c.UpstreamName) << c.What;
        EXPECT_EQ(copyright.SourceUrl, c.SourceUrl) << c.What;
        EXPECT_EQ(copyright.Licence, c.Licence) << c.What;
    }
}

TEST(DebianCopyrightTest, DebianShortNamesBecomeSpdxWhereOneFits)
{
    struct TCase {
        const char* Debian;
        const char* Spdx;
    };
    // The translation is all or nothing: a missing operand, a missing operator or a part that does
    // not fit empties the whole result, so "MIT or" gives "" and not "MIT". A plus becomes
    // "-or-later", a bare GNU version becomes "-only", and extra blanks are dropped.
    const TCase cases[] = {
        {"Expat", "MIT"},
        {"BSD-3-clause", "BSD-3-Clause"},
        {"LGPL-2.1+", "LGPL-2.1-or-later"},
        {"GPL-2", "GPL-2.0-only"},
        {"LGPL-3 or GPL-2", "LGPL-3.0-only OR GPL-2.0-only"},
        {"  MIT and  Zlib ", "MIT AND Zlib"},
        {"GPL-3 with Qt-1.0 exception", ""},
        {"public-domain", ""},
        {"GPL-1+ or Artistic", ""},
        {"MIT or", ""},
        {"or MIT", ""},
        {"MIT Zlib", ""},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SpdxFromDebianLicence(c.Debian), c.Spdx) << c.Debian;
}

}  // namespace
}  // namespace Ledgerwick
