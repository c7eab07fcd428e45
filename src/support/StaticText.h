#pragma once

#include <QString>

namespace kelmaro {

// Texts that live as long as the program, such as the column names of the models' layouts: a
// copy of one shares its characters without counting references, which a copy of an ordinary
// QString does with an atomic operation. A list of ten thousand rows copies each name into every
// row.
class StaticText {
public:
    StaticText() = delete;

    // The same characters as the Latin-1 text, kept for good: asking again for equal text
    // answers the same characters.
    static QString of(QLatin1String text);
};

}  // namespace kelmaro
