#include "pages/DashboardPageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/PendingHoles.h"
#include "support/Tasks.h"

#include <QPointer>
#include <QTimer>

namespace kelmaro {

namespace {

std::chrono::milliseconds& interval() {
    static std::chrono::milliseconds value{500};
    return value;
}

}  // namespace

std::chrono::milliseconds DashboardPageState::tickInterval() {
    return interval();
}

void DashboardPageState::setTickInterval(std::chrono::milliseconds value) {
    interval() = value;
}

DashboardPageState::DashboardPageState(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setInterval(interval());
    connect(timer_, &QTimer::timeout, this, &DashboardPageState::tick);
}

void DashboardPageState::start() {
    profile_ = UserInfo::read();
    emit profileChanged();
    runDetached(fnLoadCollarsSyncUp(), QStringLiteral("_DashboardPageState.fnLoadCollarsSyncUp"));
    timer_->start();
}

void DashboardPageState::tick() {
    projects_ = BackgroundController::projects();
    catalogo_ = CatalogoController::catalogo;
    emit ticked();
}

QCoro::Task<> DashboardPageState::fnLoadCollarsSyncUp() {
    QPointer<DashboardPageState> self(this);
    QStringList holes = co_await PendingHoles::holesPendingUpload();
    if (!self) co_return;
    self->holes_ = std::move(holes);
    emit self->holesChanged();
}

bool DashboardPageState::isWatching() const {
    return timer_->isActive();
}

}  // namespace kelmaro
