#include "controllers/CatalogoController.h"

#include "controllers/GeneralController.h"
#include "models/LoggingTables.h"
#include "models/TablaSincroLocalModel.h"
#include "support/AnswerMembers.h"
#include "support/DateText.h"
#include "support/JsonRow.h"
#include "support/LargeAnswer.h"
#include "support/Log.h"
#include "support/StatusSync.h"

#include <QDateTime>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void refuse(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

void print(const QString& line) {
    consoleLine(logSync(), line);
}

void printFailure(const QString& line) {
    failureLine(logSync(), line);
}

Worker& catalogWorker() {
    static Worker handle;
    return handle;
}

QDateTime dateTimeOf(const QString& text, const QString& what) {
    const QDateTime value = DateText::read(text);
    if (!value.isValid()) refuse(QStringLiteral("%1 '%2' is not a date and time").arg(what, text));
    return value;
}

qint64 countRows(SqliteDb& db, const QString& table) {
    try {
        const Rows rows = db.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqliteDb::quoteIdentifier(table)));
        return rows.empty() ? 0 : rows.front().valueAt(0).toLongLong();
    } catch (const DatabaseError&) {
        return 0;  // the table does not exist locally
    }
}

// The newest registry time of the table, its name in any letter case, or nothing.
std::optional<QString> registryTime(SqliteDb& db, const QString& table) {
    try {
        const Rows rows = db.query(
            QStringLiteral("SELECT \"updated_at\" FROM \"tb_sincronizacion_local_app\" WHERE \"nombre_tabla\" = ? "
                           "COLLATE NOCASE ORDER BY \"updated_at\" DESC LIMIT 1"),
            {table});
        if (rows.empty()) return std::nullopt;
        return rows.front().valueAt(0).toString();
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

// True when the catalog has to be loaded again: it is empty locally, or the server changed it
// after its last registered load.
bool isStale(SqliteDb& db, const Json& definition) {
    const QString name = AnswerMembers::text(definition, "nombre_tabla");
    const QDateTime server =
        dateTimeOf(AnswerMembers::text(definition, "ultima_actualizacion"), QStringLiteral("ultima_actualizacion"));
    if (countRows(db, name) == 0) return true;
    const std::optional<QString> stored = registryTime(db, name);
    if (!stored) return false;
    const QDateTime local = dateTimeOf(*stored, QStringLiteral("updated_at"));
    const int sign = server < local ? -1 : (server == local ? 0 : 1);
    print(QString::number(sign));
    print(local.toString(Qt::ISODateWithMs));
    print(server.toString(Qt::ISODateWithMs));
    return sign > 0;
}

// Why a name of the server's catalog list is not a catalog this run may empty and fill, or
// nothing when it is one: the run writes catalogs only, whatever the list names, so that no
// logging row and no change not yet uploaded is ever replaced by the server's rows.
std::optional<QString> notACatalog(SqliteDb& db, const QString& name) {
    // SQLite's own tables (sqlite_sequence sets the ids of every AUTOINCREMENT table).
    if (name.trimmed().startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) {
        return QStringLiteral("a table of SQLite's own");
    }
    if (LoggingTables::find(name)) return QStringLiteral("a logging table");
    if (DBKelmaro::bookkeepingTables().contains(name.trimmed(), Qt::CaseInsensitive)) {
        return QStringLiteral("a bookkeeping table");
    }
    if (db.tableExists(QStringLiteral("tb_sincronizacion_local_app")) &&
        db.hasRow(QStringLiteral("SELECT 1 FROM \"tb_sincronizacion_local_app\" WHERE lower(trim(\"nombre_tabla\")) = "
                                 "lower(trim(?)) AND \"tipo_tabla_id\" = ? LIMIT 1"),
                  {name, TablaSincroLocalModel::kTipoPestana})) {
        return QStringLiteral("registered as a logging table");
    }
    if (StatusSync::pendingRowsIn(db, name.trimmed())) return QStringLiteral("it holds changes not yet uploaded");
    return std::nullopt;
}

// The same for what the catalog list says of it: an entry of another kind is no catalog, and a
// registry id that another table holds is never taken from it.
std::optional<QString> notACatalog(SqliteDb& db, const QString& name, const Json* definition,
                                   std::optional<qint64> id) {
    if (std::optional<QString> why = notACatalog(db, name)) return why;
    if (!definition) return std::nullopt;
    const qint64 tipo = AnswerMembers::wholeNumberOr(*definition, "tipo_tabla_id", 0);
    if (tipo != 1) return QStringLiteral("listed with tipo_tabla_id %1").arg(tipo);
    if (!id) return std::nullopt;
    if (const std::optional<QString> holder =
            TablaSincroLocalModel::holderOtherThan(*id, AnswerMembers::text(*definition, "nombre_tabla"))) {
        return QStringLiteral("its id %1 is registered for %2").arg(*id).arg(*holder);
    }
    return std::nullopt;
}

// A note, not a failure: the run was not asked to write anything but catalogs.
void passOver(const QString& name, const QString& why) {
    print(QStringLiteral("%1 is not a catalog (%2); passed over").arg(name, why));
}

const Json* definitionOf(const Json& definitions, const QString& name) {
    const QString wanted = name.trimmed().toLower();
    for (const Json& definition : definitions) {
        if (!definition.is_object()) continue;
        if (JsonRow::text(definition, "nombre_tabla").trimmed().toLower() == wanted) return &definition;
    }
    return nullptr;
}

// A page of catalog rows: the answer and, when the fast reader took it whole, what it read.
class Pagina {
public:
    ResultModel result;
    std::shared_ptr<std::optional<LargeAnswer>> fast = std::make_shared<std::optional<LargeAnswer>>();

    APIController::BodyReader reader() const {
        return [into = fast](const char* data, std::size_t size,
                             std::size_t capacity) -> std::optional<APIController::Envelope> {
            *into = LargeAnswer::read(data, size, capacity, LargeAnswer::Shape::page);
            if (!*into) return std::nullopt;
            return APIController::Envelope{(*into)->status, (*into)->message};
        };
    }
    // The page's data as far as its "informacion" goes: the answer's, or what the fast reader read.
    const Json& data() {
        if (!*fast) return result.data();
        if (read.is_null()) read = Json{{"informacion", (*fast)->info}};
        return read;
    }

private:
    Json read;
};

// The rows of one page of a catalog, checked before anything is written.
void takeRows(Pagina& page, int number, const QString& name, std::vector<Row>& rows) {
    if (*page.fast) {
        std::vector<Row>& read = (*page.fast)->rows;
        rows.insert(rows.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        read.clear();
        return;
    }
    try {
        for (const Json& row : AnswerMembers::list(page.result.data(), "registros")) rows.push_back(JsonRow::toRow(row));
    } catch (const std::exception& e) {
        refuse(QStringLiteral("page %1 of %2: %3").arg(number).arg(name, QString::fromUtf8(e.what())));
    }
}

// "registros_totales" of the first page, 0 when it is not a whole number.
qint64 totalOf(const Json& first) {
    const Json& info = AnswerMembers::objectMember(first, "informacion");
    return std::max<qint64>(0, AnswerMembers::wholeNumberOr(info, "registros_totales", 0));
}

// The registry id of a catalog: its definition's "id" as a whole number, none when it is absent,
// not one, or not above 0. Without one, catalogs would replace each other's registry row.
std::optional<qint64> registryIdOf(const Json& definition) {
    const qint64 id = AnswerMembers::wholeNumberOr(definition, "id", 0);
    if (id <= 0) return std::nullopt;
    return id;
}

// The pages to ask for: "paginas", but never more than "registros_totales" fill, so that an
// announced count without end cannot keep a run (and its status value) going for good.
int pagesOf(const Json& first) {
    const Json& info = AnswerMembers::objectMember(first, "informacion");
    const qint64 pages = AnswerMembers::wholeNumberOr(info, "paginas", 0);
    const qint64 total = totalOf(first);
    const qint64 page = SincronizarController::kRegistrosPorPagina;
    const qint64 filled = total / page + (total % page != 0 ? 1 : 0);
    if (pages < 0) return 0;
    return static_cast<int>(std::min<qint64>({pages, filled, std::numeric_limits<int>::max()}));
}

}  // namespace

CatalogoController::CatalogoController(APIController api) : sincronizar_(std::move(api)) {}

ReceivePort& CatalogoController::receivePortCatalogo() {
    static ReceivePort* port = ReceivePort::createProcessWide(QStringLiteral("receivePortCatalogo"));
    return *port;
}

void CatalogoController::initCatalogo(RequestMap map) {
    Worker& handle = catalogWorker();
    handle.stop();
    ParametroCatalogo message{std::move(map), receivePortCatalogo().sendPort()};
    handle = Worker::start([message](const Worker::Control& control) { _checkCatalog(message, control); },
                           QStringLiteral("catalog worker"));
}

void CatalogoController::_checkCatalog(ParametroCatalogo message, const Worker::Control& control) {
    control.post(message.sendPort, QVariant::fromValue(message.map));
}

QCoro::Task<bool> CatalogoController::fnSincronizarCatalogos(RequestMap map) const {
    return sincronizar(*this, std::move(map));
}

QCoro::Task<bool> CatalogoController::fnProcesarListaParaActualizar(RequestMap map,
                                                                    nlohmann::ordered_json definitions,
                                                                    OpcionesCarga opciones) const {
    return procesar(*this, std::move(map), std::move(definitions), std::move(opciones));
}

QCoro::Task<bool> CatalogoController::sincronizar(CatalogoController self, RequestMap map) {
    bool loaded = false;
    try {
        const bool conectado = co_await GeneralController::hayConexionInternet();
        if (!conectado) {
            printFailure(QStringLiteral("Conexión: false"));
            co_return false;
        }
        // A map that names catalogs needs their definitions too, so the list is always asked.
        const bool automatic = map.isEmpty();
        const ResultModel list = co_await self.sincronizar_.listaTablasPorTipo();
        Json definitions = list.status() ? AnswerMembers::list(list.data(), "tablas") : Json::array();
        if (automatic) {
            auto db = self.db_.database();
            for (const Json& definition : definitions) {
                if (isStale(*db, definition)) map.set(AnswerMembers::text(definition, "nombre_tabla"), true);
            }
        }
        loaded = co_await procesar(self, std::move(map), std::move(definitions), OpcionesCarga{});
        print(QStringLiteral("OK"));
    } catch (const std::exception& e) {
        printFailure(QString::fromUtf8(e.what()));
        printFailure(QStringLiteral("CATCH"));
        co_return false;
    }
    co_return loaded;
}

QCoro::Task<bool> CatalogoController::procesar(CatalogoController self, RequestMap map,
                                               nlohmann::ordered_json definitions, OpcionesCarga opciones) {
    int loaded = 0;
    // Names that are no catalog were not asked for as catalogs: passing them over is no failure.
    int passedOver = 0;
    try {
        for (const auto& [key, wanted] : map) {
            if (!wanted) continue;
            // Named again for the lambda below: clang before 16 cannot capture a structured binding.
            const QString& name = key;
            const Json* definition = definitionOf(definitions, name);
            const std::optional<qint64> id = definition ? registryIdOf(*definition) : std::nullopt;
            if (const std::optional<QString> why = notACatalog(*self.db_.database(), name, definition, id)) {
                passOver(name, *why);
                ++passedOver;
                continue;
            }
            // Without a registry id there is nothing to ask the server for.
            if (definition && !id) {
                printFailure(QStringLiteral("Error: %1: its definition has no decimal \"id\"; passed over").arg(name));
                continue;
            }
            Pagina first;
            first.result = co_await self.sincronizar_.obtenerInfoDatosTabla(name, 1, first.reader());
            if (!first.result.status()) {
                printFailure(QStringLiteral("Error: %1: %2").arg(name, first.result.message()));
                continue;
            }
            if (!definition) refuse(QStringLiteral("the server's catalog list has no %1").arg(name));
            const Json& firstData = first.data();
            const int pages = pagesOf(firstData);
            const qint64 total = totalOf(firstData);
            // Every page arrives before the catalog is touched. An empty page is the end, whatever
            // the counts announced.
            std::vector<Row> rows;
            for (int page = 1; page <= pages; ++page) {
                const size_t before = rows.size();
                if (page == 1) {
                    takeRows(first, page, name, rows);
                } else {
                    Pagina next;
                    next.result = co_await self.sincronizar_.obtenerInfoDatosTabla(name, page, next.reader());
                    if (!next.result.status())
                        refuse(QStringLiteral("page %1 of %2: %3").arg(page).arg(name, next.result.message()));
                    takeRows(next, page, name, rows);
                }
                if (opciones.onRow) {
                    for (size_t count = before + 1; count <= rows.size(); ++count)
                        opciones.onRow(name, static_cast<qint64>(count), total);
                }
                if (rows.size() == before) break;
            }
            // Absent, or not a whole number: 0.
            const qint64 tipo = AnswerMembers::wholeNumberOr(*definition, "tipo_tabla_id", 0);
            const qint64 order = AnswerMembers::wholeNumberOr(*definition, "order_table", 0);
            const QString registered = AnswerMembers::text(*definition, "nombre_tabla");
            auto db = self.db_.database();
            const QString create = opciones.crearTabla ? JsonRow::text(*definition, "create_tabla_sqllite") : QString();
            bool stored = true;
            std::optional<QString> refused;
            db->transaction([&] {
                // Asked again where it writes: a change saved while the pages arrived counts too.
                refused = notACatalog(*db, name, definition, id);
                if (refused) return;
                // The text is the server's; the guarded executor runs only a CREATE of this table.
                // A text it refuses is printed; a catalog already there still loads.
                if (!create.isEmpty()) {
                    try {
                        self.db_.fnCrearTabla(create, name);
                    } catch (const DatabaseError& e) {
                        errorLine(logSync(), "fnCrearTabla", name + QStringLiteral(": ") + QString::fromUtf8(e.what()));
                    }
                }
                if (db->tableExists(name)) {
                    db->exec(QStringLiteral("DELETE FROM %1").arg(SqliteDb::quoteIdentifier(name)));
                    // A row the table refuses is printed and dropped; the catalog's other rows still go in.
                    self.sincronizar_.fnInsertarRegistrosTabla(name, rows);
                } else if (opciones.crearTabla) {
                    // Its CREATE text failed: nothing of it was stored, so it is not registered as
                    // loaded, and the run goes on with the next catalog.
                    stored = false;
                    return;
                } else {
                    errorLine(logSync(), "fnBorrarTabla", QStringLiteral("no such table: %1").arg(name));
                }
                if (self.fnActualizarRegistroSincronizacion(*id, *id, tipo, registered, order) <= 0) {
                    refuse(QStringLiteral("the registry row of %1 could not be replaced").arg(name));
                }
            });
            if (refused) {
                passOver(name, *refused);
                ++passedOver;
                continue;
            }
            if (!stored) {
                printFailure(QStringLiteral("Error: %1: no such table after its CREATE text; passed over").arg(name));
                continue;
            }
            ++loaded;
            if (opciones.onLoaded) opciones.onLoaded(name);
        }
    } catch (const std::exception& e) {
        printFailure(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
    }
    co_return loaded + passedOver == map.size();
}

qint64 CatalogoController::fnActualizarRegistroSincronizacion(qint64 id, qint64 serverTableId, qint64 tipoTabla,
                                                              const QString& nombreTabla, qint64 orderTable) const {
    try {
        return TablaSincroLocalModel::fnRegistrarTabla(id, serverTableId, tipoTabla, nombreTabla, orderTable,
                                                       TablaSincroLocalModel::Registro::reemplazo);
    } catch (const std::exception& e) {
        printFailure(QStringLiteral("fnActualizarRegistroSincronizacion: ") + QString::fromUtf8(e.what()));
        return 0;
    }
}

}  // namespace kelmaro
