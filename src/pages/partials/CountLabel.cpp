/*
 * Shows a count with a fixed suffix as a rounded label over the bottom of its page. A new count
 * and a resize of the page both end in place(), which works from the current sizes.
 */
#include "pages/partials/CountLabel.h"

#include "themes/KelmaroTheme.h"

#include <QEvent>

namespace kelmaro {

CountLabel::CountLabel(const QString& suffix, const QString& objectName, QWidget* page)
    : QLabel(page), suffix_(suffix) {
    setObjectName(objectName);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 14px; padding: 6px 16px;"
                                 " font-weight: bold; }")
                      .arg(KelmaroTheme::kmBrownDark().name(), KelmaroTheme::kmWhite().name()));
    // A child gets no event when its parent resizes, so the label watches the page's own events.
    // The page must not be null.
    page->installEventFilter(this);
    setCount(0);
}

void CountLabel::setCount(int count) {
    setText(QString::number(count) + suffix_);
    // The label must take its new size first, since place() centres by width().
    adjustSize();
    place();
    raise();
}

bool CountLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QLabel::eventFilter(watched, event);
}

void CountLabel::place() {
    const QWidget* page = parentWidget();
    move((page->width() - width()) / 2, page->height() - height() - 14);
}

}  // namespace kelmaro
