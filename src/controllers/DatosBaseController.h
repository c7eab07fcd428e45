#pragma once

#include "controllers/APIController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "models/ResultModel.h"

#include <qcoro/qcorotask.h>
#include <QString>

namespace kelmaro {

// Brings projects and collars from the server into the local database.
class DatosBaseController : public DBKelmaro {
public:
    explicit DatosBaseController(APIController api = APIController());

protected:
    // Server calls that feed the downloads.

    // "BaseData/project_and_subproject_collar", no fields: data maps table name -> rows (the
    // user's projects, sub-projects, assignments, companies and geologist links).
    QCoro::Task<ResultModel> _projectAndSubProjectCollar() const;
    // "BaseData/base_data_collar", "hold_id" = the HoleId: data maps table name -> rows (the
    // collar row, its project and sub-project and its logging rows).
    QCoro::Task<ResultModel> _baseDataCollar(QString holeId) const;

    const APIController& api() const { return api_; }
    const SincronizarController& sincronizar() const { return sincronizar_; }

private:
    APIController api_;
    SincronizarController sincronizar_;
};

}  // namespace kelmaro
