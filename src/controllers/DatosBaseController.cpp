#include "controllers/DatosBaseController.h"

#include "models/CollarModel.h"
#include "models/LoggingTables.h"
#include "models/TablaSincroLocalModel.h"
#include "support/AnswerMembers.h"
#include "support/JsonRow.h"
#include "support/LargeAnswer.h"
#include "support/Log.h"

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

enum class Descarga { proyectos, collar };

[[noreturn]] void refuse(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

// A table definition as the server sent it, read before anything is written.
struct Definicion {
    QString nombre;
    QString create;
    qint64 id = 0;
    qint64 tipo = 0;
    qint64 orden = 0;
};

// One member of a download answer: the table, its rows and its definition (none when the server
// did not give one).
struct TablaDescargada {
    QString nombre;
    CellRows filas;
    std::optional<Definicion> definicion;
};

Definicion readDefinition(const Json& data) {
    AnswerMembers::object(data, QStringLiteral("a table definition"));
    Definicion d;
    d.nombre = AnswerMembers::text(data, "nombre_tabla");
    d.create = AnswerMembers::text(data, "create_tabla_sqllite");
    d.id = AnswerMembers::wholeNumber(data, "id");
    d.tipo = AnswerMembers::wholeNumber(data, "tipo_tabla_id");
    d.orden = AnswerMembers::wholeNumber(data, "order_table");
    return d;
}

void refuseBookkeeping(const QString& name) {
    if (DBKelmaro::bookkeepingTables().contains(name.trimmed(), Qt::CaseInsensitive)) {
        refuse(QStringLiteral("%1 is not a table of the server").arg(name));
    }
}

// The answer must be a map of table names to lists of row objects; checked before any request.
void checkShape(const Json& data) {
    if (!data.is_object()) {
        refuse(
            QStringLiteral("the answer's data is %1, not a map of tables").arg(QString::fromLatin1(data.type_name())));
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QString name = QString::fromStdString(it.key());
        refuseBookkeeping(name);
        if (!it.value().is_array()) refuse(QStringLiteral("the rows of %1 are not a list").arg(name));
        for (const Json& row : it.value()) {
            if (!row.is_object()) refuse(QStringLiteral("a row of %1 is not an object").arg(name));
        }
    }
}

// What the fast reader made of a download answer, when it took the answer whole.
using FastTables = std::shared_ptr<std::optional<LargeAnswer>>;

APIController::BodyReader tablesReader(FastTables into) {
    return [into](const char* data, std::size_t size, std::size_t capacity) -> std::optional<APIController::Envelope> {
        *into = LargeAnswer::read(data, size, capacity, LargeAnswer::Shape::tables);
        if (!*into) return std::nullopt;
        return APIController::Envelope{(*into)->status, (*into)->message};
    };
}

// The answer's tables in the answer's order, each with its definition. Every definition is
// fetched before the transaction that stores the answer opens. Read by the general reader, each
// table's rows are taken between two of these waits, so that a large answer never holds the
// screens for long; the fast reader has them already.
QCoro::Task<std::vector<TablaDescargada>> fetchTables(SincronizarController sync, ResultModel answer,
                                                      FastTables fast) {
    std::vector<TablaDescargada> tables;
    if (fast && *fast) {
        for (const LargeAnswer::Table& read : (*fast)->tables) refuseBookkeeping(read.name);
        for (LargeAnswer::Table& read : (*fast)->tables) {
            TablaDescargada table;
            table.nombre = read.name.trimmed();
            const ResultModel definition = co_await sync.datosDeTabla(table.nombre);
            if (definition.status()) table.definicion = readDefinition(definition.data());
            table.filas = std::move(read.rows);
            tables.push_back(std::move(table));
        }
        co_return tables;
    }
    const Json& data = answer.data();
    checkShape(data);
    for (auto it = data.begin(); it != data.end(); ++it) {
        TablaDescargada table;
        // A name sent with blanks around it names the same table: SQLite would take the blanks
        // as part of a quoted name and find no such table.
        table.nombre = QString::fromStdString(it.key()).trimmed();
        const ResultModel definition = co_await sync.datosDeTabla(table.nombre);
        if (definition.status()) table.definicion = readDefinition(definition.data());
        for (const Json& row : it.value()) table.filas.append(JsonRow::toRow(row));
        tables.push_back(std::move(table));
    }
    co_return tables;
}

QString lowerTrimmed(const QString& name) {
    return name.trimmed().toLower();
}

QString keyColumn(Descarga kind, const QString& table) {
    if (kind == Descarga::proyectos) return QStringLiteral("id");
    const QString name = lowerTrimmed(table);
    if (name == QLatin1String(CollarModel::kTable)) return QStringLiteral("HoleId");
    if (name == QLatin1String("tb_subprojects") || name == QLatin1String("tb_projects") ||
        name == QLatin1String("tb_asignedproject")) {
        return QStringLiteral("id");
    }
    return QStringLiteral("Id");
}

bool hasColumn(SqliteDb& db, const QString& table, const QString& column) {
    return !db.query(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                     {table, column})
                .empty();
}

// The column that ties a downloaded logging row to its collar: the one the table is known by,
// else the first of IdCollar and Id_Collar that the local table has; empty for none.
QString ownerColumn(SqliteDb& db, const QString& table) {
    QStringList candidates;
    const LoggingTable* known = LoggingTables::find(table);
    if (known && known->kind != LoggingTable::Kind::Collar) candidates << known->column();
    candidates << QStringLiteral("IdCollar") << QStringLiteral("Id_Collar");
    for (const QString& column : candidates) {
        if (hasColumn(db, table, column)) return column;
    }
    return {};
}

QString lookupSql(const QString& table, const QString& column) {
    return QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
        .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(column));
}

