/*
 * Asks the server for a sub-project's collars through the client given at construction; the two
 * overloads send the same request and differ in how the answer is read.
 */
#include "controllers/CollarController.h"

namespace kelmaro {

CollarController::CollarController(APIController api) : api_(std::move(api)) {}

// ---- Server calls ----

QCoro::Task<ResultModel> CollarController::getCollarsForUserAndSubProject(qint64 subProyectoId) const {
    // No coroutine of its own: the id becomes text (42 as "42") before the client's task is
    // returned.
    return api_.endpoint(QStringLiteral("sincronizar/collars_x_usuario_and_subproject"),
                         {{QStringLiteral("sub_proyecto_id"), QString::number(subProyectoId)}});
}

QCoro::Task<ResultModel> CollarController::getCollarsForUserAndSubProject(qint64 subProyectoId,
                                                                          APIController::BodyReader reader) const {
    // Whatever the moved reader captures must stay valid until the pool thread finishes with it.
    return api_.endpoint(QStringLiteral("sincronizar/collars_x_usuario_and_subproject"),
                         {{QStringLiteral("sub_proyecto_id"), QString::number(subProyectoId)}}, std::move(reader),
                         APIController::ReadOn::pool);
}

}  // namespace kelmaro
