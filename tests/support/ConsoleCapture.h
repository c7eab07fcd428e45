#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kelmaro::test {

// Collects every Qt log line (any category, any level) while it lives, with the diagnostic
// categories switched on, so a test can look for text that must never be printed.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    QStringList lines() const;
    QString text() const { return lines().join(QLatin1Char('\n')); }
    bool contains(const QString& needle) const { return text().contains(needle); }

private:
    QtMessageHandler previous_;
};

}  // namespace kelmaro::test
