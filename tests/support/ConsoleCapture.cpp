#include "support/ConsoleCapture.h"

#include <QLoggingCategory>
#include <QMutex>

namespace kelmaro::test {

namespace {

QMutex mutex;
QStringList captured;

void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
    QMutexLocker lock(&mutex);
    captured << QStringLiteral("%1: %2").arg(QLatin1String(context.category ? context.category : ""), message);
}

}  // namespace

ConsoleCapture::ConsoleCapture() {
    {
        QMutexLocker lock(&mutex);
        captured.clear();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("kelmaro.*=true"));
    previous_ = qInstallMessageHandler(collect);
}

ConsoleCapture::~ConsoleCapture() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
}

QStringList ConsoleCapture::lines() const {
    QMutexLocker lock(&mutex);
    return captured;
}

}  // namespace kelmaro::test
