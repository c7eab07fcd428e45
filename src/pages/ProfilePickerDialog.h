#pragma once

#include "models/PickListItem.h"
#include "widgets/DialogRoute.h"

#include <functional>

namespace kelmaro {

// "Select a profile.": the viewing profiles to pick from, with CANCEL and OK. Only a pick made in
// this dialog counts: OK before one stores nothing and shows why. OK hands the picked profile's
// id to `store` and closes with its answer (true when the assignment was stored).
class ProfilePickerDialog : public DialogRoute {
    Q_OBJECT
public:
    ProfilePickerDialog(PickList profiles, std::function<bool(qint64 profileId)> store);
};

}  // namespace kelmaro
