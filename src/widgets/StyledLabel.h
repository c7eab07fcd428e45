#pragma once

#include "themes/KelmaroTheme.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace kelmaro {

// The one way a screen gives a text its size, weight and colour (the styles are the theme's).
class StyledLabel {
public:
    StyledLabel() = delete;

    // A plain-text label with the object name, in the style and, when valid, the colour.
    static QLabel* make(const QString& text, const QString& objectName, TextStyle style,
                        const QColor& color = QColor());
    // Sets the style's size and weight on the font the widget has, so it keeps inheriting the
    // rest (the family) from the frame it lies in.
    static void applyFont(QWidget* widget, TextStyle style);
    // The text's colour through the palette: a style sheet per label costs more than the rest of
    // a list card, and settles the label's font before it lies in its frame.
    static void applyColor(QWidget* widget, const QColor& color);
};

}  // namespace kelmaro
