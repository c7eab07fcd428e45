#pragma once

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// Registers a table in the registry of mirrored tables (tipo 2: a logging table, 1: a catalog).
void registerTable(qint64 id, qint64 tipo, const QString& name, qint64 order);
// Stores a viewing profile of the user with its "table.field" pairs and answers its new id.
qint64 addProfile(const QString& name, const QStringList& tabFields, qint64 user = 7, qint64 status = 1);
// "profileId table.field status" of every stored profile field, in stored order.
QStringList storedRelations();
// The id of the profile of that name (the last stored), 0 when there is none.
qint64 profileIdNamed(const QString& name);

}  // namespace kelmaro::test
