/*
 * Binds a downhole survey row to the model, with the survey and azimuth types turned into names by
 * inner catalog joins. The constructor resets a new model and layout() holds the bindings.
 */
#include "models/DownholeSurveyModel.h"

namespace kelmaro {

DownholeSurveyModel::DownholeSurveyModel() {
    resetFields();
}

const RecordLayout<DownholeSurveyModel>& DownholeSurveyModel::layout() {
    using M = DownholeSurveyModel;
    // KELMARO_INNER makes a match necessary: a survey with Survtype 9 and no such row in
    // cat_surveytype stays in the table but not in the list.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("Depth"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(Depth),
            KELMARO_INNER("Survtype", "cat_surveytype", "SurveyType", SurvTypeName),
            KELMARO_FIELD(Dip),
            KELMARO_FIELD(Azimuth),
            KELMARO_INNER("Azimuthtype", "cat_azimuthtype", "AzimuthType", AzimuthTypeName),
            KELMARO_FIELD(Surv_Date),
            KELMARO_FIELD(Survey_Comment),
        }};
    return description;
}

}  // namespace kelmaro
