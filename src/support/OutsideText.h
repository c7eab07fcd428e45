#pragma once

#include <QString>

namespace kelmaro {

// Texts that come from outside (a server's message, a catalog label, a user's name, a file name)
// may be of any length. They are shown cut to their first 1,000 characters and printed cut to
// 4,000, each followed by "…" when something was cut, so a hostile answer of megabytes is never
// laid out in a widget nor written out whole.
class OutsideText {
public:
    OutsideText() = delete;

    static constexpr int kShownLength = 1000;
    static constexpr int kPrintedLength = 4000;
    static const QString kEllipsis;  // "…"

    // The text as a widget shows it.
    static QString shown(const QString& text);
    // The text as the console prints it.
    static QString printed(const QString& text);
    // The first `length` characters and "…"; a text no longer than that as it is. A cut never
    // splits a surrogate pair.
    static QString cut(const QString& text, int length);

    // Whether tabs and line breaks stay in escaped().
    enum class Layout { escaped, kept };
    // The text with every control character, C0 (U+0000 to U+001F), DEL and C1 (U+0080 to
    // U+009F), written as "\x1b" and so on, so that a text cannot end a console line or command
    // the terminal it is read in. Layout::kept leaves tabs and line breaks, for a text made here.
    static QString escaped(const QString& text, Layout layout = Layout::escaped);
};

}  // namespace kelmaro
