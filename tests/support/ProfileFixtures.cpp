/*
 * Stores registry entries and viewing profiles for tests and reads the stored profile rows back.
 * Writing goes through the models, while reading queries the tables through DbHome, so what a test
 * compares is what the database holds. The tables must exist before any of these functions is
 * called.
 */
#include "support/ProfileFixtures.h"

#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "models/TablaSincroLocalModel.h"
#include "support/DbHome.h"

#include <gtest/gtest.h>

namespace kelmaro::test {

void registerTable(qint64 id, qint64 tipo, const QString& name, qint64 order) {
    TablaSincroLocalModel m;
    m.id = id;
    m.tb_sincronizacion_app_id = id;
    m.tipo_tabla_id = tipo;
    m.nombre_tabla = name;
    m.estatus_id = 1;
    m.order_table = order;
    m.created_at = m.updated_at = QStringLiteral("2024-03-05T14:07:00.000");
    m.insert();
}

qint64 addProfile(const QString& name, const QStringList& tabFields, qint64 user, qint64 status) {
    std::vector<RelProfileTabsFieldsModal> relations;
    for (const QString& pair : tabFields) {
        // Splits at the first dot only: "tb_x.a.b" gives the table "tb_x" and the field "a.b".
        relations.emplace_back(0, pair.section('.', 0, 0), pair.section('.', 1), 1);
    }
    const ProfileTabsFieldsModel profile(user, name, status);
    // A failed insert is reported but does not end the function, so the id answered may then be an
    // earlier profile's, or 0 when the table is empty.
    EXPECT_TRUE(profile.fnInsertarPerfilConRelacion(profile, relations));
    return DbHome::db()
        ->query(QStringLiteral("SELECT MAX(id) FROM tb_profile_tabs_fields"))
        .front()
        .valueAt(0)
        .toLongLong();
}

QStringList storedRelations() {
    QStringList out;
    for (const Row& r : DbHome::rows(QStringLiteral("tb_rel_profile_tabs_fields"))) {
        out << QStringLiteral("%1 %2.%3 %4")
                   .arg(r.value(QStringLiteral("profileId")).toLongLong())
                   .arg(r.value(QStringLiteral("tabName")).toString(), r.value(QStringLiteral("fieldName")).toString())
                   .arg(r.value(QStringLiteral("status")).toLongLong());
    }
    return out;
}

qint64 profileIdNamed(const QString& name) {
    const Rows found =
        DbHome::db()->query(QStringLiteral("SELECT MAX(id) FROM tb_profile_tabs_fields WHERE profileName = ?"), {name});
    // MAX yields one row even when no name matches; its NULL converts to 0.
    return found.empty() ? 0 : found.front().valueAt(0).toLongLong();
}

}  // namespace kelmaro::test
