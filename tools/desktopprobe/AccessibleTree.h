#pragma once

#include <QDBusConnection>
#include <QString>

namespace kelmaro {

// What a screen reader sees of the running applications: the desktop's accessibility bus
// (AT-SPI), asked as a screen reader asks.
class AccessibleTree {
public:
    // Connects to the accessibility bus of the session; false when the session has none.
    bool connect(QString* error);
    // Whether the application of that name shows an object of that accessible name.
    bool showsObject(const QString& application, const QString& name);

private:
    struct Ref {
        QString service;
        QString path;
    };
    QList<Ref> children(const Ref& of);
    QString name(const Ref& of);
    bool isShowing(const Ref& of);
    bool findShowing(const Ref& from, const QString& name, int depth);

    QDBusConnection bus_{QString()};
};

}  // namespace kelmaro
