#pragma once

#include <string>

#include "sbom/Ledgerwick.CdxWriter.h"

namespace Ledgerwick {

/// Lets tests call the writer's private steps.
class TCdxWriterTestAccess {
public:
    static std::string BuildDocument(const TCdxWriter& aWriter, const TRadLib& aLib)
    {
        return aWriter.BuildDocument(aLib);
    }
    static std::string MakePurl(const TRadLib& aLib) { return TCdxWriter::MakePurl(aLib); }
};

}  // namespace Ledgerwick
