#include "support/OutsideText.h"

namespace kelmaro {

const QString OutsideText::kEllipsis = QStringLiteral("\u2026");

QString OutsideText::shown(const QString& text) {
    return cut(text, kShownLength);
}

QString OutsideText::printed(const QString& text) {
    return cut(text, kPrintedLength);
}

QString OutsideText::cut(const QString& text, int length) {
    if (text.size() <= length) return text;
    qsizetype end = length;
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end) + kEllipsis;
}

}  // namespace kelmaro
