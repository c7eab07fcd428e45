/*
 * Builds a styled, parentless frame for the caller to fill and place.
 */
#include "pages/partials/Cards.h"

#include "themes/KelmaroTheme.h"

#include <QFrame>

namespace kelmaro {

QFrame* Cards::card(const QString& objectName, const QColor& background) {
    auto* frame = new QFrame;
    frame->setObjectName(objectName);
    const QColor fill = background.isValid() ? background : KelmaroTheme::kmWhite();
    // Selecting by object name keeps the border off child widgets; labels are QFrames too and
    // would otherwise get one each. The name must therefore be a valid style sheet identifier.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                             .arg(objectName, fill.name(), KelmaroTheme::kmGrayLine().name()));
    return frame;
}

}  // namespace kelmaro
