/*
 * Counts UTF-16 units: a text of exactly 1,000 passes whole, while one of 1,001 loses its last
 * unit to the ellipsis.
 */
#include "pages/partials/ShownText.h"

namespace kelmaro {

QString shownText(const QString& text) {
    constexpr int kShown = 1000;
    return text.size() > kShown ? text.left(kShown) + QChar(0x2026) : text;
}

}  // namespace kelmaro
