#pragma once

#include <QAnyStringView>
#include <QLoggingCategory>
#include <QString>
#include <exception>

namespace kelmaro {

Q_DECLARE_LOGGING_CATEGORY(logDb)
Q_DECLARE_LOGGING_CATEGORY(logApi)
Q_DECLARE_LOGGING_CATEGORY(logSync)
Q_DECLARE_LOGGING_CATEGORY(logUi)
Q_DECLARE_LOGGING_CATEGORY(logApp)

// One console line, as it stands (no quotes around texts). Never pass a token or a password.
void consoleLine(const QLoggingCategory& category, const QString& line);

// The one form a failure is printed in: "context[error]: why".
void errorLine(const QLoggingCategory& category, QAnyStringView context, const QString& why);
// The same with what a caught exception says.
void errorLine(const QLoggingCategory& category, QAnyStringView context, const std::exception& e);

}  // namespace kelmaro
