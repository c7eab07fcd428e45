#pragma once

#include "themes/KelmaroTheme.h"

#include <QColor>
#include <QString>

class QFrame;

namespace kelmaro {

// Small building blocks of the home shell's pages.
class Cards {
public:
    Cards() = delete;

    // A card: a rounded panel of the colour (invalid: white) with a light border.
    static QFrame* card(const QString& objectName, const QColor& background = QColor());
    // The green of the project shortcut, the sub-project cards and the "Updating..." texts.
    static QColor green() { return KelmaroTheme::kmGreenDark(); }
};

}  // namespace kelmaro
