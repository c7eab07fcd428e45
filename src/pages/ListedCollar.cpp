#include "pages/ListedCollar.h"

namespace kelmaro {

ListedCollar::ListedCollar(CollarModel model) : model_(std::make_unique<const CollarModel>(std::move(model))) {
    keepSearchTexts(model_->HoleId, model_->campaignName);
}

ListedCollar::ListedCollar(qint64 id, Row fields) : id_(id), fields_(std::move(fields)) {
    // The model keeps these two fields as sent (null or absent reads as the empty text), so
    // their texts are the model's.
    keepSearchTexts(fields_.value(QStringLiteral("HoleId")), fields_.value(QStringLiteral("campaignName")));
}

void ListedCollar::keepSearchTexts(const QVariant& holeId, const QVariant& campaignName) {
    searchHoleId_ = holeId.toString().toLower();
    searchCampaign_ = campaignName.toString().toLower();
}

const CollarModel& ListedCollar::model() const {
    if (!model_) {
        Row row = fields_;
        row.set(QStringLiteral("id"), id_);
        model_ = std::make_unique<const CollarModel>(CollarModel::fromFields(row));
    }
    return *model_;
}

QString ListedCollar::holeId() const {
    // A stored value reads as itself, and NULL or nothing as the empty text: the same text.
    if (model_) return model_->HoleId.toString();
    return fields_.value(QStringLiteral("HoleId")).toString();
}

}  // namespace kelmaro
