/*
 * Shortens texts to a length limit and spells control characters as visible hex. The two steps are
 * independent, and escaping makes four characters of one, so an escaped text can be longer than
 * the limit it was cut to.
 */
#include "support/OutsideText.h"

#include <algorithm>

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
    // With length 1000 and a high surrogate at index 999, end drops to 999 and the whole pair
    // goes.
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end) + kEllipsis;
}

QString OutsideText::escaped(const QString& text, Layout layout) {
    const auto isControl = [layout](char16_t c) {
        // A carriage return is still escaped under Layout::kept.
        if (layout == Layout::kept && (c == u'\t' || c == u'\n')) return false;
        return c < 0x20 || (c >= 0x7f && c <= 0x9f);
    };
    const auto first = std::find_if(text.cbegin(), text.cend(), [&](QChar c) { return isControl(c.unicode()); });
    if (first == text.cend()) return text;  // nearly every line: no copy
    QString out;
    out.reserve(text.size() + 16);
    out.append(QStringView(text.cbegin(), first));
    static constexpr char kHex[] = "0123456789abcdef";
    for (auto it = first; it != text.cend(); ++it) {
        const char16_t c = it->unicode();
        if (!isControl(c)) {
            out.append(*it);
            continue;
        }
        out.append(u"\\x");
        // Two digits are enough, since isControl accepts nothing above 0x9f: 0x1b gives 1, then b.
        out.append(QLatin1Char(kHex[(c >> 4) & 0xf]));
        out.append(QLatin1Char(kHex[c & 0xf]));
    }
    return out;
}

}  // namespace kelmaro
