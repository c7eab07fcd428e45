#pragma once

#include "controllers/DBKelmaro.h"
#include "pages/Init.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>

namespace kelmaro {

// The state of the start-up page: its database object and hooks for the whole run.
class InitState : public QObject {
    Q_OBJECT
public:
    InitState(Init* page, InitHooks hooks);

    // The start sequence of the page's first showing.
    void start();
    // Reads the token from the token store, waiting for it, and pushes the home shell when it is
    // not empty, else the sign-in screen, above the page (which stays below). No server call.
    QCoro::Task<> init();
    // Kills the connection worker if it was started.
    void stop();

    bool workerStarted() const { return workerStarted_; }
    const DBKelmaro& database() const { return db_; }

private:
    QPointer<Init> page_;
    InitHooks hooks_;
    DBKelmaro db_;
    bool workerStarted_ = false;
};

}  // namespace kelmaro
