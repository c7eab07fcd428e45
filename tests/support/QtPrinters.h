#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Lets GoogleTest print Qt values readably in failure messages and in `<< text` notes.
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

inline void PrintTo(const QVariant& value, std::ostream* os) {
    if (!value.isValid()) {
        *os << "NULL";
    } else {
        *os << value.typeName() << '(' << value.toString().toStdString() << ')';
    }
}
