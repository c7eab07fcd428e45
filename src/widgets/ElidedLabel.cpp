/*
 * Shortens the text only while painting, so a new width needs no change to text().
 */
#include "widgets/ElidedLabel.h"

#include <QPainter>

namespace kelmaro {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Ignored lets a layout squeeze the label below the width of its text, which is what makes
    // eliding happen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    // Keeps room for one wide letter and the ellipsis.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("M\u2026")), QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment() | Qt::AlignVCenter), shownText());
}

}  // namespace kelmaro
