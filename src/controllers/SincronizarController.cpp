/*
 * Talks to the server's synchronisation calls, creates local tables from the definitions it sends,
 * and stores rows in them. A definition goes through creation and, for logging tables,
 * registration in one transaction; a failing one is printed and the rest go on. An upload is first
 * written as JSON text and then sent, so a text that cannot be written never reaches the server.
 * Failures of local work are printed to the log rather than thrown to the caller.
 */
#include "controllers/SincronizarController.h"

#include "models/TablaSincroLocalModel.h"
#include "support/AnswerMembers.h"
#include "support/ConfigAsset.h"
#include "support/Log.h"

#include <optional>
#include <stdexcept>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

// Throws and never returns; the attribute tells the compiler so.
[[noreturn]] void refuse(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

// Creates one definition's table and registers it when it is a logging table, all or nothing.
void createFromDefinition(const DBKelmaro& local, const Json& definition) {
    AnswerMembers::object(definition, QStringLiteral("a table definition"));
    // The name is read before the try block so that every later failure can be reported with it; a
    // definition without a usable name fails with no prefix.
    const QString nombre = AnswerMembers::text(definition, "nombre_tabla");
    try {
        const QString sql = AnswerMembers::text(definition, "create_tabla_sqllite");
        auto db = local.database();
        db->transaction([&] {
            local.fnCrearTabla(sql, nombre);
            // This return leaves only the lambda: the transaction still ends normally, so a table
            // of another type is created but not registered.
            if (AnswerMembers::decimalText(definition, "tipo_tabla_id") != TablaSincroLocalModel::kTipoPestana) return;
            const qint64 id = AnswerMembers::wholeNumber(definition, "id");
            // The registry was emptied with the database at sign-in: an id met twice is refused.
            TablaSincroLocalModel::fnRegistrarTabla(id, id, TablaSincroLocalModel::kTipoPestana, nombre,
                                                    AnswerMembers::wholeNumber(definition, "order_table"),
                                                    TablaSincroLocalModel::Registro::nuevo);
        });
    } catch (const std::exception& e) {
        refuse(nombre + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

// Ends the printed reason with exactly one added full stop, or none if it has one: "no answer"
// becomes "no answer.".
void printFailure(const QString& why) {
    const bool ended = why.endsWith(QLatin1Char('.'));
    errorLine(logSync(), "fnDescargarYCrearTablaLocal", ended ? why : QString(why + QLatin1Char('.')));
}

// Counts the definitions carried out: five with one failing give 4. The result 0 stands for a
// status of false, an unreadable list and a list with no success alike; the printed line tells
// them apart.
int createFromList(const ResultModel& answer) {
    if (!answer.status()) {
        printFailure(answer.message());
        return 0;
    }
    // A pointer, because a reference could not be set inside the try block and used after it.
    const Json* tablas = nullptr;
    try {
        tablas = &AnswerMembers::list(answer.data(), "tablas");
    } catch (const std::exception& e) {
        printFailure(QStringLiteral("the table list: ") + QString::fromUtf8(e.what()));
        return 0;
    }
    const DBKelmaro local;
    int handled = 0;
    for (const Json& definition : *tablas) {
        // Caught per definition, so a bad one is not counted and does not stop those after it.
        try {
            createFromDefinition(local, definition);
            ++handled;
        } catch (const std::exception& e) {
            printFailure(QString::fromUtf8(e.what()));
        }
    }
    return handled;
}

}  // namespace

SincronizarController::SincronizarController(APIController api) : api_(std::move(api)) {}

// ---- Server calls ----

QCoro::Task<ResultModel> SincronizarController::listaTablas() const {
    // Hands on the task of endpoint without awaiting it, so this is a plain function with no
    // coroutine frame of its own.
    return api_.endpoint(QStringLiteral("sincronizar/lista_tablas"), {});
}

QCoro::Task<ResultModel> SincronizarController::listaTablasPorTipo() const {
    consoleLine(logApi(), ConfigAsset::instance().value(QStringLiteral("URL_BASE")));
    // Fields are built before the wait: g++ 12 mishandles braced lists inside co_await.
    APIController::Fields fields{{QStringLiteral("tipo_tabla"), QStringLiteral("1")}};
    co_return co_await api_.endpoint(QStringLiteral("sincronizar/obtener_tablas"), std::move(fields));
}

QCoro::Task<ResultModel> SincronizarController::datosDeTabla(QString nombreTabla) const {
    return api_.endpoint(QStringLiteral("sincronizar/obtener_datos_tabla"),
                         {{QStringLiteral("nombre_tabla"), nombreTabla}}, APIController::Echo::answer);
}

QCoro::Task<ResultModel> SincronizarController::obtenerInfoDatosTabla(QString nombreTabla, int pagina,
                                                                       APIController::BodyReader reader) const {
    // The page size is a constant of the class, so a caller walks through a table by changing
    // pagina alone. Both numbers travel as decimal text.
    return api_.endpoint(QStringLiteral("sincronizar/registros_datos_tabla"),
                         {{QStringLiteral("nombre_tabla"), nombreTabla},
                          {QStringLiteral("pagina"), QString::number(pagina)},
                          {QStringLiteral("registros"), QString::number(kRegistrosPorPagina)}},
                         std::move(reader));
}

QCoro::Task<ResultModel> SincronizarController::subirDatosSincro(nlohmann::ordered_json arregloDatosSincro) const {
    return sendUpload(writeUpload(arregloDatosSincro));
}

// Does the writing apart from the sending and uses no member. It does not throw for a text that
// cannot be written: the reason goes into error, which sendUpload tests before anything else.
SincronizarController::UploadText SincronizarController::writeUpload(const nlohmann::ordered_json& arregloDatosSincro) {
    UploadText written;
    try {
        const std::string text = arregloDatosSincro.dump();
        // QByteArray copies the bytes here, as it must, since text ends with this block.
        written.utf8 = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    } catch (const std::exception& e) {
        // A text that is not valid UTF-8 cannot be written as JSON.
        written.error = QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
    return written;
}

QCoro::Task<ResultModel> SincronizarController::sendUpload(UploadText text) const {
    // A writing error is answered as a ResultModel made from its text, without calling the server,
    // so the caller handles it like any other answer.
    if (text.error) {
        ResultModel failed;
        failed.init(*text.error);
        co_return failed;
    }
    // Sent as the UTF-8 it was written in.
    APIController::Fields fields{{QStringLiteral("arreglo_datos_sincro"), FieldText::utf8(std::move(text.utf8))}};
    co_return co_await api_.endpoint(QStringLiteral("sincronizar/subir_datos_sincro"), std::move(fields));
}

// ---- Local tables from the server's definitions ----

QCoro::Task<int> SincronizarController::fnDescargarYCrearTablaLocal() const {
    const ResultModel answer = co_await listaTablas();
    // Nothing of the controller is used past the wait: its owner may have gone meanwhile.
    try {
        // createFromList prints the failures of single definitions itself; the catch below takes
        // whatever still escapes it and the answer becomes 0.
        co_return createFromList(answer);
    } catch (const std::exception& e) {
        printFailure(QString::fromUtf8(e.what()));
    }
    co_return 0;
}

// The result is 0 whether or not the row was stored; a failure shows only in the log.
int SincronizarController::fnInsertarRegistroTabla(const QString& nombreTabla, const Row& row) const {
    std::optional<bool> exists;
    insertarRegistro(nombreTabla, row, exists);
    return 0;
}

// One existence answer is shared by the whole batch, so 500 rows need a single look-up. Each row
// is stored by itself: one that fails is printed and the others still go in.
int SincronizarController::fnInsertarRegistrosTabla(const QString& nombreTabla, const std::vector<Row>& rows) const {
    std::optional<bool> exists;
    for (const Row& row : rows) insertarRegistro(nombreTabla, row, exists);
    return 0;
}

void SincronizarController::insertarRegistro(const QString& nombreTabla, const Row& row,
                                             std::optional<bool>& exists) const {
    try {
        // The app's own bookkeeping tables are refused in any letter case, since SQLite table
        // names ignore case and another spelling would reach the same table.
        if (DBKelmaro::bookkeepingTables().contains(nombreTabla, Qt::CaseInsensitive)) {
            errorLine(logSync(), "fnInsertarRegistroTabla",
                      QStringLiteral("%1 is not a table of the server").arg(nombreTabla));
            return;
        }
        // Inserting rows creates no table: the answer holds for the rows after it.
        if (!exists) exists = fnExiste(nombreTabla);
        // Rows for a table that does not exist locally are passed over without a message.
        if (!*exists) return;
        // Replace lets the incoming row take the place of a local one with the same key, unlike
        // the downloads of DatosBaseController, which keep the local row.
        database()->insertRow(nombreTabla, row, SqliteDb::Conflict::Replace);
    } catch (const std::exception& e) {
        errorLine(logSync(), "fnInsertarRegistroTabla", e);
    }
}

}  // namespace kelmaro
