#pragma once

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// Declares the console failure lines a test provokes on purpose: while it lives, a critical line
// that contains one of the texts (a context such as "fnCrearTabla[error]", a fixed text such as
// "The crop rect is null.", or a part of the reason) is expected and does not trip the
// ErrorTripwire. It does not ask that such a line come: a test that needs the line checks for it
// with a ConsoleCapture. As a fixture's member it covers the whole test, the fixture's own
// tear-down included.
class ExpectedErrors {
public:
    explicit ExpectedErrors(const QString& text);
    explicit ExpectedErrors(QStringList texts);
    ~ExpectedErrors();
    ExpectedErrors(const ExpectedErrors&) = delete;
    ExpectedErrors& operator=(const ExpectedErrors&) = delete;

    // True when the line contains one of the texts.
    bool covers(const QString& line) const;

private:
    QStringList texts_;
};

}  // namespace kelmaro::test
