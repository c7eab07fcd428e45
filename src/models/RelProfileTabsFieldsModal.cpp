/*
 * Stores which fields of which tables a profile shows, and answers what is visible for a collar
 * through the profiles assigned to it. The two collar queries share one FROM and WHERE text and
 * add their own columns, grouping and order. Reads end in modelsOf, which fills one model per row;
 * writes go through insertRelations, shared with the insert of a whole profile.
 */
#include "models/RelProfileTabsFieldsModal.h"

#include "models/CollarModel.h"
#include "models/FieldReading.h"
#include "support/ConfigAsset.h"

namespace kelmaro {

namespace {

using Mode = FieldReading::Mode;

// The relations of the profiles assigned to a collar that exists locally, for registered tables.
const QString& collarRelations() {
    // Holds everything from FROM to the collar condition, so a caller puts its SELECT before it
    // and may append further conditions. The joins to the collar and registry tables act as
    // filters: a relation whose collar or table is absent there yields no row. The registry also
    // supplies order_table for sorting.
    static const QString text = QStringLiteral(
                                    " FROM \"tb_rel_profile_tabs_fields\" AS r"
                                    " JOIN \"tb_rel_profile_collars\" AS pc ON pc.\"profileId\" = r.\"profileId\""
                                    " JOIN %1 AS c ON c.\"id\" = pc.\"collarId\""
                                    " JOIN \"tb_sincronizacion_local_app\" AS s ON s.\"nombre_tabla\" = r.\"tabName\""
                                    " WHERE pc.\"collarId\" = ?")
                                    .arg(SqliteDb::quoteIdentifier(QString::fromLatin1(CollarModel::kTable)));
    return text;
}

}  // namespace

RelProfileTabsFieldsModal::RelProfileTabsFieldsModal(qint64 profileId, QString tabName, QString fieldName,
                                                     qint64 status)
    : profileId(profileId), tabName(std::move(tabName)), fieldName(std::move(fieldName)), status(status) {}

const QString& RelProfileTabsFieldsModal::tableName() {
    static const QString name = QStringLiteral("tb_rel_profile_tabs_fields");
    return name;
}

void RelProfileTabsFieldsModal::fromMap(const Row& row) {
    const QString table = tableName() + QLatin1Char('.');
    const qint64 readProfile =
        FieldReading::integer(row.value(QStringLiteral("profileId")), Mode::Strict, table + QLatin1String("profileId"));
    const QString readTab =
        FieldReading::text(row.value(QStringLiteral("tabName")), Mode::Strict, table + QLatin1String("tabName"));
    const QString readField =
        FieldReading::text(row.value(QStringLiteral("fieldName")), Mode::Strict, table + QLatin1String("fieldName"));
    const qint64 readStatus =
        FieldReading::integer(row.value(QStringLiteral("status")), Mode::Strict, table + QLatin1String("status"));
    // Assigned only once every value has been read, so a throwing value leaves the model
    // unchanged.
    profileId = readProfile;
    tabName = readTab;
    fieldName = readField;
    status = readStatus;
}

// The keys are the table's column names, since insertRelations passes this row straight to the
// insert.
Row RelProfileTabsFieldsModal::toMap() const {
    return Row{
        {QStringLiteral("profileId"), profileId},
        {QStringLiteral("tabName"), tabName},
        {QStringLiteral("fieldName"), fieldName},
        {QStringLiteral("status"), status},
    };
}

// Grouping leaves one row per tab: a tab with 12 fields is listed once. SQLite picks which of the
// grouped rows supplies the other columns, so only tabName is meaningful in the result.
std::vector<RelProfileTabsFieldsModal> RelProfileTabsFieldsModal::fnObtenerPestanasActivas(qint64 collarId) const {
    const QString sql = QStringLiteral("SELECT r.*") + collarRelations() +
                        QStringLiteral(" GROUP BY r.\"tabName\" ORDER BY s.\"order_table\" ASC");
    return modelsOf(database()->query(sql, {collarId}));
}

// Only fieldName is selected, so the other members of the returned models hold their defaults.
// Grouping lists a field once even when two profiles assigned to the collar both include it.
std::vector<RelProfileTabsFieldsModal> RelProfileTabsFieldsModal::fnObtenerCamposActivas(qint64 collarId,
                                                                                         const QString& table) const {
    // Within one table the registry's order is the same for every field; the name settles it.
    const QString sql = QStringLiteral("SELECT r.\"fieldName\"") + collarRelations() +
                        QStringLiteral(
                            " AND r.\"tabName\" = ? GROUP BY r.\"fieldName\""
                            " ORDER BY s.\"order_table\" ASC, r.\"fieldName\" ASC");
    // The collar comes first because its placeholder stands in the shared text, ahead of the tab
    // condition appended to it.
    return modelsOf(database()->query(sql, {collarId, table}));
}

// Works on the relation table alone, so it also returns relations of unregistered tables and of
// profiles that no collar uses.
std::vector<RelProfileTabsFieldsModal> RelProfileTabsFieldsModal::fnObtenerFiltradoPorPerfil(qint64 id) const {
    return modelsOf(database()->query(
        QStringLiteral("SELECT * FROM %1 WHERE \"profileId\" = ?").arg(SqliteDb::quoteIdentifier(tableName())), {id}));
}

std::vector<RelProfileTabsFieldsModal> RelProfileTabsFieldsModal::fnObtenerTodos() const {
    return modelsOf(database()->query(QStringLiteral("SELECT * FROM %1").arg(SqliteDb::quoteIdentifier(tableName()))));
}

void RelProfileTabsFieldsModal::fnCreateTable() const {
    auto db = openOrNull(QStringLiteral("fnCreateTable"));
    if (!db) return;
    const ConfigAsset& config = ConfigAsset::instance();
    if (!config.isLoaded()) throw ConfigNotLoadedError();
    db->exec(config.value(QStringLiteral("CREATE_REL_PROFILE_TABS_FIELDS_LOCAL_APP")));
}

// Replaces the whole set instead of comparing old and new: the profile's relations are deleted and
// the given ones inserted. An empty vector therefore leaves the profile without fields and still
// returns true.
bool RelProfileTabsFieldsModal::fnActualizarRelacion(qint64 id,
                                                     std::vector<RelProfileTabsFieldsModal> relations) const {
    auto db = openOrNull(QStringLiteral("fnActualizarRelacion"));
    if (!db) return false;
    // Both steps share one transaction, so a failing insert brings the deleted relations back.
    db->transaction([&] {
        db->exec(QStringLiteral("DELETE FROM %1 WHERE \"profileId\" = ?").arg(SqliteDb::quoteIdentifier(tableName())),
                 {id});
        insertRelations(*db, id, relations);
    });
    // A profile that had no fields before is updated all the same: success is the commit.
    return true;
}

// Opens no transaction of its own; both callers run it inside theirs, next to the statement it has
// to succeed or fail with. The caller's vector is modified: a relation built with profile id 0
// leaves here with the id given.
void RelProfileTabsFieldsModal::insertRelations(SqliteDb& db, qint64 id,
                                                std::vector<RelProfileTabsFieldsModal>& relations) {
    for (RelProfileTabsFieldsModal& relation : relations) {
        // Must come before toMap(), which copies the profile id into the row to be stored.
        relation.profileId = id;
        db.insertRow(tableName(), relation.toMap());
    }
}

// A row that cannot be read throws out of the loop, so the caller gets the complete list or none
// of it.
std::vector<RelProfileTabsFieldsModal> RelProfileTabsFieldsModal::modelsOf(const Rows& rows) const {
    std::vector<RelProfileTabsFieldsModal> models;
    models.reserve(rows.size());
    for (const Row& row : rows) {
        RelProfileTabsFieldsModal model;
        model.fromMap(row);
        models.push_back(std::move(model));
    }
    return models;
}

}  // namespace kelmaro
