/*
 * Builds the list query of a logging table from its description, giving each catalog join its own
 * column in the result.
 */
#include "models/RecordTable.h"

#include "support/SqliteDb.h"

#include <QStringList>

namespace kelmaro {

const QString& RecordTable::idColumn() {
    static const QString column = QStringLiteral("Id");
    return column;
}

QString RecordTable::listSql(const std::set<QString>& missing) const {
    const auto q = &SqliteDb::quoteIdentifier;
    QStringList selected{QStringLiteral("t.*")};
    QStringList from{q(name) + QStringLiteral(" AS t")};
    for (size_t i = 0; i < joins.size(); ++i) {
        const CatalogJoin& join = joins[i];
        // The key stays in the result as NULL, so a reader still finds the column.
        if (missing.count(join.catalog)) {
            selected << QStringLiteral("NULL AS %1").arg(q(join.key));
            continue;
        }
        // One alias per join: the same catalog decodes several slots of one row.
        const QString alias = QStringLiteral("j%1").arg(i + 1);
        // The alias follows the join's position, not the number of joins emitted: with the first
        // catalog missing, the second is still j2.
        selected << QStringLiteral("%1.%2 AS %3").arg(alias, q(join.nameColumn), q(join.key));
        from << QStringLiteral("%1 JOIN %2 AS %3 ON %3.%4 = t.%5")
                    .arg(join.kind == CatalogJoin::Kind::Inner ? QStringLiteral("INNER") : QStringLiteral("LEFT"),
                         q(join.catalog), alias, q(QStringLiteral("Id")), q(join.column));
    }
    // The collar binds first, the status second. Passing all texts to one arg() call keeps a "%"
    // inside a name from being taken as a placeholder.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE t.%3 = ? AND t.%4 = ?")
                      .arg(selected.join(QStringLiteral(", ")), from.join(QLatin1Char(' ')), q(collarColumn),
                           q(QStringLiteral("status")));
    if (!orderColumn.isEmpty()) sql += QStringLiteral(" ORDER BY t.%1 ASC").arg(q(orderColumn));
    return sql;
}

}  // namespace kelmaro
