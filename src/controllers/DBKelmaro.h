#pragma once

#include "controllers/GeneralController.h"
#include "models/PickListItem.h"
#include "support/Row.h"
#include "support/SqliteDb.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace kelmaro {

// The answer of the synchronisation-code rule: respuesta is true when a code was decided.
struct StatusSincro {
    bool respuesta = false;
    int status_sync = 0;
    bool operator==(const StatusSincro&) const = default;
};

// The local database. Keeps no state: every operation opens the file by its path and the SQLite
// layer hands back the one open connection. Calls are synchronous and run on the calling thread.
class DBKelmaro {
public:
    // The six bookkeeping tables, in the order their configuration texts run.
    static const QStringList& bookkeepingTables();
    static QString databasePath();

    virtual ~DBKelmaro() = default;

    // The open database; a new file gets the registry table from its creation hook.
    std::shared_ptr<SqliteDb> database() const { return initDB(); }
    std::shared_ptr<SqliteDb> initDB() const;
    // Creates the missing bookkeeping tables and rewrites cat_status_sync, and narrows the databases
    // folder and its files to the user alone; prints its failures.
    void fnInitDataBaseLocal() const;
    // Opens the file with a creation hook that runs the whole bookkeeping sequence.
    std::shared_ptr<SqliteDb> initDBAll() const;
    // Closes the connection and removes the file. A file that holds changes not yet uploaded is
    // moved aside as kelmaro_db.db.<yyyyMMdd-HHmmss>.bak instead, so that nothing is lost.
    bool deleteDB() const;
    // True when some table with a status_sync column holds a row with a code from 2 to 6.
    bool fnHayCambiosPendientes() const;

    // Tables are found by name in any letter case, as SQLite finds them.
    bool fnExiste(const QString& table) const;
    qint64 fnObtnerNuevoId(const QString& table) const;
    // A row that clashes with a stored one on any key or UNIQUE column is not stored: the statement
    // fails (DatabaseError) and no other row changes, whatever ON CONFLICT clause the table declares.
    qint64 fnInsertarRegistro(const QString& table, Row& row) const;
    qint64 fnActualizarRegistro(const QString& table, Row& row, const QString& keyColumn, qint64 keyValue) const;
    StatusSincro fnObtenerStatusSincro(const QString& keyColumn, qint64 keyValue, const QString& table,
                                       Enum_Acciones action) const;
    Row fnObtenerRegistro(const QString& column, const QString& table, const QVariant& value) const;
    bool fnBorrarTabla(const QString& table) const;
    // Runs a server's CREATE text: CREATE TABLE / CREATE INDEX of one table only (`tableName`, or
    // else the first table the text creates), never of a bookkeeping table, each statement one
    // CREATE TABLE or CREATE INDEX. Anything else fails the whole text, which then changes nothing.
    bool fnCrearTabla(const QString& sql, const QString& tableName = QString()) const;

    // Catalog pick-lists. A catalog that does not exist gives the empty list; a failing statement
    // (an order column the catalog lacks, a missing joined table) throws DatabaseError.
    // The catalog's rows, one per id; with an order column, by that column descending.
    Rows fnObtenerTodosLosRegistros(const QString& table, const QString& orderColumn = QString()) const;
    // Items of those rows; "repetitions" as the order puts the favourites (999) first.
    PickList fnRegistrosValueLabelIcon(const QString& table, const QString& orderByCampo = QString()) const;
    // The favourites dialog's entries {"id", "valor", "repetitions"}, favourites first.
    Rows fnObtenerDatosCatalogo(const QString& table) const;
    // The rock strengths, one per id, by name ascending, and their items.
    Rows fnObtenerTodosLosRegistrosASC() const;
    PickList fnRegistrosValueLabelIconRockStrength() const;
    // The geologists of the company of the collar's project, and their items. Throws
    // DatabaseError when the collar, its project or the project's company is missing.
    Rows fnObtenerTodosLosRegistrosGeolog(qint64 collarId) const;
    PickList fnRegistrosValueGeolog(qint64 collarId) const;
    // The standards of that company, one per name, and their items (label: the third column).
    Rows fnObtenerTodosLosRegistrosStandard(qint64 collarId) const;
    PickList fnRegistrosValueLabelIcon3(qint64 collarId) const;

protected:
    // The database, or nothing when it cannot be opened (the failure is printed).
    std::shared_ptr<SqliteDb> openOrNull(const QString& context) const;
};

}  // namespace kelmaro
