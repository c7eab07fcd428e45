#pragma once

#include "support/Row.h"

#include <QString>
#include <QVariant>
#include <ostream>

// Readable failure messages for the Qt and row types the tests compare.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* os) {
    if (value.isNull()) {
        *os << "NULL";
    } else {
        *os << value.typeName() << ' ' << value.toString().toStdString();
    }
}

namespace kelmaro {

inline void PrintTo(const Row& row, std::ostream* os) {
    *os << '{';
    for (int i = 0; i < row.size(); ++i) {
        *os << (i ? ", " : "") << row.keyAt(i).toStdString() << ": ";
        ::PrintTo(row.valueAt(i), os);
    }
    *os << '}';
}

}  // namespace kelmaro
