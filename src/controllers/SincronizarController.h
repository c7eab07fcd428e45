#pragma once

#include "controllers/APIController.h"
#include "controllers/DBKelmaro.h"
#include "models/ResultModel.h"
#include "support/Row.h"

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace kelmaro {

// Table definitions and rows from the server, and the upload of local changes.
class SincronizarController : public DBKelmaro {
public:
    // Rows per page of "sincronizar/registros_datos_tabla".
    static constexpr int kRegistrosPorPagina = 500;

    explicit SincronizarController(APIController api = APIController());

    // Server calls. Each carries "Authorization" with the stored token and answers the envelope.

    // "sincronizar/lista_tablas": data {"tablas": [every table definition]}.
    QCoro::Task<ResultModel> listaTablas() const;
    // "sincronizar/obtener_tablas", "tipo_tabla" = "1": data {"tablas": [catalog definitions,
    // each with "ultima_actualizacion"]}. Prints URL_BASE first.
    QCoro::Task<ResultModel> listaTablasPorTipo() const;
    // "sincronizar/obtener_datos_tabla", "nombre_tabla": data is that table's definition. Prints
    // the client's answer after a successful exchange.
    QCoro::Task<ResultModel> datosDeTabla(QString nombreTabla) const;
    // "sincronizar/registros_datos_tabla", "nombre_tabla", "pagina" (from 1), "registros" = "500":
    // data {"informacion": {"paginas", "registros_totales"}, "registros": [rows of the page]}.
    // A reader, when given, reads the page first (see APIController::endpoint).
    QCoro::Task<ResultModel> obtenerInfoDatosTabla(QString nombreTabla, int pagina,
                                                   APIController::BodyReader reader = {}) const;
    // "sincronizar/subir_datos_sincro", "arreglo_datos_sincro" = the list as compact JSON text.
    QCoro::Task<ResultModel> subirDatosSincro(nlohmann::ordered_json arregloDatosSincro) const;

    // The upload's field written: the list as compact JSON in UTF-8, or, for a list that cannot
    // be written (a text that is not valid UTF-8), the answer's "Error: ..." message. Touches
    // nothing but its argument, so it may run off the window's thread.
    struct UploadText {
        QByteArray utf8;
        std::optional<QString> error;
    };
    static UploadText writeUpload(const nlohmann::ordered_json& arregloDatosSincro);
    // subirDatosSincro with the field written beforehand.
    QCoro::Task<ResultModel> sendUpload(UploadText text) const;

    // Local tables from the server's definitions.

    // Asks for the server's table list and creates each table locally from its CREATE text (only
    // through the guarded executor: one CREATE TABLE of the named table, never a bookkeeping
    // table), registering each logging table (tipo "2") with its order. Each definition is created
    // and registered in one transaction: one that fails (a refused or rejected text, a tipo that
    // is not a decimal text, an id already registered) changes nothing, is printed as
    // "fnDescargarYCrearTablaLocal[error]: <why>." and the others go on. Answers the number of
    // definitions handled whole; never throws. Uses nothing of the controller after its wait.
    QCoro::Task<int> fnDescargarYCrearTablaLocal() const;
    // Stores one downloaded row as it came (no status or code added), replacing a row of the same
    // key. A table that does not exist (or a bookkeeping table) drops the row; a failed insert is
    // printed. Always answers 0.
    int fnInsertarRegistroTabla(const QString& nombreTabla, const Row& row) const;
    // fnInsertarRegistroTabla for each row in order, with the same lines printed, the table
    // looked up once.
    int fnInsertarRegistrosTabla(const QString& nombreTabla, const std::vector<Row>& rows) const;

protected:
    const APIController& api() const { return api_; }

private:
    // One row of fnInsertarRegistroTabla; `exists` keeps whether the table is there once known.
    void insertarRegistro(const QString& nombreTabla, const Row& row, std::optional<bool>& exists) const;

    APIController api_;
};

}  // namespace kelmaro
