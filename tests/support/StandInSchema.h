#pragma once

#include "support/Row.h"

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// The local tables as the server stand-in defines them: each is created from the stand-in's own
// CREATE text through DBKelmaro::fnCrearTabla, as a sign-in would create it.
class StandInSchema {
public:
    StandInSchema() = delete;

    // The stand-in's CREATE text of the table; empty when it defines no such table.
    static QString createText(const QString& table);
    // Creates the tables in the local database; a table the stand-in does not define fails the
    // calling test.
    static void create(const QStringList& tables);
    static void drop(const QString& table);
    // Inserts a row as given (no id or code rule) into the local database.
    static void insert(const QString& table, const Row& row);
};

}  // namespace kelmaro::test
