/*
 * Collects the field names from the relations the profile model returns for a collar and a table,
 * in their order and with repeats kept.
 */
#include "tabs/ProfileFields.h"

#include "models/RelProfileTabsFieldsModal.h"

namespace kelmaro {

QStringList ProfileFields::activeFieldNames(qint64 collarId, const QString& table) {
    QStringList names;
    for (const RelProfileTabsFieldsModal& relation :
         RelProfileTabsFieldsModal().fnObtenerCamposActivas(collarId, table)) {
        names << relation.fieldName;
    }
    return names;
}

}  // namespace kelmaro
