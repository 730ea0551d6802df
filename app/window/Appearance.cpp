#include "app/window/Appearance.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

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
    // A selection in a table without focus is muted, so that the focused table stands out; white text keeps a
    // contrast above 4.5:1 on both.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(64, 78, 100));
    return palette;
}

// Fusion draws keyboard focus as a thin line in the selection's blue, on push buttons the same outline as the
// default button's: on the dark palette neither can be told apart. Focus gets a frame of its own colour
// everywhere; the default button keeps Fusion's blue.
class TFocusStyle : public QProxyStyle {
public:
    explicit TFocusStyle(QStyle* aBase) : QProxyStyle(aBase) {}

    void drawPrimitive(PrimitiveElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                       const QWidget* aWidget) const override
    {
        if (aElement == PE_FrameFocusRect) {
            // Item views draw their focus in the delegate, as a frame of row and cell.
            if (qobject_cast<const QAbstractItemView*>(aWidget) == nullptr)
                DrawFocusFrame(aPainter, aOption->rect);
            return;
        }
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(aOption);
            button != nullptr && aElement == PE_PanelButtonCommand) {
            QStyleOptionButton plain = *button;
            plain.state.setFlag(State_HasFocus, false);
            QProxyStyle::drawPrimitive(aElement, &plain, aPainter, aWidget);
            return;
        }
        QProxyStyle::drawPrimitive(aElement, aOption, aPainter, aWidget);
        if (aElement == PE_FrameLineEdit && aOption->state.testFlag(State_HasFocus))
            DrawFocusFrame(aPainter, aOption->rect);
    }

    void drawControl(ControlElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                     const QWidget* aWidget) const override
    {
        QProxyStyle::drawControl(aElement, aOption, aPainter, aWidget);
        // Fusion marks a focused push button only by the outline it gives the default button.
        if (aElement == CE_PushButton && aOption->state.testFlag(State_HasFocus))
            DrawFocusFrame(aPainter, aOption->rect.adjusted(1, 1, -1, -1));
    }
};

}  // namespace

QColor FocusColor()
{
    return {255, 196, 64};
}

void DrawFocusFrame(QPainter* aPainter, const QRect& aRect)
{
    const QColor colour = FocusColor();
    aPainter->fillRect(aRect.x(), aRect.y(), aRect.width(), 2, colour);
    aPainter->fillRect(aRect.x(), aRect.bottom() - 1, aRect.width(), 2, colour);
    aPainter->fillRect(aRect.x(), aRect.y(), 2, aRect.height(), colour);
    aPainter->fillRect(aRect.right() - 1, aRect.y(), 2, aRect.height(), colour);
}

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
    aApplication.setStyle(new TFocusStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    aApplication.setPalette(DarkPalette());
    aApplication.setFont(BaseFont());
}

}  // namespace Ledgerwick
