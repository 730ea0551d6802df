#pragma once

#include <string>

namespace Ledgerwick {

/// A name for a temporary file beside a file that is being replaced, such as ".ledgerwick-0123456789ab.tmp". It
/// is short, since a name made by lengthening the target's could pass the system's limit on one name even when
/// the target's does not, and it carries the program's name, which tells a file that a killed run left behind.
/// Each call gives another name.
std::string TemporaryFileName();

}  // namespace Ledgerwick
