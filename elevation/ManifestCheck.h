#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Ledgerwick {

/// Answers whether a manifest demands administrator rights, reading it once: the first answer, a manifest that
/// could not be read included, holds for the life of the object.
class TManifestCheck {
public:
    using TReadManifest = std::function<std::optional<std::string>()>;

    explicit TManifestCheck(TReadManifest aReadManifest);

    /// True when the manifest's text holds "requireAdministrator" in any letter case, wherever it stands.
    bool RequiresAdministrator();

private:
    enum class TAnswer { aUnknown, aNo, aYes };

    TReadManifest FReadManifest;
    TAnswer FAnswer = TAnswer::aUnknown;
};

}  // namespace Ledgerwick
