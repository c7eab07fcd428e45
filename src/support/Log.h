#pragma once

#include <QLoggingCategory>
#include <QString>

namespace kelmaro {

Q_DECLARE_LOGGING_CATEGORY(logDb)
Q_DECLARE_LOGGING_CATEGORY(logApi)
Q_DECLARE_LOGGING_CATEGORY(logSync)
Q_DECLARE_LOGGING_CATEGORY(logUi)
Q_DECLARE_LOGGING_CATEGORY(logApp)

// One console line, as it stands (no quotes around texts). Never pass a token or a password.
void consoleLine(const QLoggingCategory& category, const QString& line);

}  // namespace kelmaro
