#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// What Debian's machine-readable copyright file of a package says of the package as a whole.
struct TDebianCopyright {
    /// The Upstream-Name field; empty when the file gives none.
    std::string UpstreamName;
    /// The Source field when it is a web address; empty otherwise.
    std::string SourceUrl;
    /// The licence short name or expression of the paragraph "Files: *", else the header's License field, as
    /// the file writes it ("Expat", "LGPL-2.1+", "GPL-2+ or Artistic"); empty when the file gives neither.
    std::string Licence;
};

/// Reads a copyright file in Debian's machine-readable format (paragraphs of "Field: value" lines, continued by
/// lines that begin with a blank). Text in any other format answers empty fields; never raises.
TDebianCopyright ParseDebianCopyright(std::string_view aText);

/// The SPDX form of a Debian licence short name or of an expression of them joined by "or" and "and": "Expat"
/// gives "MIT", "LGPL-2.1+" gives "LGPL-2.1-or-later", "LGPL-3 or GPL-2" gives "LGPL-3.0-only OR
/// GPL-2.0-only". Empty when any part has no SPDX identifier (an exception, "public-domain", a name of
/// Debian's own); never raises.
std::string SpdxFromDebianLicence(std::string_view aDebian);

}  // namespace Ledgerwick
