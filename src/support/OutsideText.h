#pragma once

#include <QString>

namespace kelmaro {

// Texts that come from outside (a server's message, a catalog label, a HoleId, a file name) are
// shown cut to their first 1,000 characters and printed cut to 4,000, each followed by "…" when
// cut, so a hostile text of megabytes is never laid out in a widget nor flooded to the console.
class OutsideText {
public:
    OutsideText() = delete;

    static constexpr int kShown = 1000;
    static constexpr int kPrinted = 4000;

    static QString shown(const QString& text);
    static QString printed(const QString& text);
    static QString cut(const QString& text, int characters);
};

}  // namespace kelmaro
