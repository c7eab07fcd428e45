/*
 * Puts text on the console under a Qt category, cut to the printed length and then escaped; both
 * errorLine forms end in failureLine, which alone writes at critical level.
 */
#include "support/Log.h"

#include "support/OutsideText.h"

namespace kelmaro {

Q_LOGGING_CATEGORY(logDb, "kelmaro.db")
Q_LOGGING_CATEGORY(logApi, "kelmaro.api")
Q_LOGGING_CATEGORY(logSync, "kelmaro.sync")
Q_LOGGING_CATEGORY(logUi, "kelmaro.ui")
Q_LOGGING_CATEGORY(logApp, "kelmaro.app")

// A line may carry a server's text of any length.
void consoleLine(const QLoggingCategory& category, const QString& line) {
    // Cut first, so no escape is cut in two.
    qCWarning(category).noquote() << OutsideText::escaped(OutsideText::printed(line));
}

// The cut applies here too, so a long JSON text ends after 4,000 characters with the ellipsis.
void ownConsoleText(const QLoggingCategory& category, const QString& text) {
    qCWarning(category).noquote() << OutsideText::escaped(OutsideText::printed(text), OutsideText::Layout::kept);
}

void failureLine(const QLoggingCategory& category, const QString& line) {
    qCCritical(category).noquote() << OutsideText::escaped(OutsideText::printed(line));
}

// Context and reason are joined before the cut, so they share one length limit.
void errorLine(const QLoggingCategory& category, QAnyStringView context, const QString& why) {
    failureLine(category, context.toString() + QStringLiteral("[error]: ") + why);
}

// Bytes of what() that are not valid UTF-8 become replacement characters.
void errorLine(const QLoggingCategory& category, QAnyStringView context, const std::exception& e) {
    errorLine(category, context, QString::fromUtf8(e.what()));
}

}  // namespace kelmaro
