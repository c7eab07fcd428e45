/*
 * Supplies the geology tests with catalog names, ready-made interval rows and direct access to the
 * tables behind the tabs. Rows built by intervalRow can be stored with replaceRows and read back
 * with storedRow, all on the DbHome database. The writing helpers delete before they insert, so a
 * test can call them again without piling up rows.
 */
#include "support/GeologyRows.h"

#include "controllers/DBKelmaro.h"
#include "support/DbHome.h"
#include "support/SqliteDb.h"
#include "support/StandInSchema.h"

#include <gtest/gtest.h>

namespace kelmaro::test {

const QStringList& GeologyRows::alterationTypeCatalogs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList catalogs{QStringLiteral("cat_alteration_type"), QStringLiteral("cat_alttype_intensity"),
                                      QStringLiteral("cat_alttype_style"), QStringLiteral("cat_metallurgial_type")};
    return catalogs;
}

const QStringList& GeologyRows::alterationMinsCatalogs() {
    static const QStringList catalogs{QStringLiteral("cat_altmineral"), QStringLiteral("cat_altmin_intensity")};
    return catalogs;
}

const QStringList& GeologyRows::mineralisationCatalogs() {
    static const QStringList catalogs{QStringLiteral("cat_mineral"), QStringLiteral("cat_mineralstyle")};
    return catalogs;
}

Row GeologyRows::intervalRow(qint64 id, double from, double to, qint64 statusSync, const Row& extra) {
    Row row{{QStringLiteral("Id"), id},
            {QStringLiteral("IdCollar"), kCollar},
            {QStringLiteral("GeolFrom"), from},
            {QStringLiteral("GeolTo"), to},
            {QStringLiteral("status"), qint64(1)},
            {QStringLiteral("status_sync"), statusSync}};
    for (int i = 0; i < extra.size(); ++i) row.set(extra.keyAt(i), extra.valueAt(i));
    return row;
}

void GeologyRows::replaceRows(const QString& table, const Rows& rows) {
    // The DELETE has no condition: it empties the table for all collars, not just kCollar. A table
    // name cannot be a bound parameter, hence the quoted text.
    DbHome::db()->exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    for (const Row& row : rows) StandInSchema::insert(table, row);
}

void GeologyRows::profile(qint64 collarId, const QString& table, const QStringList& fields) {
    // Must come first, since the deletes below need the tables to exist.
    DBKelmaro().fnInitDataBaseLocal();
    // The profile names these fields and no others.
    DbHome::db()->exec(QStringLiteral("DELETE FROM tb_rel_profile_tabs_fields WHERE profileId = 7 AND tabName = ?"),
                       {table});
    // Drops the profile's links to all collars, so after the call it belongs to collarId alone.
    // The field delete above is limited to one table: calls for two tables on the same collar add
    // up, while a call with another collar moves the whole profile there.
    DbHome::db()->exec(QStringLiteral("DELETE FROM tb_rel_profile_collars WHERE profileId = 7"));
    DbHome::db()->exec(QStringLiteral("DELETE FROM tb_sincronizacion_local_app WHERE nombre_tabla = ?"), {table});
    StandInSchema::insert(QStringLiteral("tb_sincronizacion_local_app"),
                          Row{{QStringLiteral("nombre_tabla"), table}, {QStringLiteral("order_table"), qint64(4)}});
    StandInSchema::insert(QStringLiteral("tb_rel_profile_collars"),
                          Row{{QStringLiteral("profileId"), qint64(7)}, {QStringLiteral("collarId"), collarId}});
    // With an empty list the profile is left naming no field of this table.
    for (const QString& field : fields) {
        StandInSchema::insert(QStringLiteral("tb_rel_profile_tabs_fields"),
                              Row{{QStringLiteral("profileId"), qint64(7)},
                                  {QStringLiteral("tabName"), table},
                                  {QStringLiteral("fieldName"), field},
                                  {QStringLiteral("status"), qint64(1)}});
    }
}

Row GeologyRows::storedRow(const QString& table, qint64 id) {
    const Rows found = DbHome::db()->query(QStringLiteral("SELECT * FROM \"%1\" WHERE Id=?").arg(table), {id});
    // Duplicates fail here as well as a missing row; the test then continues with the first one
    // found.
    EXPECT_EQ(found.size(), 1u) << table.toStdString() << " " << id;
    return found.empty() ? Row{} : found.front();
}

}  // namespace kelmaro::test
