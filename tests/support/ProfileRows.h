#pragma once

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// Viewing-profile rows in the local database (its bookkeeping tables must exist): a profile
// assigned to a collar that names fields of a logging table.
class ProfileRows {
public:
    ProfileRows() = delete;

    // Profile `profileId` names `fields` of `table` and is assigned to the collar (once, however
    // many tables it names); the table is registered as mirrored so that the profile's join finds
    // it.
    static void grant(qint64 collarId, const QString& table, const QStringList& fields, qint64 profileId = 7);
};

}  // namespace kelmaro::test
