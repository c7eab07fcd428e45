/*
 * Feeds the dashboard from three sources that arrive at different times: the profile, read at once
 * by start(), the pending holes, loaded by a detached task, and two status values copied at each
 * watch tick. Each source ends in its own signal, so a listener can redraw just that part. The
 * tick interval is one function-local value shared by the states.
 */
#include "pages/DashboardPageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/PendingHoles.h"
#include "support/StatusWatch.h"
#include "support/Tasks.h"

#include <QPointer>

namespace kelmaro {

namespace {

StatusWatch::Interval& interval() {
    static StatusWatch::Interval value;
    return value;
}

}  // namespace

std::chrono::milliseconds DashboardPageState::tickInterval() {
    return interval().value();
}

void DashboardPageState::setTickInterval(std::chrono::milliseconds value) {
    interval().set(value);
}

DashboardPageState::DashboardPageState(PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), watch_(new StatusWatch(interval(), this)) {
    connect(watch_, &StatusWatch::ticked, this, &DashboardPageState::tick);
}

void DashboardPageState::start() {
    profile_ = UserInfo::read();
    emit profileChanged();
    runDetached(fnLoadCollarsSyncUp(), QStringLiteral("_DashboardPageState.fnLoadCollarsSyncUp"));
    watch_->start();
}

void DashboardPageState::tick() {
    projects_ = BackgroundController::projects();
    catalogo_ = CatalogoController::catalogo;
    emit ticked();
}

QCoro::Task<> DashboardPageState::fnLoadCollarsSyncUp() {
    // The state may be destroyed during the await, so afterwards its members are reached only
    // through this guarded pointer.
    QPointer<DashboardPageState> self(this);
    QStringList holes = co_await PendingHoles::holesPendingUpload();
    if (!self) co_return;
    self->holes_ = std::move(holes);
    emit self->holesChanged();
}

bool DashboardPageState::isWatching() const {
    return watch_->isRunning();
}

}  // namespace kelmaro
