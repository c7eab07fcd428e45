#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kelmaro {

// Date and date-time texts: written in one form, read in the forms servers and users send.
namespace DateText {

// "yyyy-MM-dd HH:mm:ss.zzz", the form stored in the database.
QString write(const QDateTime& value);

// Reads "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm", "HH:mm:ss" or
// "HH:mm:ss" with a fraction of 1 to 9 digits, optionally followed by "Z" or an offset
// ("+02:00", "-0300", "+02"). Without a zone the time is local. An invalid QDateTime otherwise.
QDateTime read(const QString& text);

// "MM/dd/yyyy", the form of the date fields.
QString display(const QDate& date);
QDate readDisplay(const QString& text);

}  // namespace DateText

}  // namespace kelmaro