// The download code of every stored row: a member spelt "STATUS_SYNC" would name the same column
// twice, so such columns are left out, and status_sync is 1 where the row had it, else last.
class DownloadCode {
public:
    explicit DownloadCode(CellRows& rows) : rows_(rows), code_(rows.column(QStringLiteral("status_sync"))) {
        const QString& code = rows.columnName(code_);
        left_.resize(rows.columnCount());
        for (std::uint32_t c = 0; c < rows.columnCount(); ++c) {
            const QString& name = rows.columnName(c);
            left_[c] = name.size() == code.size() && name != code && name.compare(code, Qt::CaseInsensitive) == 0;
        }
    }

    // The row's cells as they are stored, in `out`.
    void apply(std::size_t row, std::vector<CellRows::Cell>& out) const {
        out.clear();
        const CellRows::Cell* cells = rows_.cells(row);
        const std::uint32_t count = rows_.cellCount(row);
        bool placed = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t column = cells[i].column;
            if (column < left_.size() && left_[column]) continue;
            if (column == code_) {
                out.push_back(CellRows::integerCell(code_, 1));
                placed = true;
            } else {
                out.push_back(cells[i]);
            }
        }
        if (!placed) out.push_back(CellRows::integerCell(code_, 1));
    }

private:
    CellRows& rows_;
    std::uint32_t code_;
    std::vector<bool> left_;  // per column
};

// The columns of downloaded rows that a name finds in any letter case, as SQLite finds a column.
class AnyCase {
public:
    AnyCase(const CellRows& rows, const QString& name) : rows_(rows) {
        named_.resize(rows.columnCount());
        for (std::uint32_t c = 0; c < rows.columnCount(); ++c) {
            named_[c] = rows.columnName(c).compare(name, Qt::CaseInsensitive) == 0;
        }
    }

    // The row's cell of the name: of two spellings in one row the later one, whose value SQLite
    // stores.
    const CellRows::Cell* cell(std::size_t row) const {
        const CellRows::Cell* cells = rows_.cells(row);
        const CellRows::Cell* found = nullptr;
        for (std::uint32_t i = 0; i < rows_.cellCount(row); ++i) {
            if (cells[i].column < named_.size() && named_[cells[i].column]) found = &cells[i];
        }
        return found;
    }
    QVariant value(std::size_t row) const {
        const CellRows::Cell* found = cell(row);
        return found ? CellRows::value(*found, rows_) : QVariant();
    }

private:
    const CellRows& rows_;
    std::vector<bool> named_;  // per column
};

