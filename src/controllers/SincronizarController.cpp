#include "controllers/SincronizarController.h"

#include "support/ConfigAsset.h"
#include "support/Log.h"

namespace kelmaro {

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
    return api_.endpoint(QStringLiteral("sincronizar/obtener_datos_tabla"), {{QStringLiteral("nombre_tabla"), nombreTabla}},
                         APIController::Echo::answer);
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

}  // namespace kelmaro
