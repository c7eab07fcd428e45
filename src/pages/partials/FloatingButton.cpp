/*
 * Builds a round icon button as a child of a page and moves it into the corner. The two steps are
 * separate: create() leaves the button hidden at no chosen position, and place() reads the sizes
 * of that moment, so it has to run again after the page is resized.
 */
#include "pages/partials/FloatingButton.h"

#include "themes/KelmaroTheme.h"

#include <QToolButton>

namespace kelmaro {

namespace {

constexpr int kDiameter = 56;
constexpr int kMargin = 24;

}  // namespace

QToolButton* FloatingButton::create(QWidget* page, SyncGlyphs::Name glyph, const char* objectName,
                                    const QString& accessibleName) {
    auto* button = new QToolButton(page);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(accessibleName);
    button->setIcon(SyncGlyphs::icon(glyph, KelmaroTheme::kmWhite(), 28));
    button->setIconSize(QSize(28, 28));
    button->setFixedSize(kDiameter, kDiameter);
    button->setCursor(Qt::PointingHandCursor);
    // Half the side as radius makes the square a circle: 56 / 2 = 28.
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                              .arg(KelmaroTheme::kmOrangeDark().name())
                              .arg(kDiameter / 2));
    button->hide();
    return button;
}

void FloatingButton::place(QToolButton* button, const QWidget* page) {
    // On a 400 x 600 page the button lands at (320, 520).
    button->move(page->width() - button->width() - kMargin, page->height() - button->height() - kMargin);
    button->raise();
}

}  // namespace kelmaro
