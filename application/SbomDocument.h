#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "application/AnchorLinks.h"

#include "json/Json.h"

namespace Ledgerwick {

class TRadLib;

/// One library among the components of an application's or an installation's SBOM.
struct TDocumentComponent {
    const TRadLib* Lib = nullptr;
    /// The value of "radstudio:linkage"; "" writes no such property.
    std::string Linkage;
    /// Written as an external reference of type "bom" when it has a URL.
    TAnchorLink Link;
    /// True when the subject depends on it.
    bool Direct = false;
    /// Positions of the components it depends on.
    std::vector<std::size_t> DependsOn;
};

/// The subject of the document (metadata.component).
struct TDocumentSubject {
    std::string Type;
    std::string BomRef;
    std::string Name;
    /// Written when not empty.
    std::string Version;
    /// The vendor of the installation as its supplier.
    bool VendorSupplier = false;
};

struct TDocumentPlan {
    TDocumentSubject Subject;
    /// metadata.lifecycles's one phase; "" writes none.
    std::string Phase;
    /// metadata.properties, names and values.
    std::vector<std::pair<std::string, std::string>> Properties;
    std::vector<TDocumentComponent> Components;
    /// Writes a composition that says only the components listed of the subject are known.
    bool Incomplete = false;
};

/// The CycloneDX 1.7 document of the plan, with a new serial number and the time of now. Components take the form
/// of an anchor SBOM's, with their links, linkage and, for external libraries, "radstudio:external" and their
/// catalog note.
TJsonDocument BuildPlannedSbom(const TDocumentPlan& aPlan);

}  // namespace Ledgerwick
