/*
 * Binds a hole diameter and casing row to the model: depths and comment come straight from the
 * row, the type and size names through catalog tables. The constructor resets a new model and
 * layout() returns the shared description.
 */
#include "models/DiameterModel.h"

namespace kelmaro {

DiameterModel::DiameterModel() {
    resetFields();
}

const RecordLayout<DiameterModel>& DiameterModel::layout() {
    using M = DiameterModel;
    // KELMARO_FIELD is given the member alone, so renaming a member such as DIameterComment
    // changes the column it is read from.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("Startdepth"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(Startdepth),
            KELMARO_FIELD(Enddepth),
            KELMARO_LEFT("DiameterType", "cat_diametertype", "diameterType", diameterTypeName),
            KELMARO_LEFT("DrillType", "cat_drilltype", "drilltype", drillTypeName),
            KELMARO_LEFT("CaseType", "cat_casetype", "Case_Type", caseTypeName),
            KELMARO_LEFT("CaseDiameter", "cat_casediameter", "CaseDiameter", caseDiameterName),
            KELMARO_FIELD(DIameterComment),
        }};
    return description;
}

}  // namespace kelmaro
