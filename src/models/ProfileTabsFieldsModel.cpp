/*
 * Stores viewing profiles in the local database and builds the default one of a user. A profile
 * row and its relation rows are written, or deleted, inside one transaction, so a failure halfway
 * leaves neither half behind. The default profile is gathered from the registry's tables and their
 * columns, filtered by the column test and handed to the same insert as any other profile. Plain
 * reads use database(), while the table creation, insert and delete use openOrNull() and give up
 * quietly when nothing opens.
 */
#include "models/ProfileTabsFieldsModel.h"

#include "models/FieldReading.h"
#include "models/TablaSincroLocalModel.h"
#include "support/ConfigAsset.h"
#include "support/Log.h"

namespace kelmaro {

namespace {

using Mode = FieldReading::Mode;

}  // namespace

// The existence test and the insert of the default profile both take the name from here, so they
// cannot disagree on its spelling.
const QString& ProfileTabsFieldsModel::defaultProfileName() {
    static const QString name = QStringLiteral("Default");
    return name;
}

ProfileTabsFieldsModel::ProfileTabsFieldsModel(qint64 userId, QString profileName, qint64 status)
    : userId(userId), profileName(std::move(profileName)), status(status) {}

const QString& ProfileTabsFieldsModel::tableName() {
    static const QString name = QStringLiteral("tb_profile_tabs_fields");
    return name;
}

void ProfileTabsFieldsModel::fromMap(const Row& row) {
    const QString table = tableName() + QLatin1Char('.');
    const qint64 readId =
        FieldReading::integer(row.value(QStringLiteral("id")), Mode::Strict, table + QLatin1String("id"));
    const qint64 readUser =
        FieldReading::integer(row.value(QStringLiteral("userId")), Mode::Strict, table + QLatin1String("userId"));
    const QString readName = FieldReading::text(row.value(QStringLiteral("profileName")), Mode::Strict,
                                                table + QLatin1String("profileName"));
    const qint64 readStatus =
        FieldReading::integer(row.value(QStringLiteral("status")), Mode::Strict, table + QLatin1String("status"));
    // Members are assigned only after all four values have been read: a value that throws leaves
    // the model as it was, not half filled.
    id = readId;
    userId = readUser;
    profileName = readName;
    status = readStatus;
}

std::vector<ProfileTabsFieldsModel> ProfileTabsFieldsModel::selectActivos() const {
    const Rows rows = database()->query(
        QStringLiteral("SELECT * FROM %1 WHERE \"status\" = ?").arg(SqliteDb::quoteIdentifier(tableName())), {1});
    std::vector<ProfileTabsFieldsModel> models;
    models.reserve(rows.size());
    for (const Row& row : rows) {
        ProfileTabsFieldsModel model;
        model.fromMap(row);
        models.push_back(std::move(model));
    }
    return models;
}

void ProfileTabsFieldsModel::fnCreateTable() const {
    auto db = openOrNull(QStringLiteral("fnCreateTable"));
    // This return comes before the configuration check, so a database that cannot be opened ends
    // the call quietly even when the configuration is not loaded.
    if (!db) return;
    const ConfigAsset& config = ConfigAsset::instance();
    if (!config.isLoaded()) throw ConfigNotLoadedError();
    db->exec(config.value(QStringLiteral("CREATE_TB_PROFILE_TABS_FIELDS_LOCAL_APP")));
}

// The status is not part of the test, so an inactive profile also counts as holding its name. Only
// the presence of a row matters, hence the constant column and LIMIT 1.
bool ProfileTabsFieldsModel::fnYaExisteElPerfil(const QString& name, qint64 user) const {
    return !database()
                ->query(QStringLiteral("SELECT 1 FROM %1 WHERE \"profileName\" = ? AND \"userId\" = ? LIMIT 1")
                            .arg(SqliteDb::quoteIdentifier(tableName())),
                        {name, user})
                .empty();
}

// The relations are taken by value because insertRelations writes the new profile id into each of
// them; whatever profileId they arrive with is overwritten.
bool ProfileTabsFieldsModel::fnInsertarPerfilConRelacion(const ProfileTabsFieldsModel& profile,
                                                         std::vector<RelProfileTabsFieldsModal> relations) const {
    auto db = openOrNull(QStringLiteral("fnInsertarPerfilConRelacion"));
    if (!db) return false;
    const qint64 newId = db->transaction([&]() -> qint64 {
        // The profile goes in first because its relations need the id that this insert yields.
        const qint64 inserted = db->insertRow(tableName(), Row{
                                                               {QStringLiteral("userId"), profile.userId},
                                                               {QStringLiteral("profileName"), profile.profileName},
                                                               {QStringLiteral("status"), profile.status},
                                                           });
        RelProfileTabsFieldsModal::insertRelations(*db, inserted, relations);
        return inserted;
    });
    return newId >= 1;
}

bool ProfileTabsFieldsModel::fnEliminarPerfilCompleto(qint64 profileId) const {
    auto db = openOrNull(QStringLiteral("fnEliminarPerfilCompleto"));
    if (!db) return false;
    // The relations go first and the profile last, because changes() counts the rows of the latest
    // statement only. A profile with 40 relations thus gives 1, hence true; an unknown id gives 0,
    // hence false, whatever the first delete removed.
    return db->transaction([&] {
        db->exec(QStringLiteral("DELETE FROM %1 WHERE \"profileId\" = ?")
                     .arg(SqliteDb::quoteIdentifier(RelProfileTabsFieldsModal::tableName())),
                 {profileId});
        db->exec(QStringLiteral("DELETE FROM %1 WHERE \"id\" = ?").arg(SqliteDb::quoteIdentifier(tableName())),
                 {profileId});
        return db->changes() > 0;
    });
}

// Matches by substring, not by whole name: "GeolFrom" is lower-cased to "geolfrom" and rejected,
// and "width" is rejected too because it contains "id".
bool ProfileTabsFieldsModel::isSelectableField(const QString& columnName) {
    const QString key = columnName.trimmed().toLower();
    for (const char* excluded : {"id", "geolfrom", "geolto", "status"}) {
        if (key.contains(QLatin1String(excluded))) return false;
    }
    return true;
}

bool ProfileTabsFieldsModel::fnCrearPerfilDefault(qint64 user) const {
    try {
        if (fnYaExisteElPerfil(defaultProfileName(), user)) {
            failureLine(logDb(), QStringLiteral("This profile name already exists."));
            return false;
        }
        // Status 1 is what selectActivos filters on, so the new profile is listed as active at
        // once.
        const ProfileTabsFieldsModel profile(user, defaultProfileName(), 1);
        std::vector<RelProfileTabsFieldsModal> relations;
        const TablaSincroLocalModel registry;
        for (const TablaSincroLocalModel& table : registry.fnObtenerTablasTipoPestanas()) {
            for (const Row& column : registry.fnObtenerCamposPorTabla(table.nombre_tabla)) {
                const QString name = column.value(QStringLiteral("name")).toString();
                // The 0 is a placeholder for the profile id, which does not exist until the insert
                // has run.
                if (isSelectableField(name)) relations.emplace_back(0, table.nombre_tabla, name, 1);
            }
        }
        // False here means that the database could not be opened or no id was given; a failing
        // statement throws instead and is reported by the catch below.
        const bool stored = fnInsertarPerfilConRelacion(profile, std::move(relations));
        if (stored)
            consoleLine(logDb(), QStringLiteral("Profile created successfully."));
        else
            failureLine(logDb(), QStringLiteral("fnCrearPerfilDefault: the profile was not stored"));
        return stored;
    } catch (const std::exception& e) {
        failureLine(logDb(), QStringLiteral("fnCrearPerfilDefault: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

}  // namespace kelmaro