QString shown(const QVariant& value) {
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

// Local rows of other collars are never replaced or silently passed over: a downloaded collar
// row that would take the id of a local collar with another HoleId fails the collar.
void checkCollarId(SqliteDb& db, const QString& table, const AnyCase& ids, const AnyCase& holeIds, std::size_t row) {
    const QVariant id = ids.value(row);
    if (id.isNull()) return;
    const Rows holder = db.query(
        QStringLiteral("SELECT \"HoleId\" FROM %1 WHERE \"id\" = ?").arg(SqliteDb::quoteIdentifier(table)), {id});
    if (holder.empty()) return;
    refuse(QStringLiteral("the collar %1 has the id %2 of the local collar %3")
               .arg(shown(holeIds.value(row)), shown(id), shown(holder.front().valueAt(0))));
}

// ...and a downloaded logging row whose Id is held by a row of another collar fails it too.
void checkRowCollar(SqliteDb& db, const QString& table, const QString& column, const AnyCase& owners,
                    const CellRows& rows, std::size_t row, const QVariant& id) {
    const CellRows::Cell* owner = owners.cell(row);
    if (!owner) return;
    if (db.hasRow(QStringLiteral("SELECT 1 FROM %1 WHERE \"Id\" = ? AND %2 IS ?")
                      .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(column)),
                  {id, CellRows::value(*owner, rows)}))
        return;
    refuse(QStringLiteral("the row of Id %1 of %2 belongs to another local collar").arg(shown(id), table));
}

// The logging rows of a collar answer belong to the collar stored with it. Each row stands for a
// stored one (the row it added, or the local row of its key that it left alone), and that row's
// owner column must hold the id under which the answer's tb_collar row is stored: the id it came
// with, a new local id when it came without one, or the local collar's when that was kept. Rows
// tied to another collar would be added to that collar's work.
class Owners {
public:
    // A tb_collar row of the answer: added (at `rowid`), or kept as the local collar(s) of its HoleId.
    void collarAdded(qint64 rowid) { addedCollars_.push_back(rowid); }
    void collarKept(const QVariant& holeId) { keptCollars_.push_back(holeId); }

    // A logging row of `table` with its owner member (null when absent): kept, the local row of
    // its `key` stands for it; added, the row at the rowid given to placed() once it is in. Rows
    // whose owner member holds one value store one owner, so one of them is checked for all; a
    // kept row without the member is checked for itself. Answers the check to place, if any.
    std::optional<std::size_t> expect(const QString& table, const QString& owner, const CellRows& rows,
                                      const CellRows::Cell* ownerCell, bool added, const QVariant& key) {
        const QVariant value = ownerCell ? CellRows::value(*ownerCell, rows) : QVariant();
        if (added || ownerCell) {
            const QString same = table + QLatin1Char('\n') + QString::number(int(added)) + QLatin1Char('\n') +
                                 QString::number(ownerCell ? int(ownerCell->kind()) : -1) + QLatin1Char('\n') +
                                 value.toString();
            if (!seen_.insert(same).second) return std::nullopt;
        }
        checks_.push_back({table, owner, added ? QStringLiteral("rowid") : QStringLiteral("Id"), key, value});
        return checks_.size() - 1;
    }
    void placed(std::size_t check, qint64 rowid) { checks_[check].at = rowid; }

    void verify(SqliteDb& db) const {
        if (checks_.empty()) return;
        QVariantList ids;
        for (qint64 rowid : addedCollars_) {
            for (const Row& row : db.query(QStringLiteral("SELECT \"id\" FROM \"tb_collar\" WHERE rowid = ?"), {rowid}))
                ids << row.valueAt(0);
        }
        for (const QVariant& holeId : keptCollars_) {
            for (const Row& row :
                 db.query(QStringLiteral("SELECT \"id\" FROM \"tb_collar\" WHERE \"HoleId\" = ?"), {holeId}))
                ids << row.valueAt(0);
        }
        for (const Check& check : checks_) {
            const QString sql =
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?")
                    .arg(SqliteDb::quoteIdentifier(check.table), SqliteDb::quoteIdentifier(check.locator),
                         SqliteDb::quoteIdentifier(check.owner));
            bool belongs = false;
            for (const QVariant& id : ids) belongs = belongs || db.hasRow(sql, {check.at, id});
            if (belongs) continue;
            QStringList stored;
            for (const QVariant& id : ids) stored << shown(id);
            refuse(QStringLiteral("a row of %1 has the %2 %3, not the id its collar is stored under (%4)")
                       .arg(check.table, check.owner, shown(check.value),
                            stored.isEmpty() ? QStringLiteral("no collar") : stored.join(QStringLiteral(", "))));
        }
    }

private:
    struct Check {
        QString table;
        QString owner;    // the owner column
        QString locator;  // the column that finds the stored row
        QVariant at;
        QVariant value;  // the owner member as it came
    };
    std::vector<qint64> addedCollars_;
    QVariantList keptCollars_;
    std::vector<Check> checks_;
    std::set<QString> seen_;
};

