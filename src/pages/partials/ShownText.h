#pragma once

#include <QString>

namespace kelmaro {

// A text that comes from outside (a HoleId, a name the server sent) as a widget lays it out: its
// first 1,000 characters followed by "…" when it is longer, so that a text of megabytes cannot
// freeze the window.
QString shownText(const QString& text);

}  // namespace kelmaro
