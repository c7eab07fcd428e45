#include "pages/partials/Cards.h"

#include "themes/KelmaroTheme.h"

#include <QFrame>
#include <QLabel>

namespace kelmaro {

QFrame* Cards::card(const QString& objectName, const QColor& background) {
    auto* frame = new QFrame;
    frame->setObjectName(objectName);
    const QColor fill = background.isValid() ? background : KelmaroTheme::kmWhite();
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                             .arg(objectName, fill.name(), KelmaroTheme::kmGrayLine().name()));
    return frame;
}

QLabel* Cards::label(const QString& text, const QString& objectName, const QColor& color, int pixelSize, bool bold) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    // Through the palette: a style sheet per label costs more than the rest of a list card.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    QFont font = label->font();
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

}  // namespace kelmaro
