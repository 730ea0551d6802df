#pragma once

#include <string>
#include <string_view>

namespace Ledgerwick {

/// A path as a URI reference: an absolute path as a "file:" URI, a relative one as a relative reference, both
/// with "/" between the parts and every byte other than letters, digits, "-", ".", "_", "~" and the separators
/// percent-encoded, so that blanks, "#", "%" and non-ASCII names survive. On Windows a drive letter keeps its
/// colon and a UNC path names its server as the URI's host.
std::string FileUriReference(std::string_view aPath);

}  // namespace Ledgerwick