// A member named "rowid", "oid" or "_rowid_" sets a row's rowid, which is the key of a table whose
// key is an INTEGER PRIMARY KEY, when the table declares no column of that name: it would put the
// row in the place of another whatever its key member says.
void checkRowidMembers(SqliteDb& db, const QString& table, const CellRows& rows) {
    static const QStringList aliases = {QStringLiteral("rowid"), QStringLiteral("oid"), QStringLiteral("_rowid_")};
    for (std::uint32_t c = 0; c < rows.columnCount(); ++c) {
        const QString& name = rows.columnName(c);
        if (!aliases.contains(name, Qt::CaseInsensitive) || hasColumn(db, table, name)) continue;
        refuse(QStringLiteral("the rows of %1 name its rowid in \"%2\"").arg(table, name));
    }
}

// Stores one answer in one transaction that waits on nothing: the tables are created and
// registered, each row not yet present locally is added with the code 1, and any failure rolls
// the whole answer back.
void storeAnswer(const DBKelmaro& local, std::vector<TablaDescargada>& tables, Descarga kind) {
    auto db = local.database();
    db->transaction([&] {
        struct Insercion {
            TablaDescargada* table;
            std::size_t row;
            std::optional<std::size_t> ownerCheck;  // of Owners, when its rowid finds the row
            bool collar = false;                    // a tb_collar row
        };
        std::vector<Insercion> batch;
        Owners owners;
        for (TablaDescargada& table : tables) {
            if (table.definicion) {
                local.fnCrearTabla(table.definicion->create, table.definicion->nombre);
                const Definicion& d = *table.definicion;
                TablaSincroLocalModel::fnRegistrarTabla(d.id, d.id, d.tipo, d.nombre, d.orden,
                                                        TablaSincroLocalModel::Registro::reemplazo);
            }
            const QString key = keyColumn(kind, table.nombre);
            const bool collarRow = kind == Descarga::collar && key == QLatin1String("HoleId");
            const bool loggingRow = kind == Descarga::collar && key == QLatin1String("Id");
            CellRows& rows = table.filas;
            if (kind == Descarga::collar) checkRowidMembers(*db, table.nombre, rows);
            const QString owner = loggingRow && !rows.empty() ? ownerColumn(*db, table.nombre) : QString();
            const AnyCase ownerCells(rows, owner);
            const AnyCase keys(rows, key);
            const AnyCase ids(rows, QStringLiteral("id"));
            const QString lookup = lookupSql(table.nombre, key);
            // A table that holds no row has none to find: once the first lookup has run (and
            // failed as it would, on a table or column that is not there), the others are spared.
            bool empty = false;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (!empty) {
                    const QVariant keyValue = keys.value(r);
                    if (db->hasRow(lookup, {keyValue})) {
                        if (!owner.isEmpty()) {
                            checkRowCollar(*db, table.nombre, owner, ownerCells, rows, r, keyValue);
                            owners.expect(table.nombre, owner, rows, ownerCells.cell(r), false, keyValue);
                        }
                        if (collarRow) owners.collarKept(keyValue);
                        continue;  // the local row stays as it is
                    }
                    if (r == 0) {
                        empty = !db->hasRow(
                            QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(SqliteDb::quoteIdentifier(table.nombre)));
                    }
                }
                if (collarRow) checkCollarId(*db, table.nombre, ids, keys, r);
                Insercion insert{&table, r, std::nullopt, collarRow};
                if (!owner.isEmpty())
                    insert.ownerCheck = owners.expect(table.nombre, owner, rows, ownerCells.cell(r), true, {});
                batch.push_back(insert);
            }
        }
        // A collar's rows are what users log: a row that clashes with a local one on any key or
        // UNIQUE constraint fails the collar instead of deleting what was there.
        const SqliteDb::Conflict conflict =
            kind == Descarga::collar ? SqliteDb::Conflict::Abort : SqliteDb::Conflict::Replace;
        std::vector<CellRows::Cell> cells;
        std::optional<DownloadCode> code;
        const TablaDescargada* coded = nullptr;
        for (const Insercion& insert : batch) {
            if (insert.table != coded) {
                code.emplace(insert.table->filas);
                coded = insert.table;
            }
            code->apply(insert.row, cells);
            const qint64 rowid = db->insertRow(insert.table->nombre, insert.table->filas, cells.data(),
                                               static_cast<std::uint32_t>(cells.size()), conflict);
            if (insert.collar) owners.collarAdded(rowid);
            if (insert.ownerCheck) owners.placed(*insert.ownerCheck, rowid);
        }
        if (kind == Descarga::collar) owners.verify(*db);
    });
}

}  // namespace

