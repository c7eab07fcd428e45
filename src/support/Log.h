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

// Every console line is formed by the functions below, and each prints what it is given with its
// control characters escaped (OutsideText::escaped), tabs and line breaks included: a line may
// carry a server's message, a table or file name or an exception's text, and none of it can break
// the line or command the terminal, whatever the caller forgot. Only ownConsoleText keeps the
// layout, for a text that this program made whole. A failure is told apart from a note by its
// level (critical), not by its text.

// One console line, as it stands (no quotes around texts): a note, never a failure. Never pass a
// token or a password.
void consoleLine(const QLoggingCategory& category, const QString& line);

// A text made here alone, with nothing from outside in it (our own JSON, say): its tabs and line
// breaks stay; any other control character is still escaped.
void ownConsoleText(const QLoggingCategory& category, const QString& text);

// A failure in the form our own failures take: "context[error]: why", at critical level.
void errorLine(const QLoggingCategory& category, QAnyStringView context, const QString& why);
// The same with what a caught exception says.
void errorLine(const QLoggingCategory& category, QAnyStringView context, const std::exception& e);

// A failure whose words are fixed elsewhere ("Error: ...", "The crop rect is null."): the line as
// it stands, at the same critical level as errorLine, so that every failure is told apart from a
// note by its level and not by its text.
void failureLine(const QLoggingCategory& category, const QString& line);

}  // namespace kelmaro
