#pragma once

#include "models/CollarModel.h"
#include "support/NameFilter.h"
#include "support/Row.h"

#include <QString>
#include <memory>

namespace kelmaro {

// One collar of a collar list. A local collar comes as its model; a server collar as the fields
// its card shows, its model made the first time it is asked for: a sub-project holds thousands
// of collars, and the view builds the cards of a few.
class ListedCollar {
public:
    explicit ListedCollar(CollarModel model);
    // The server's collar: its id (already read as a whole number) and the card's fields as sent.
    ListedCollar(qint64 id, Row fields);

    // The collar as CollarModel reads those fields.
    const CollarModel& model() const;
    // Its HoleId as text, as the model holds it, without making the model.
    QString holeId() const;
    // Whether the filter keeps it by its HoleId or its campaign name. Both are lower-cased once,
    // when the collar is made: a search of thousands of collars runs at every keystroke.
    bool holds(const NameFilter& filter) const {
        return filter.keepsLowered(searchHoleId_) || filter.keepsLowered(searchCampaign_);
    }

private:
    void keepSearchTexts(const QVariant& holeId, const QVariant& campaignName);

    // Made on demand, apart from the entry: a model holds every column of a collar, and a list of
    // thousands of entries that each held room for one would be tens of megabytes to touch.
    mutable std::unique_ptr<const CollarModel> model_;
    qint64 id_ = 0;
    Row fields_;
    QString searchHoleId_;
    QString searchCampaign_;
};

}  // namespace kelmaro
