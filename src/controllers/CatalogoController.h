#pragma once

#include "controllers/APIController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "support/ReceivePort.h"
#include "support/RequestMap.h"
#include "support/SendPort.h"
#include "support/Worker.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

namespace kelmaro {

// What the catalog trigger worker is started with: catalog name -> true (empty: the automatic
// run, which finds the stale catalogs itself) and where to post it.
struct ParametroCatalogo {
    RequestMap map;
    SendPort sendPort;
};

// How a catalog load differs for its caller. The catalogs page runs each catalog's CREATE text
// with the swap and follows the rows as they arrive; the automatic run does neither.
struct OpcionesCarga {
    // Run the definition's "create_tabla_sqllite" (guarded) in the swap, before the rows go in.
    bool crearTabla = false;
    // After each row of the catalog has arrived, with the count so far and the catalog's
    // "registros_totales" (0 when it is not a number); nothing is written yet.
    std::function<void(const QString& name, qint64 count, qint64 total)> onRow;
    // After the catalog's rows and registry row were replaced.
    std::function<void(const QString& name)> onLoaded;
};

// The automatic catalog synchronisation and its trigger. A catalog that needs refreshing is
// fetched whole, page by page, and only then replaced, together with its registry row, in one
// transaction; a catalog whose pages did not all arrive stays as it was.
class CatalogoController {
public:
    explicit CatalogoController(APIController api = APIController());

    // The catalog download: 1 running, 0 done or idle (the start value), 2 failed. Event loop only.
    inline static int catalogo = 0;
    // Created on first use, never closed; carries a RequestMap.
    static ReceivePort& receivePortCatalogo();
    // Stops the previous catalog worker (which then never posts, if it had not yet) and starts
    // one that posts the map to receivePortCatalogo. A worker that cannot be started is printed.
    static void initCatalogo(RequestMap map);
    // The worker's routine: posts the message's map to its port and ends.
    static void _checkCatalog(ParametroCatalogo message, const Worker::Control& control);

    // Without a connection (GeneralController::hayConexionInternet) prints "Conexión: false" and
    // answers false, asking the server nothing. With an empty map, marks the catalogs that are
    // empty locally or whose registry time is older than the server's "ultima_actualizacion"; a
    // map that names catalogs loads those. Then loads them (fnProcesarListaParaActualizar).
    // True when every catalog asked for was loaded and registered, or none needed it.
    QCoro::Task<bool> fnSincronizarCatalogos(RequestMap map) const;
    // Loads each catalog mapped to true, in the map's order, from the catalog definitions: every
    // page first, then the catalog's rows and registry row replaced in one transaction. The
    // registry row takes the definition's "tipo_tabla_id" and "order_table", 0 when absent or no
    // whole number. These pass that catalog over (printed "Error: ...") and go on with the next:
    // a page 1 the server refuses, a definition without a decimal "id" above 0, and, where the
    // CREATE text runs, a table still missing after it. A row the table does not take is printed
    // and left out; any other failure (no definition, a page that failed or came without rows)
    // leaves that catalog as it was and ends the run. A name that is no catalog (a logging table,
    // one registered as a logging table, a bookkeeping table, one of SQLite's own "sqlite_"
    // tables, a table holding changes not yet uploaded, an entry whose "tipo_tabla_id" is not 1,
    // one whose id the registry holds for another table) is passed over with a console line and
    // never emptied or filled. A catalog's pages are read up to the first empty one, and never
    // more than "paginas" nor than "registros_totales" fill at 500 a page. True when all of them
    // were loaded or passed over as no catalog.
    QCoro::Task<bool> fnProcesarListaParaActualizar(RequestMap map, nlohmann::ordered_json definitions,
                                                    OpcionesCarga opciones = {}) const;
    // Replaces the catalog's registry row (delete by id, insert) with the current local time as
    // created_at and updated_at; answers the new row's id, 0 on failure (printed).
    qint64 fnActualizarRegistroSincronizacion(qint64 id, qint64 serverTableId, qint64 tipoTabla,
                                              const QString& nombreTabla, qint64 orderTable) const;

private:
    // The runs work on copies, so the controller may go while they wait on the server.
    static QCoro::Task<bool> sincronizar(CatalogoController self, RequestMap map);
    static QCoro::Task<bool> procesar(CatalogoController self, RequestMap map, nlohmann::ordered_json definitions,
                                      OpcionesCarga opciones);

    DBKelmaro db_;
    SincronizarController sincronizar_;
};

}  // namespace kelmaro
