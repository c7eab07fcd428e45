#pragma once

#include "controllers/APIController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "models/ResultModel.h"
#include "support/RequestMap.h"

#include <qcoro/qcorotask.h>
#include <QString>

namespace kelmaro {

// Brings projects and collars from the server into the local database, and takes a collar out
// of it again. A download never replaces a local row: rows already present stay as they are,
// new ones go in with the code 1 (Download).
class DatosBaseController : public DBKelmaro {
public:
    explicit DatosBaseController(APIController api = APIController());

    // The user's projects, sub-projects, assignments, companies and geologist links. Every table
    // of the answer is created from the server's definition and registered, and its rows that are
    // not yet local (looked up by "id") are stored, all in one transaction after every definition
    // has arrived. True when nothing failed locally, also when the server answered status false
    // (nothing is done then); false (printed, nothing of the answer kept) after a failure, such
    // as a definition whose id the registry holds for another table.
    QCoro::Task<bool> fnDescargaDatosProjectosSubProyetos() const;
    // Downloads each collar named by a key of the map (the values are not looked at), in order,
    // each in a transaction of its own; a collar the server does not give is passed over. A
    // collar whose rows would take the id of a local collar with another HoleId, or the Id of a
    // row of another collar, is not stored (printed); so is one whose rows clash with a local row
    // on any key or UNIQUE constraint (rows are added, never put in the place of one), or name the
    // rowid of a table that declares no such column; so is one whose logging rows name another
    // collar (IdCollar, Id_Collar) than the id its tb_collar row is stored under, or whose table
    // definition takes a registry id held by another table. Members and tables are found in any
    // letter case. The download stops at the first collar that fails and answers false; the collars
    // stored before it stay.
    QCoro::Task<bool> fnDescargaDatos(RequestMap holeIds) const;
    // Removes the collars of the HoleId and their rows from every logging table and their
    // viewing-profile assignment (the wiped tables of LoggingTables), in one transaction; tables that do not exist are
    // passed over and the evidence rows stay. A HoleId that is not local does nothing. A failing statement throws
    // DatabaseError and changes nothing.
    void fnLimpiarTablasCollar(const QString& holeId) const;

protected:
    // Server calls that feed the downloads.

    // "BaseData/project_and_subproject_collar", no fields: data maps table name -> rows (the
    // user's projects, sub-projects, assignments, companies and geologist links).
    QCoro::Task<ResultModel> _projectAndSubProjectCollar() const;
    // "BaseData/base_data_collar", "hold_id" = the HoleId: data maps table name -> rows (the
    // collar row, its project and sub-project and its logging rows). A reader, when given, reads
    // the answer first (see APIController::endpoint).
    QCoro::Task<ResultModel> _baseDataCollar(QString holeId, APIController::BodyReader reader = {}) const;

    const APIController& api() const { return api_; }
    const SincronizarController& sincronizar() const { return sincronizar_; }

private:
    // The downloads run on copies, so the controller may go while they wait on the server.
    static QCoro::Task<bool> descargaProyectos(DatosBaseController self);
    static QCoro::Task<bool> descargaCollares(DatosBaseController self, RequestMap holeIds);

    APIController api_;
    SincronizarController sincronizar_;
};

}  // namespace kelmaro