DatosBaseController::DatosBaseController(APIController api) : api_(api), sincronizar_(std::move(api)) {}

// ---- Server calls ----

QCoro::Task<ResultModel> DatosBaseController::_projectAndSubProjectCollar() const {
    return api_.endpoint(QStringLiteral("BaseData/project_and_subproject_collar"), {});
}

QCoro::Task<ResultModel> DatosBaseController::_baseDataCollar(QString holeId, APIController::BodyReader reader) const {
    return api_.endpoint(QStringLiteral("BaseData/base_data_collar"), {{QStringLiteral("hold_id"), holeId}},
                         std::move(reader));
}

// ---- Downloads ----

QCoro::Task<bool> DatosBaseController::fnDescargaDatosProjectosSubProyetos() const {
    return descargaProyectos(*this);
}

QCoro::Task<bool> DatosBaseController::fnDescargaDatos(RequestMap holeIds) const {
    return descargaCollares(*this, std::move(holeIds));
}

QCoro::Task<bool> DatosBaseController::descargaProyectos(DatosBaseController self) {
    ResultModel answer = co_await self._projectAndSubProjectCollar();
    if (!answer.status()) co_return true;
    try {
        std::vector<TablaDescargada> tables = co_await fetchTables(self.sincronizar_, std::move(answer), nullptr);
        storeAnswer(self, tables, Descarga::proyectos);
    } catch (const std::exception& e) {
        errorLine(logSync(), "fnDescargaDatosProjectosSubProyetos", e);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> DatosBaseController::descargaCollares(DatosBaseController self, RequestMap holeIds) {
    for (const auto& [holeId, ignored] : holeIds) {
        const FastTables fast = std::make_shared<std::optional<LargeAnswer>>();
        ResultModel answer = co_await self._baseDataCollar(holeId, tablesReader(fast));
        if (!answer.status()) continue;
        try {
            std::vector<TablaDescargada> tables = co_await fetchTables(self.sincronizar_, std::move(answer), fast);
            storeAnswer(self, tables, Descarga::collar);
        } catch (const std::exception& e) {
            // The collars stored before it stay; the later ones are not asked for.
            errorLine(logSync(), "fnDescargaDatos", holeId + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            co_return false;
        }
    }
    co_return true;
}

// ---- Collar wipe ----

void DatosBaseController::fnLimpiarTablasCollar(const QString& holeId) const {
    auto db = database();
    db->transaction([&] {
        const QString collarTable = QString::fromLatin1(CollarModel::kTable);
        if (!db->tableExists(collarTable)) return;
        const QString quoted = SqliteDb::quoteIdentifier(collarTable);
        const Rows collars =
            db->query(QStringLiteral("SELECT \"id\" FROM %1 WHERE \"HoleId\" = ?").arg(quoted), {holeId});
        if (collars.empty()) return;
        db->exec(QStringLiteral("DELETE FROM %1 WHERE \"HoleId\" = ?").arg(quoted), {holeId});
        // Every collar of the HoleId: rows left under an id would reappear under the next collar
        // that is given that id.
        for (const LoggingTable& step : LoggingTables::all()) {
            if (!step.wiped()) continue;
            const QString table = step.tableName();
            if (!db->tableExists(table)) continue;
            const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                    .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(step.column()));
            for (const Row& collar : collars) db->exec(sql, {collar.valueAt(0)});
        }
    });
}

}  // namespace kelmaro
