#pragma once

#include "support/Row.h"

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// What the geology tabs' tests share on a demo collar (TabCollarHome, TabHost): the catalogs of
// each tab, interval rows of a logging table and a viewing profile of the collar.
class GeologyRows {
public:
    GeologyRows() = delete;
    static constexpr qint64 kCollar = 500;

    static const QStringList& alterationTypeCatalogs();
    static const QStringList& alterationMinsCatalogs();
    static const QStringList& mineralisationCatalogs();

    // A live row of the demo collar with the given interval and code; `extra` adds columns.
    static Row intervalRow(qint64 id, double from, double to, qint64 statusSync = 1, const Row& extra = {});
    // Replaces the collar's rows of the table with the given ones.
    static void replaceRows(const QString& table, const Rows& rows);
    // The collar's viewing profile 7 names these fields of the table, and no others (the profile
    // tables are created when they are not there yet).
    static void profile(qint64 collarId, const QString& table, const QStringList& fields);
    // The stored row of the table by its Id (empty, and a failure, when there is none).
    static Row storedRow(const QString& table, qint64 id);
};

}  // namespace kelmaro::test
