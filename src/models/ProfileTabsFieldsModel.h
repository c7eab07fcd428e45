#pragma once

#include "controllers/DBKelmaro.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "support/Row.h"

#include <QString>
#include <vector>

namespace kelmaro {

// A viewing profile: one row of tb_profile_tabs_fields. Its fields (RelProfileTabsFieldsModal)
// are written and deleted with it, in one transaction. Ids are never reused (AUTOINCREMENT), so a
// new profile never inherits a deleted one's collar assignments.
class ProfileTabsFieldsModel : public DBKelmaro {
public:
    static const QString& defaultProfileName();  // "Default"

    ProfileTabsFieldsModel() = default;
    ProfileTabsFieldsModel(qint64 userId, QString profileName, qint64 status = 1);

    static const QString& tableName();

    // Reads id, userId, profileName and status. A missing or NULL value reads as the field's
    // default; a value of another kind throws DatabaseError (Kind::Type).
    void fromMap(const Row& row);

    // The active profiles (status 1) of every user, in stored order.
    std::vector<ProfileTabsFieldsModel> selectActivos() const;
    // Runs the configuration's CREATE_TB_PROFILE_TABS_FIELDS_LOCAL_APP text. A database that
    // cannot be opened is ignored; an unloaded configuration throws ConfigNotLoadedError and a
    // failing statement DatabaseError.
    void fnCreateTable() const;
    // True when a profile of the user has exactly that name.
    bool fnYaExisteElPerfil(const QString& profileName, qint64 userId) const;
    // Stores the profile (userId, profileName, status) and its relations under its new id, in one
    // transaction. True when the profile got an id; false when the database cannot be opened. A
    // failing statement rolls everything back and throws DatabaseError.
    bool fnInsertarPerfilConRelacion(const ProfileTabsFieldsModel& profile,
                                     std::vector<RelProfileTabsFieldsModal> relations) const;
    // Deletes the profile's relations and then the profile, in one transaction; true when the
    // profile row was deleted. The collars' assignments to it stay.
    bool fnEliminarPerfilCompleto(qint64 profileId) const;
    // Creates the user's "Default" profile: every column of every registered logging table but
    // those whose trimmed, lower-cased name contains "id", "geolfrom", "geolto" or "status".
    // False (with a console line) when the user already has one or anything fails; never throws.
    bool fnCrearPerfilDefault(qint64 userId) const;

    // The column test of the default profile (and of the profile editor's offer).
    static bool isSelectableField(const QString& columnName);

    qint64 id = 0;
    qint64 userId = 0;
    QString profileName;
    qint64 status = 0;
};

}  // namespace kelmaro
