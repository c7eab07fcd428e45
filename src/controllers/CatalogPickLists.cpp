/*
 * Reads the catalogue tables of the local SQLite database and shapes them into the entries of pick
 * lists. Each query first asks whether its catalogue table exists and gives an empty list when it
 * does not, so a catalogue not yet there is no error. The company lists go from the collar to its
 * project and from there to the company. Rows are then turned into value and label pairs by column
 * position, so the column order of the tables matters.
 */
#include "controllers/CatalogPickLists.h"

#include "controllers/DBKelmaro.h"
#include "models/CollarModel.h"
#include "models/FieldReading.h"

namespace kelmaro {

namespace {

// Reading past the end gives an invalid QVariant instead of failing: position 2 of a two-column
// row is simply empty. Positions must not be negative.
QVariant at(const Row& row, int position) {
    return position < row.size() ? row.valueAt(position) : QVariant();
}

QString collarTable() {
    return SqliteDb::quoteIdentifier(QString::fromLatin1(CollarModel::kTable));
}

}  // namespace

Rows CatalogPickLists::allRows(const DBKelmaro& db, const QString& table, const QString& orderColumn) {
    if (!db.fnExiste(table)) return {};
    // Grouping leaves one row per id: ids 1, 1, 2 give two rows, and SQLite picks which of the
    // duplicates supplies the other columns.
    QString sql = QStringLiteral("SELECT * FROM %1 GROUP BY \"id\"").arg(SqliteDb::quoteIdentifier(table));
    // Quoted, an unknown order column is an error rather than a constant (the connection has
    // the double-quoted string fallback off).
    if (!orderColumn.isEmpty()) sql += QStringLiteral(" ORDER BY %1 DESC").arg(SqliteDb::quoteIdentifier(orderColumn));
    return db.database()->query(sql);
}

Rows CatalogPickLists::favouriteEntries(const DBKelmaro& db, const QString& table) {
    Rows entries;
    // The sort needs a column named "repetitions", but the entries are filled by position: the
    // table's first three columns become id, valor and repetitions whatever they are called.
    for (const Row& row : allRows(db, table, QStringLiteral("repetitions"))) {
        entries.push_back(Row{{QStringLiteral("id"), at(row, 0)},
                              {QStringLiteral("valor"), at(row, 1)},
                              {QStringLiteral("repetitions"), at(row, 2)}});
    }
    return entries;
}

Rows CatalogPickLists::rockStrengths(const DBKelmaro& db) {
    if (!db.fnExiste(QStringLiteral("cat_rock_strength"))) return {};
    return db.database()->query(
        QStringLiteral("SELECT * FROM \"cat_rock_strength\" GROUP BY \"id\" ORDER BY \"Rock_Strength\" ASC"));
}

Rows CatalogPickLists::companyGeologists(const DBKelmaro& db, qint64 collarId) {
    if (!db.fnExiste(QStringLiteral("cat_geologist"))) return {};
    auto sqlite = db.database();
    const Rows company =
        sqlite->query(QStringLiteral("SELECT \"tb_projects\".\"id_company\" FROM \"tb_projects\" "
                                     "INNER JOIN %1 ON \"tb_projects\".\"id\" = %1.\"project\" WHERE %1.\"id\" = ?")
                          .arg(collarTable()),
                      {collarId});
    // The inner join finds nothing both for an unknown collar and for a collar whose project is
    // absent. Throwing keeps these cases apart from a company that has no geologists, which gives
    // an empty list.
    if (company.empty()) {
        throw DatabaseError(DatabaseError::Kind::NoRow,
                            QStringLiteral("collar %1 has no project row, so its company is unknown").arg(collarId));
    }
    const QVariant stored = company.front().valueAt(0);
    if (stored.isNull()) {
        throw DatabaseError(DatabaseError::Kind::Type,
                            QStringLiteral("the project of collar %1 has no company").arg(collarId));
    }
    const qint64 companyId =
        FieldReading::integer(stored, FieldReading::Mode::Strict, QStringLiteral("tb_projects.id_company"));
    // No grouping: a geologist linked to the company twice is offered twice.
    return sqlite->query(QStringLiteral("SELECT \"cat_geologist\".* FROM \"cat_geologist\" "
                                        "INNER JOIN \"tb_company_geologist\" ON \"cat_geologist\".\"Id\" = "
                                        "\"tb_company_geologist\".\"id_geologist\" "
                                        "WHERE \"tb_company_geologist\".\"id_company\" = ?"),
                         {companyId});
}

// Unlike companyGeologists, this does the whole walk in one query, so an unknown collar or a
// project without a company gives an empty list, not an exception. Grouping offers each StandarId
// once.
Rows CatalogPickLists::companyStandards(const DBKelmaro& db, qint64 collarId) {
    if (!db.fnExiste(QStringLiteral("cat_standarid"))) return {};
    return db.database()->query(
        QStringLiteral(
            "SELECT \"cat_standarid\".* FROM %1 "
            "INNER JOIN \"tb_projects\" ON \"tb_projects\".\"id\" = %1.\"project\" "
            "INNER JOIN \"cat_standarid\" ON \"cat_standarid\".\"id_company\" = \"tb_projects\".\"id_company\" "
            "WHERE %1.\"id\" = ? "
            "GROUP BY \"cat_standarid\".\"StandarId\"")
            .arg(collarTable()),
        {collarId});
}

PickList CatalogPickLists::items(const Rows& rows, int labelPosition) {
    PickList list;
    list.reserve(rows.size());
    for (const Row& row : rows) {
        PickListItem item;
        // The value keeps its stored type while the label becomes text: with labelPosition 1, a
        // row (7, "Granite") gives value 7 and label "Granite".
        item.value = at(row, 0);
        item.label = FieldReading::displayText(at(row, labelPosition));
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace kelmaro
