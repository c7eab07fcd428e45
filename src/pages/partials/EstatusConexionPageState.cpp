/*
 * Keeps a private copy of three status values owned by the controllers and reports when a poll
 * finds them different. Each tick of the watch runs copy(), and changed() is emitted once however
 * many values moved. The static functions turn a raw value into the sign and the word to show.
 */
#include "pages/partials/EstatusConexionPageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "support/StatusWatch.h"

namespace kelmaro {

namespace {

// One interval shared by all the states, made on first use.
StatusWatch::Interval& interval() {
    static StatusWatch::Interval value;
    return value;
}

}  // namespace

EstatusConexionPageState::EstatusConexionPageState(QObject* parent)
    : QObject(parent), watch_(new StatusWatch(interval(), this)) {
    // The first copy gives the panel real values to draw at once. Its result is dropped, as nobody
    // can be connected to changed() yet.
    copy();
    // The watch is the state's child, so a tick never reaches a state that is gone.
    connect(watch_, &StatusWatch::ticked, this, [this] {
        if (copy()) emit changed();
    });
}

std::chrono::milliseconds EstatusConexionPageState::pollInterval() {
    return interval().value();
}

void EstatusConexionPageState::setPollInterval(std::chrono::milliseconds value) {
    interval().set(value);
}

void EstatusConexionPageState::start() {
    watch_->start();
}

bool EstatusConexionPageState::isPolling() const {
    return watch_->isRunning();
}

bool EstatusConexionPageState::copy() {
    const int conexion = BackgroundController::conexion;
    const int datosBase = BackgroundController::datosBase;
    const int catalogo = CatalogoController::catalogo;
    // The comparison must come before the members are overwritten. If the connection goes from 0
    // to 1, this poll returns true and the next one, still reading 1, returns false.
    const bool changed = conexion != conexion_ || datosBase != datosBase_ || catalogo != catalogo_;
    conexion_ = conexion;
    datosBase_ = datosBase;
    catalogo_ = catalogo;
    return changed;
}

EstatusConexionPageState::Sign EstatusConexionPageState::signOf(int value) {
    switch (value) {
        case 1:
            return Sign::syncro;
        case 2:
            return Sign::pause;
        case 3:
            return Sign::error;
        default:
            return Sign::none;
    }
}

QString EstatusConexionPageState::wordOf(Sign sign) {
    switch (sign) {
        case Sign::syncro:
            return QStringLiteral("Syncro");
        case Sign::pause:
            return QStringLiteral("Pause");
        case Sign::error:
            return QStringLiteral("Error");
        case Sign::none:
            break;
    }
    return {};
}

QString EstatusConexionPageState::connectionWord(int value) {
    return value == 1 ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
}

}  // namespace kelmaro
