#include "tabs/ProfileFields.h"

namespace kelmaro {

QStringList ProfileFields::activeFieldNames(qint64, const QString&) {
    return {};
}

}  // namespace kelmaro
