#pragma once

#include <QFlags>
#include <QRect>
#include <QWidget>
#include <vector>

namespace Ledgerwick {

/// Which edges of its panel a control keeps its distance to when the panel is resized. A control anchored left
/// and right stretches; one anchored right only moves with the right edge.
enum class TAnchor { akLeft = 1, akRight = 2 };
Q_DECLARE_FLAGS(TAnchors, TAnchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

enum class TPanelBorder { pbNone, pbTop, pbBottom };

/// A strip of fixed height whose controls stand where the window's design puts them, at the design width, and
/// follow their anchors when the strip is wider or narrower. A single line marks the border edge.
class TAnchoredPanel : public QWidget {
public:
    TAnchoredPanel(int aDesignWidth, int aHeight, TPanelBorder aBorder, QWidget* aParent = nullptr);

    /// Puts a control at its design place. A width or height of 0 takes the control's own preferred size.
    void Place(QWidget* aControl, const QRect& aDesignRect, TAnchors aAnchors = TAnchor::akLeft);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    struct TPlacement {
        QWidget* Control;
        QRect DesignRect;
        TAnchors Anchors;
    };

    void Arrange();

    int FDesignWidth;
    TPanelBorder FBorder;
    std::vector<TPlacement> FPlacements;
};

}  // namespace Ledgerwick
