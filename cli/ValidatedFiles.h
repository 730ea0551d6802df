#pragma once

#include <string>
#include <vector>

namespace Ledgerwick {

/// The FILE arguments of validate as the validation names them.
struct TValidatedFiles {
    /// In the order given, "-" as "<stdin>".
    std::vector<std::string> Names;
    bool ReadsStdin = false;
    /// Why the arguments cannot be taken, or "".
    std::string Error;
};

/// Takes "-" as the standard input. It can be read once only, and a file of the name "<stdin>" beside it could
/// not be told apart from it in the report; either gives an Error.
TValidatedFiles ValidatedFiles(const std::vector<std::string>& aArguments);

}  // namespace Ledgerwick
