#include "pages/SubProjectPageState.h"

#include "pages/NameFilter.h"

namespace kelmaro {

SubProjectPageState::SubProjectPageState(qint64 projectId, QObject* parent) : QObject(parent), projectId_(projectId) {}

std::vector<SubProjectModel> SubProjectPageState::fnCargarSubProyectos() {
    std::vector<SubProjectModel> loaded = SubProjectModel().getAll(projectId_);
    all_ = loaded;
    shown_ = all_;
    count_ = static_cast<int>(shown_.size());
    ++revision_;
    emit changed();
    return loaded;
}

QCoro::Task<> SubProjectPageState::reload() {
    fnCargarSubProyectos();
    co_return;
}

void SubProjectPageState::_runFilter(const QString& text) {
    shown_ = filterByName(all_, text);
    count_ = static_cast<int>(shown_.size());
    ++revision_;
    emit changed();
}

}  // namespace kelmaro
