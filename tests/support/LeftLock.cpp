#include "support/LeftLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>

namespace kelmaro::test {

namespace {

// QLockFile's own record for this process, taken from a lock it makes beside the real one.
QByteArray earlierBuildsRecord(const QString& dataFolder) {
    QLockFile probe(QDir(dataFolder).filePath(QStringLiteral("left-lock-probe.lock")));
    if (!probe.tryLock(0)) return {};
    QFile file(QDir(dataFolder).filePath(QStringLiteral("left-lock-probe.lock")));
    const QByteArray record = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    probe.unlock();
    return record;
}

}  // namespace

QString LeftLock::lockFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("kelmaro.lock"));
}

bool LeftLock::plant(const QString& dataFolder, Form form) {
    if (!QDir().mkpath(dataFolder)) return false;
    const QByteArray record = form == Form::ThisBuild ? QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                                      : earlierBuildsRecord(dataFolder);
    if (record.isEmpty()) return false;
    // In place, not replaced: a live holder keeps its lock on this very file.
    QFile file(lockFile(dataFolder));
    return file.open(QIODevice::ReadWrite) && file.resize(0) && file.write(record) == record.size();
}

qint64 LeftLock::recordedPid(const QString& dataFolder) {
    QFile file(lockFile(dataFolder));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    const qint64 pid = file.readLine().trimmed().toLongLong(&ok);
    return ok ? pid : 0;
}

const char* LeftLock::nameOf(Form form) {
    return form == Form::ThisBuild ? "ThisBuild" : "EarlierBuild";
}

}  // namespace kelmaro::test
