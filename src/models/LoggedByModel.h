#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// Who logged which interval of a collar and when (tb_loggedby), as its list shows it.
class LoggedByModel : public RecordModel<LoggedByModel> {
public:
    LoggedByModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_loggedby";
    static const RecordLayout<LoggedByModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QString DateLogged;
    QString geologistName;
};

}  // namespace kelmaro
