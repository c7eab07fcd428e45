#pragma once

#include <QtGlobal>

namespace kelmaro {

// The signed-in user as the preferences keep it ("userInfo", the server's user object as JSON).
class SignedInUser {
public:
    SignedInUser() = delete;

    // The user's id: the integer value of the object's "id", a decimal text. 0 when "userInfo"
    // is absent, is not a JSON object, or its "id" is not a decimal text.
    static qint64 id();
};

}  // namespace kelmaro
