/*
 * Keeps the full list of a project's sub-projects apart from the places of the ones shown, so a
 * search only picks places again without a new query. Count and revision are updated before the
 * signal goes out, so a slot that reads them finds them matching the lists.
 */
#include "pages/SubProjectPageState.h"

#include "support/NameFilter.h"

namespace kelmaro {

SubProjectPageState::SubProjectPageState(qint64 projectId, PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), projectId_(projectId) {}

std::vector<SubProjectModel> SubProjectPageState::fnCargarSubProyectos() {
    // Read into a local first: if the query throws, the members still hold the previous load.
    std::vector<SubProjectModel> loaded = SubProjectModel().getAll(projectId_);
    all_ = loaded;
    shown_ = keptByName(all_, QString());
    count_ = static_cast<int>(shown_.size());
    ++revision_;
    ++loadRevision_;
    emit changed();
    return loaded;
}

QCoro::Task<> SubProjectPageState::reload() {
    fnCargarSubProyectos();
    co_return;
}

std::vector<SubProjectModel> SubProjectPageState::shownSubProjects() const {
    return entriesAt(all_, shown_);
}

void SubProjectPageState::_runFilter(const QString& text) {
    shown_ = keptByName(all_, text);
    count_ = static_cast<int>(shown_.size());
    ++revision_;
    emit changed();
}

}  // namespace kelmaro
