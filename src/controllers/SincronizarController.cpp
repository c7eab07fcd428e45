#include "controllers/SincronizarController.h"

#include "models/TablaSincroLocalModel.h"
#include "support/ConfigAsset.h"
#include "support/Log.h"
#include "support/NumberText.h"

#include <QDateTime>
#include <stdexcept>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void refuse(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

QString kindOf(const Json& value) {
    return QString::fromLatin1(value.type_name());
}

// A member that must be a non-empty text.
QString textMember(const Json& definition, const char* key) {
    const auto found = definition.find(key);
    if (found == definition.end()) refuse(QStringLiteral("the definition has no \"%1\"").arg(QLatin1String(key)));
    if (!found->is_string()) {
        refuse(QStringLiteral("\"%1\" is %2, not a text").arg(QLatin1String(key), kindOf(*found)));
    }
    const QString text = QString::fromStdString(found->get<std::string>());
    if (text.isEmpty()) refuse(QStringLiteral("\"%1\" is empty").arg(QLatin1String(key)));
    return text;
}

// A member that must be a decimal text.
qint64 decimalTextMember(const Json& definition, const char* key) {
    const QString text = textMember(definition, key);
    const auto value = NumberText::parseInteger(text);
    if (!value) refuse(QStringLiteral("\"%1\" is '%2', not a decimal text").arg(QLatin1String(key), text));
    return *value;
}

// A member that must spell a whole number: a decimal text (as the server sends it) or a JSON integer.
qint64 integerMember(const Json& definition, const char* key) {
    const auto found = definition.find(key);
    if (found != definition.end() && found->is_number_integer()) return found->get<qint64>();
    return decimalTextMember(definition, key);
}

// Creates one definition's table and registers it when it is a logging table, all or nothing.
void createFromDefinition(const DBKelmaro& local, const Json& definition) {
    if (!definition.is_object())
        refuse(QStringLiteral("a table definition is %1, not an object").arg(kindOf(definition)));
    const QString nombre = textMember(definition, "nombre_tabla");
    try {
        const QString sql = textMember(definition, "create_tabla_sqllite");
        auto db = local.database();
        db->transaction([&] {
            local.fnCrearTabla(sql, nombre);
            // One time for both columns: local date and time, ISO 8601 without a zone.
            const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
            if (decimalTextMember(definition, "tipo_tabla_id") != TablaSincroLocalModel::kTipoPestana) return;
            const qint64 id = integerMember(definition, "id");
            db->insertRow(TablaSincroLocalModel::tableName(),
                          Row{
                              {QStringLiteral("id"), id},
                              {QStringLiteral("tb_sincronizacion_app_id"), id},
                              {QStringLiteral("tipo_tabla_id"), TablaSincroLocalModel::kTipoPestana},
                              {QStringLiteral("nombre_tabla"), nombre},
                              {QStringLiteral("estatus_id"), 1},
                              {QStringLiteral("order_table"), integerMember(definition, "order_table")},
                              {QStringLiteral("created_at"), now},
                              {QStringLiteral("updated_at"), now},
                          });
        });
    } catch (const std::exception& e) {
        refuse(nombre + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

void printFailure(const QString& why) {
    const bool ended = why.endsWith(QLatin1Char('.'));
    consoleLine(logSync(), QStringLiteral("fnDescargarYCrearTablaLocal[error]: ") + why +
                               (ended ? QString() : QStringLiteral(".")));
}

int createFromList(const ResultModel& answer) {
    if (!answer.status()) {
        printFailure(answer.message());
        return 0;
    }
    const Json& data = answer.data();
    const auto tablas = data.is_object() ? data.find("tablas") : data.end();
    if (!data.is_object() || tablas == data.end() || !tablas->is_array()) {
        printFailure(QStringLiteral("the table list holds no \"tablas\" list"));
        return 0;
    }
    const DBKelmaro local;
    int handled = 0;
    for (const Json& definition : *tablas) {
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

QCoro::Task<ResultModel> SincronizarController::obtenerInfoDatosTabla(QString nombreTabla, int pagina) const {
    return api_.endpoint(QStringLiteral("sincronizar/registros_datos_tabla"),
                         {{QStringLiteral("nombre_tabla"), nombreTabla},
                          {QStringLiteral("pagina"), QString::number(pagina)},
                          {QStringLiteral("registros"), QString::number(kRegistrosPorPagina)}});
}

QCoro::Task<ResultModel> SincronizarController::subirDatosSincro(nlohmann::ordered_json arregloDatosSincro) const {
    std::string compact;
    try {
        compact = arregloDatosSincro.dump();
    } catch (const std::exception& e) {
        // A text that is not valid UTF-8 cannot be written as JSON.
        ResultModel failed;
        failed.init(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
        co_return failed;
    }
    APIController::Fields fields{{QStringLiteral("arreglo_datos_sincro"), QString::fromStdString(compact)}};
    co_return co_await api_.endpoint(QStringLiteral("sincronizar/subir_datos_sincro"), std::move(fields));
}

// ---- Local tables from the server's definitions ----

QCoro::Task<int> SincronizarController::fnDescargarYCrearTablaLocal() const {
    const ResultModel answer = co_await listaTablas();
    // Nothing of the controller is used past the wait: its owner may have gone meanwhile.
    try {
        co_return createFromList(answer);
    } catch (const std::exception& e) {
        printFailure(QString::fromUtf8(e.what()));
    }
    co_return 0;
}

int SincronizarController::fnInsertarRegistroTabla(const QString& nombreTabla, const Row& row) const {
    try {
        if (DBKelmaro::bookkeepingTables().contains(nombreTabla, Qt::CaseInsensitive)) {
            consoleLine(
                logSync(),
                QStringLiteral("fnInsertarRegistroTabla[error]: %1 is not a table of the server").arg(nombreTabla));
            return 0;
        }
        if (!fnExiste(nombreTabla)) return 0;
        database()->insertRow(nombreTabla, row, SqliteDb::Conflict::Replace);
    } catch (const std::exception& e) {
        consoleLine(logSync(), QStringLiteral("fnInsertarRegistroTabla[error]: %1").arg(QString::fromUtf8(e.what())));
    }
    return 0;
}

}  // namespace kelmaro
