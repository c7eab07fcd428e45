/*
 * Links the living captures from the innermost outwards and points Qt's message handler at one
 * static function, which appends each message to all of them and then passes it on. The chain
 * mutex guards the links and base, and each capture's own mutex guards its lines; the handler
 * takes them in that order. Captures must end in the reverse order of their creation, because each
 * destructor puts back the handler and the head it found.
 */
#include "support/ConsoleCapture.h"

#include <QLoggingCategory>
#include <QMutexLocker>

namespace kelmaro::test {

namespace {

QMutex& chainMutex() {
    static QMutex mutex;
    return mutex;
}

ConsoleCapture* innermost = nullptr;
// The handler in force before the outermost capture began.
QtMessageHandler base = nullptr;

}  // namespace

ConsoleCapture::ConsoleCapture() {
    QMutexLocker lock(&chainMutex());
    outer_ = innermost;
    innermost = this;
    previous_ = qInstallMessageHandler(&ConsoleCapture::handler);
    if (!outer_) {
        base = previous_;
        QLoggingCategory::setFilterRules(QStringLiteral("kelmaro.*=true"));
    }
}

ConsoleCapture::~ConsoleCapture() {
    QMutexLocker lock(&chainMutex());
    qInstallMessageHandler(previous_);
    innermost = outer_;
    // The filter rules are reset only when the last capture goes, so an inner one ending does not
    // silence the outer.
    if (!innermost) QLoggingCategory::setFilterRules(QString());
}

void ConsoleCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QtMessageHandler forward = nullptr;
    {
        QMutexLocker lock(&chainMutex());
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        for (ConsoleCapture* c = innermost; c; c = c->outer_) {
            QMutexLocker own(&c->mutex_);
            c->lines_.append({category, message});
        }
        // Copied out so that the call happens after the lock is released: the mutex is not
        // recursive, and a handler that logs would block on it.
        forward = base;
    }
    // Qt hands back its default handler when none was installed, so forward is never our own.
    if (forward) forward(type, context, message);
}

QStringList ConsoleCapture::lines() const {
    QMutexLocker lock(&mutex_);
    QStringList out;
    for (const Line& line : lines_) out << line.text;
    return out;
}

QStringList ConsoleCapture::lines(const QString& category) const {
    QMutexLocker lock(&mutex_);
    QStringList out;
    for (const Line& line : lines_) {
        if (line.category == category) out << line.text;
    }
    return out;
}

bool ConsoleCapture::contains(const QString& text) const {
    return count(text) > 0;
}

int ConsoleCapture::count(const QString& text) const {
    QMutexLocker lock(&mutex_);
    int n = 0;
    for (const Line& line : lines_) {
        if (line.text.contains(text)) ++n;
    }
    return n;
}

void ConsoleCapture::clear() {
    QMutexLocker lock(&mutex_);
    lines_.clear();
}

}  // namespace kelmaro::test
