#pragma once

#include "support/Row.h"

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// The stand-in's demo data brought into the local database, as a sign-in and a collar download
// would leave it: each table created from the stand-in's own CREATE text, then filled with the
// stand-in's rows. The rows are read once per process from a stand-in started on 127.0.0.1.
class StandInData {
public:
    StandInData() = delete;

    // The stand-in's rows of a table, in its key order.
    static const Rows& rows(const QString& table);
    // Creates the tables locally and copies all their rows (catalogs, say).
    static void copyTables(const QStringList& tables);
    // Creates tb_collar and the logging tables and copies the collar's row and its rows of each
    // logging table (by its IdCollar or Id_Collar column).
    static void copyCollar(qint64 collarId, const QStringList& loggingTables);
};

}  // namespace kelmaro::test
