#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace kelmaro {

// One table's rows of a collar that wait for upload, as the database returns them: every column
// in the table's order, status and status_sync included.
struct TablaPendiente {
    QString nombreTabla;
    Rows rows;
    bool operator==(const TablaPendiente&) const = default;
};

// A live collar that holds rows waiting for upload: its HoleId and, per registered logging table
// that has some, those rows. Tables in registry order, rows in table order.
struct BarrenoPendiente {
    QString holeId;
    std::vector<TablaPendiente> tablas;
    bool operator==(const BarrenoPendiente&) const = default;
};

// How a table's pending rows are counted on the sync-up page. Rows with code 6 (created and
// deleted locally) are uploaded but counted under none of the three.
struct ConteoSincro {
    int insert = 0;  // codes 4 and 5
    int update = 0;  // code 2
    int remove = 0;  // code 3
    bool operator==(const ConteoSincro&) const = default;
};

// The collars with changes not yet uploaded. No widgets: the sync-up page and the dashboard both
// read it. Every call reads the database afresh; nothing is cached between calls.
//
//     PendingEntriesController pending;
//     for (const BarrenoPendiente& collar : pending.fnObtenerListaBarrenosSincronizar())
//         list << collar.holeId;                      // the dashboard's list
//
// A pending row is a row of a registered logging table (tb_sincronizacion_local_app, estatus_id 1
// and tipo_tabla_id 2) whose status_sync is 2 to 6 and that belongs to the collar by the table's
// collar column in LoggingTables: tb_collar by "HoleId", tb_geotechcorelog by "Id_Collar",
// tb_pumptest by "id_collar" = the collar's id; a table not listed there by "IdCollar".
class PendingEntriesController : public DBKelmaro {
public:
    // One entry per live collar (tb_collar, status 1) that holds a pending row, in the order the
    // database returns the collars. A registered table missing locally, or lacking the collar
    // column, counts as no rows. A failure of the whole (the registry cannot be read, a live
    // collar without a HoleId) is printed and answers the empty list.
    std::vector<BarrenoPendiente> fnObtenerListaBarrenosSincronizar() const;
    // What an upload of the HoleId sends, read now: the last entry of that HoleId, or nothing.
    std::optional<BarrenoPendiente> fnEntradaDe(const QString& holeId) const;

    // The counts of one table entry.
    static ConteoSincro fnContar(const TablaPendiente& tabla);
    // The collar column of an uploaded table (the name trimmed and lower-cased to choose it).
    static QString collarColumn(const QString& nombreTabla);

    // The entry as the server takes it: {HoleId: [{nombre_tabla: [row, ...]}, ...]}, every row's
    // members in column order, integers and reals as numbers, texts as strings, NULL as null.
    static nlohmann::ordered_json toJson(const BarrenoPendiente& entry);
    // The value of "arreglo_datos_sincro": a list of one element, the entry (null when none).
    static nlohmann::ordered_json arregloDatosSincro(const std::optional<BarrenoPendiente>& entry);

    // The pending rows that a wipe of the HoleId (DatosBaseController::fnLimpiarTablasCollar)
    // would remove and that `sent` does not hold exactly as they are stored now, as
    // "table Id=n" lines. Empty when the wipe loses nothing that the server has not received.
    QStringList fnPendientesNoEnviados(const QString& holeId, const std::optional<BarrenoPendiente>& sent) const;
};

}  // namespace kelmaro
