#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QString>
#include <vector>

namespace kelmaro {

// One field a viewing profile shows: a row of tb_rel_profile_tabs_fields (the logging table and
// one of its column names, spelt as the table spells it). Also the queries that give a collar's
// tabs and fields: a collar's profiles are all its rows of tb_rel_profile_collars, whatever their
// status, merged.
class RelProfileTabsFieldsModal : public DBKelmaro {
public:
    RelProfileTabsFieldsModal() = default;
    RelProfileTabsFieldsModal(qint64 profileId, QString tabName, QString fieldName, qint64 status = 1);

    static const QString& tableName();

    // Reads profileId, tabName, fieldName and status (never the row's id). A missing or NULL
    // value reads as the field's default; a value of another kind throws DatabaseError
    // (Kind::Type).
    void fromMap(const Row& row);
    // The four columns, in table order (without id).
    Row toMap() const;

    // One relation per tab table that the collar's profiles name, for registered tables of a
    // collar that exists locally, by the registry's order_table. Throws DatabaseError when a
    // statement fails (a table missing among them).
    std::vector<RelProfileTabsFieldsModal> fnObtenerPestanasActivas(qint64 collarId) const;
    // One relation per field name that the collar's profiles name for the table (only fieldName
    // filled), in ascending field name. Throws DatabaseError when a statement fails.
    std::vector<RelProfileTabsFieldsModal> fnObtenerCamposActivas(qint64 collarId, const QString& tabName) const;
    // The profile's relations, in stored order.
    std::vector<RelProfileTabsFieldsModal> fnObtenerFiltradoPorPerfil(qint64 profileId) const;
    // Every relation of every profile, in stored order.
    std::vector<RelProfileTabsFieldsModal> fnObtenerTodos() const;
    // Runs the configuration's CREATE_REL_PROFILE_TABS_FIELDS_LOCAL_APP text. A database that
    // cannot be opened is ignored; an unloaded configuration throws ConfigNotLoadedError and a
    // failing statement DatabaseError.
    void fnCreateTable() const;
    // Replaces the profile's relations by the given ones, in one transaction. True once it
    // committed; false when the database cannot be opened. A failing statement rolls everything
    // back and throws DatabaseError.
    bool fnActualizarRelacion(qint64 profileId, std::vector<RelProfileTabsFieldsModal> relations) const;

    // Inserts the relations under the profile id, in list order, on an open database (inside the
    // caller's transaction).
    static void insertRelations(SqliteDb& db, qint64 profileId, std::vector<RelProfileTabsFieldsModal>& relations);

    qint64 profileId = 0;
    QString tabName;
    QString fieldName;
    qint64 status = 0;

private:
    std::vector<RelProfileTabsFieldsModal> modelsOf(const Rows& rows) const;
};

}  // namespace kelmaro
