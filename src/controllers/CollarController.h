#pragma once

#include "controllers/APIController.h"
#include "controllers/DBKelmaro.h"
#include "models/ResultModel.h"

#include <qcoro/qcorotask.h>
#include <QtGlobal>

namespace kelmaro {

// Collars of the signed-in user.
class CollarController : public DBKelmaro {
public:
    explicit CollarController(APIController api = APIController());

    // Server calls.

    // "sincronizar/collars_x_usuario_and_subproject", "sub_proyecto_id": data is the list of the
    // sub-project's collars on the server ("id", "HoleId", "projectName", ... "DateStart").
    QCoro::Task<ResultModel> getCollarsForUserAndSubProject(qint64 subProyectoId) const;
    // The same call, its answer offered to the reader first (a sub-project of thousands of
    // collars), which runs on a pool thread: it must do pure work only.
    QCoro::Task<ResultModel> getCollarsForUserAndSubProject(qint64 subProyectoId,
                                                            APIController::BodyReader reader) const;

protected:
    const APIController& api() const { return api_; }

private:
    APIController api_;
};

}  // namespace kelmaro
