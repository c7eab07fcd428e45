/*
 * Gives GoogleTest overloads that it finds by argument-dependent lookup, which is why each PrintTo
 * stands in the namespace of the type it prints. The row printer hands each value on to the
 * QVariant one.
 */
#pragma once

#include "support/Row.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Lets GoogleTest print Qt values and rows readably in failure messages and in `<< text` notes.
inline std::ostream& operator<<(std::ostream& os, const QString& value) {
    return os << value.toStdString();
}

inline void PrintTo(const QString& value, std::ostream* os) {
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList& value, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < value.size(); ++i) *os << (i ? ", \"" : "\"") << value[i].toStdString() << '"';
    *os << '}';
}

// The type name is printed too, so an int 5, shown as int(5), can be told from a text 5.
inline void PrintTo(const QVariant& value, std::ostream* os) {
    if (value.isNull()) {
        *os << "NULL";
    } else {
        *os << value.typeName() << '(' << value.toString().toStdString() << ')';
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
