#pragma once

#include <string>

#include "platform/Json.h"

namespace Ledgerwick {

class TRadLib;

/// Writes the anchor SBOM of a library of one installation. The installation facts are read once, when the
/// writer is created.
class TCdxWriter {
public:
    explicit TCdxWriter(const std::string& aStudioRoot);

    /// Writes the SBOM to aLib.TargetSbomFile() and returns that path. Raises when the file cannot be written.
    std::string WriteSbom(const TRadLib& aLib) const;

private:
    friend class TCdxWriterTestAccess;

    std::string BuildDocument(const TRadLib& aLib) const;
    static std::string MakePurl(const TRadLib& aLib);
    static TJsonValue::Ptr MakeOrganization(const std::string& aName, const std::string& aUrl);
    static TJsonValue::Ptr MakeLicenses();
    static TJsonValue::Ptr MakeProperty(const std::string& aName, const std::string& aValue);

    std::string FDelphiName;
    std::string FDelphiVersion;
    std::string FCopyright;
    std::string FBdsLabel;
};

}  // namespace Ledgerwick
