#include "support/OutsideText.h"

namespace kelmaro {

QString OutsideText::cut(const QString& text, int characters) {
    if (text.size() <= characters) return text;
    // Never split a surrogate pair.
    int end = characters;
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end) + QChar(0x2026);
}

QString OutsideText::shown(const QString& text) {
    return cut(text, kShown);
}

QString OutsideText::printed(const QString& text) {
    return cut(text, kPrinted);
}

}  // namespace kelmaro
