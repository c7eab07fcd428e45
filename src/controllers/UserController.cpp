/*
 * Signs a user in by returning the API client's own task, with the credentials sent as two form
 * fields.
 */
#include "controllers/UserController.h"

namespace kelmaro {

UserController::UserController(APIController api) : api_(std::move(api)) {}

QCoro::Task<ResultModel> UserController::login(QString username, QString password) const {
    return api_.signInEndpoint({{QStringLiteral("username"), username}, {QStringLiteral("password"), password}});
}

}  // namespace kelmaro
