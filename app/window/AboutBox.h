#pragma once

#include <QDialog>
#include <string>

namespace Ledgerwick {

/// What the About box tells: the program's name and version, its licence, where the installation keeps the
/// program's own SBOM and whether it is there, and the project's address. Labels carry their names as object
/// names; the texts can be selected and copied, and nothing in them opens a browser, which an elevated window
/// would start with administrator rights.
class TAboutBox : public QDialog {
public:
    /// aOwnSbomFile is where the installation puts the program's SBOM; empty when that is not known.
    TAboutBox(const std::string& aOwnSbomFile, QWidget* aParent);
};

}  // namespace Ledgerwick
