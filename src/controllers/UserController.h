#pragma once

#include "controllers/APIController.h"
#include "models/ResultModel.h"

#include <qcoro/qcorotask.h>
#include <QString>

namespace kelmaro {

// Signing in against the server.
class UserController {
public:
    explicit UserController(APIController api = APIController());

    // "api/sign_in" with the form fields "username" and "password" and no header. On success the
    // data holds "token" and "userInfo". Neither the password nor the answer is printed.
    QCoro::Task<ResultModel> login(QString username, QString password) const;

private:
    APIController api_;
};

}  // namespace kelmaro
