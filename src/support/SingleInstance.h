#pragma once

#include "support/FolderLock.h"

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace kelmaro {

// One running application per data folder. The first start holds the folder's lock for the life
// of the process and listens on a local socket of the user's own; a later start for the same
// folder finds the lock held, asks the running one over that socket to bring its window to the
// front, and ends before it touches the database. The lock is the kernel's, on the open lock file:
// it ends with its process, so a start after one that was killed or lost its power takes over,
// whatever process id the file still names.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,      // this process holds the lock and listens: it starts
        Raised,     // another process holds it and was asked to show its window: this one ends
        Unreached,  // another process holds it and could not be reached: this one ends all the same
        Failed,     // the lock could not be taken nor read (the folder cannot be written)
    };

    // `dataFolder` is the folder whose database the process would open.
    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The data folder of the application: <AppDataLocation>.
    static QString applicationDataFolder();
    // The local socket's path for a data folder: in the user's private runtime folder, named
    // after the folder, so two users or two homes never meet.
    static QString socketPathFor(const QString& dataFolder);

    // Takes the lock, or asks the holder to come forward. `waitMs`: how long a later start keeps
    // trying to reach a holder that is still starting.
    Claim claim(int waitMs = 5000);

    const QString& dataFolder() const { return dataFolder_; }

signals:
    // A later start for this folder asked for the window.
    void raiseRequested();

private:
    bool listen();
    void serve();

    QString dataFolder_;
    FolderLock lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace kelmaro
