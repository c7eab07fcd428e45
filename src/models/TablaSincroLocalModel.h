#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QString>
#include <optional>
#include <vector>

namespace kelmaro {

// One row of the registry of mirrored tables (tb_sincronizacion_local_app): a server table that
// was created locally, its kind (2: a logging table, shown as a tab), its place in the tab order
// and when it was last registered. Holds its own DBKelmaro rather than being one.
class TablaSincroLocalModel {
public:
    // The kind of a logging table.
    static constexpr qint64 kTipoPestana = 2;

    TablaSincroLocalModel() = default;

    // How a table's registry row is written: `nuevo` with a plain insert, which fails (throws
    // DatabaseError) when the id is registered already; `reemplazo` deleting the rows of that id
    // first and writing with replace on conflict.
    enum class Registro { nuevo, reemplazo };

    static const QString& tableName();

    // The eight columns, in table order.
    Row toMap() const;
    // Fills the eight fields from the keys of the same names. Every value must be there and of
    // the field's kind (an integer, or a text); a missing, NULL or mistyped value throws
    // DatabaseError (Kind::Type) and leaves the model as it was.
    void fromMap(const Row& row);

    // Writes the fields with replace on conflict (a row of the same id is replaced) and answers
    // the row id SQLite reports.
    qint64 insert() const;
    // Registers a server table as created or reloaded now: the row of `id` with the server's
    // table id, kind, local name and tab order, estatus_id 1, and created_at and updated_at both
    // the current local date and time (ISO 8601 with milliseconds, no zone). Answers the row id.
    // Runs inside a transaction of the caller's when one is open. A replacement never takes the
    // row of another table: an id that holderOtherThan() names throws DatabaseError, and nothing
    // is written.
    static qint64 fnRegistrarTabla(qint64 id, qint64 serverTableId, qint64 tipo, const QString& nombre, qint64 orden,
                                   Registro how);
    // The name of another table registered under `id`, or nothing when the id is free or held by
    // `nombre` itself (names compared trimmed and in any letter case). One id names one table:
    // replacing another table's row would take that table out of the tabs and the upload.
    static std::optional<QString> holderOtherThan(qint64 id, const QString& nombre);
    // The number of rows deleted whose id equals it.
    int fnEliminarRegistro(qint64 id) const;
    // Every row, in stored order.
    std::vector<TablaSincroLocalModel> getAll() const;
    // The rows of logging tables (tipo_tabla_id 2), in stored order.
    std::vector<TablaSincroLocalModel> fnObtenerTablasTipoPestanas() const;
    // The table's columns as SQLite's table_info gives them (one row per column, in column order,
    // "name" the column name); empty for a table that does not exist.
    Rows fnObtenerCamposPorTabla(const QString& table) const;

    qint64 id = 0;
    qint64 tb_sincronizacion_app_id = 0;
    qint64 tipo_tabla_id = 0;
    QString nombre_tabla;
    qint64 estatus_id = 0;
    qint64 order_table = 0;
    QString created_at;
    QString updated_at;

private:
    std::vector<TablaSincroLocalModel> modelsOf(const Rows& rows) const;

    DBKelmaro db_;
};

}  // namespace kelmaro
