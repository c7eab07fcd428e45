#pragma once

#include <QString>

namespace kelmaro {

// A text that comes from outside (a catalog's name or label) as a widget may lay it out: its
// first 1,000 characters followed by "…" when it is longer, so that a hostile value cannot
// freeze the window.
inline QString outsideText(const QString& text) {
    constexpr int kShown = 1000;
    return text.size() > kShown ? text.left(kShown) + QChar(0x2026) : text;
}

}  // namespace kelmaro
