/*
 * Builds the whole dialog in its constructor: a column of labels above a Close button. One helper
 * makes every label alike, another words the SBOM line for a place that is unknown, a file that is
 * there and one that is not. Version and file presence are read once, so an open box does not
 * follow later changes.
 */
#include "app/window/AboutBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/window/QtText.h"
#include "platform/FileSystem.h"
#include "platform/ProgramVersion.h"
#include "sbom/Ledgerwick.CdxWriterConfig.h"

namespace Ledgerwick {

namespace {

// The parent owns the label, so callers need not delete it.
QLabel* Line(QWidget* aParent, const char* aName, const QString& aText)
{
    auto* label = new QLabel(aText, aParent);
    label->setObjectName(QString::fromLatin1(aName));
    // Plain text keeps Qt from taking angle brackets in a path or version for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QString SbomText(const std::string& aFile)
{
    if (aFile.empty())
        return QStringLiteral("This program's own SBOM: its place is not known.");
    const QString place = QStringLiteral("This program's own SBOM: %1").arg(ToQ(aFile));
    if (FileExists(aFile))
        return place;
    return place + QStringLiteral("\n(not there: this copy was not installed with it)");
}

}  // namespace

TAboutBox::TAboutBox(const std::string& aOwnSbomFile, QWidget* aParent) : QDialog(aParent)
{
    setObjectName("dlgAbout");
    setWindowTitle(QStringLiteral("About Ledgerwick"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    QLabel* name = Line(this, "lblAboutName", QStringLiteral("Ledgerwick"));
    // A QFont holds its size in pixels or in points, and the unit not in use reads as -1, hence
    // the two branches below. Multiplying before dividing keeps the integer result right: 12
    // pixels become 36 / 2 = 18, and 13 become 19.
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // The window's font is set in pixels, as the start-up prompt's instruction is.
    if (nameFont.pixelSize() > 0)
        nameFont.setPixelSize(nameFont.pixelSize() * 3 / 2);
    else
        nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    layout->addWidget(name);
    const std::string version = OwnFileVersion();
    layout->addWidget(
        Line(this, "lblAboutVersion",
             QStringLiteral("Version %1").arg(version.empty() ? QStringLiteral("unknown") : ToQ(version))));
    layout->addWidget(Line(this, "lblAboutPurpose",
                           QStringLiteral("Makes and checks CycloneDX SBOMs for the source libraries of a RAD Studio "
                                          "installation.")));
    layout->addSpacing(6);
    layout->addWidget(Line(this, "lblAboutLicence", QStringLiteral("Licence: Apache License 2.0 (Apache-2.0)")));
    layout->addWidget(Line(this, "lblAboutSbom", SbomText(aOwnSbomFile)));
    layout->addWidget(Line(this, "lblAboutAddress", QStringLiteral("Project: %1").arg(QString::fromLatin1(MakerUrl))));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName("btnsAbout");
    // Close has the reject role in a QDialogButtonBox, so its click arrives as rejected and not as
    // accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

}  // namespace Ledgerwick
