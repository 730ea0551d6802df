#include "app/window/Appearance.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

namespace Ledgerwick {

namespace {

QPalette DarkPalette()
{
    const QColor window(43, 43, 43);
    const QColor base(30, 30, 30);
    const QColor text(235, 235, 235);
    const QColor disabledText(125, 125, 125);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(38, 38, 38));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(58, 58, 58));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 255, 255));
    palette.setColor(QPalette::Light, QColor(80, 80, 80));
    palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
    palette.setColor(QPalette::Mid, QColor(70, 70, 70));
    palette.setColor(QPalette::Dark, QColor(25, 25, 25));
    palette.setColor(QPalette::Shadow, QColor(10, 10, 10));
    palette.setColor(QPalette::Highlight, QColor(61, 111, 181));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::ToolTipBase, QColor(58, 58, 58));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Link, QColor(110, 170, 255));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 70, 70));
    return palette;
}

}  // namespace

QFont BaseFont(int aPixelSize)
{
    QFont font;
    // Qt takes the first family of the list that is installed.
    font.setFamilies({QStringLiteral("Segoe UI"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setPixelSize(aPixelSize);
    return font;
}

QIcon ApplicationIcon()
{
    // The build renders the drawing at each size (app/window/CMakeLists.txt), so that none is a scaled copy.
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

void ApplyAppearance(QApplication& aApplication)
{
    aApplication.setWindowIcon(ApplicationIcon());
    aApplication.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    aApplication.setPalette(DarkPalette());
    aApplication.setFont(BaseFont());
}

}  // namespace Ledgerwick
