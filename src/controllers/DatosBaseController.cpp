#include "controllers/DatosBaseController.h"

namespace kelmaro {

DatosBaseController::DatosBaseController(APIController api) : api_(api), sincronizar_(std::move(api)) {}

// ---- Server calls ----

QCoro::Task<ResultModel> DatosBaseController::_projectAndSubProjectCollar() const {
    return api_.endpoint(QStringLiteral("BaseData/project_and_subproject_collar"), {});
}

QCoro::Task<ResultModel> DatosBaseController::_baseDataCollar(QString holeId) const {
    return api_.endpoint(QStringLiteral("BaseData/base_data_collar"), {{QStringLiteral("hold_id"), holeId}});
}

}  // namespace kelmaro
