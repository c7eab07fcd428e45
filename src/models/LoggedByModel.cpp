/*
 * Maps logged intervals to their model, with the geologist's id resolved to a name through
 * cat_geologist.
 */
#include "models/LoggedByModel.h"

namespace kelmaro {

LoggedByModel::LoggedByModel() {
    resetFields();
}

const RecordLayout<LoggedByModel>& LoggedByModel::layout() {
    using M = LoggedByModel;
    // Geologist is the id column of this table and geologist the name column of the catalog,
    // differing only in case. DateLogged lands in a QString member, so the date stays text.
    static const RecordLayout<M> description{QString::fromLatin1(kTable),
                                             QStringLiteral("IdCollar"),
                                             QStringLiteral("GeolFrom"),
                                             RecordTable::Deletion::Soft,
                                             {
                                                 KELMARO_FIELD(Id),
                                                 KELMARO_FIELD(GeolFrom),
                                                 KELMARO_FIELD(GeolTo),
                                                 KELMARO_LEFT("Geologist", "cat_geologist", "geologist", geologistName),
                                                 KELMARO_FIELD(DateLogged),
                                             }};
    return description;
}

}  // namespace kelmaro
