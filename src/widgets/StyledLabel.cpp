/*
 * Builds labels in a given text style and sets font and colour on widgets, starting from what the
 * widget has and changing just what the style or colour states.
 */
#include "widgets/StyledLabel.h"

#include <QLabel>

namespace kelmaro {

QLabel* StyledLabel::make(const QString& text, const QString& objectName, TextStyle style, const QColor& color) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    applyFont(label, style);
    if (color.isValid()) applyColor(label, color);
    return label;
}

void StyledLabel::applyFont(QWidget* widget, TextStyle style) {
    QFont font = widget->font();
    // A pixel size wins over the scale. With a scale of 1.2, a 10 point font becomes 12, and a
    // second call would scale it again.
    if (style.pixelSize > 0) {
        font.setPixelSize(style.pixelSize);
    } else if (style.scale != 1.0) {
        font.setPointSizeF(font.pointSizeF() * style.scale);
    }
    font.setBold(style.bold);
    widget->setFont(font);
}

void StyledLabel::applyColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace kelmaro
