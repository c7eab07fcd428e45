#pragma once

#include "themes/KelmaroTheme.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;

namespace kelmaro {

// Small building blocks of the home shell's pages.
class Cards {
public:
    Cards() = delete;

    // A card: a rounded panel of the colour (invalid: white) with a light border.
    static QFrame* card(const QString& objectName, const QColor& background = QColor());
    // A plain-text label of the colour, pixel size (0: default) and weight.
    static QLabel* label(const QString& text, const QString& objectName, const QColor& color, int pixelSize = 0,
                         bool bold = false);
    // The green of the project shortcut, the sub-project cards and the "Updating..." texts.
    static QColor green() { return KelmaroTheme::kmGreenDark(); }
};

}  // namespace kelmaro
