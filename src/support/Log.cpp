#include "support/Log.h"

namespace kelmaro {

Q_LOGGING_CATEGORY(logDb, "kelmaro.db")
Q_LOGGING_CATEGORY(logApi, "kelmaro.api")
Q_LOGGING_CATEGORY(logSync, "kelmaro.sync")
Q_LOGGING_CATEGORY(logUi, "kelmaro.ui")
Q_LOGGING_CATEGORY(logApp, "kelmaro.app")

void consoleLine(const QLoggingCategory& category, const QString& line) {
    qCWarning(category).noquote() << line;
}

}  // namespace kelmaro
