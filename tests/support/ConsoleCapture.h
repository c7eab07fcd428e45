#pragma once

#include "support/QtPrinters.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace kelmaro::test {

// Records the console lines (Qt messages) written while it lives, so that a test can assert on
// them. Lines still reach the previous handler, so a failing test shows them. Captures may nest:
// an outer capture also sees the lines of an inner one. While a capture lives every kelmaro.*
// category writes at every level, debug included, so a test can look for text that must never
// be printed whatever the level.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Every line so far, in order, as written (without the category).
    QStringList lines() const;
    // The lines of one logging category ("kelmaro.db", ...).
    QStringList lines(const QString& category) const;
    // Every line so far, joined by line breaks.
    QString text() const { return lines().join(QLatin1Char('\n')); }
    // True when some line contains the text.
    bool contains(const QString& text) const;
    // The number of lines that contain the text.
    int count(const QString& text) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    struct Line {
        QString category;
        QString text;
    };
    mutable QMutex mutex_;
    QList<Line> lines_;
    ConsoleCapture* outer_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace kelmaro::test
