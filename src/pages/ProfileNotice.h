#pragma once

#include "support/AlertKind.h"

#include <QString>

namespace kelmaro {

// What a viewing-profile screen's state asks the screen to tell the user: an alert of the kind,
// with the kind's own title and button.
struct ProfileNotice {
    AlertKind kind = AlertKind::Info;
    QString text;

    bool operator==(const ProfileNotice&) const = default;
};

}  // namespace kelmaro
