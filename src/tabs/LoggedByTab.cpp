/*
 * Gives the base view either a new state, built from the collar's depth and its end and start
 * dates, or an existing one, and returns that state under its own type.
 */
#include "tabs/LoggedByTab.h"

namespace kelmaro {

LoggedByTab::LoggedByTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, const QString& collarDateEnd,
                         const QString& collarDateStart, QWidget* parent)
    : TabView(new LoggedByTabState(std::move(onTabChanged), collarId, collarDepth, collarDateEnd, collarDateStart),
              parent) {}

LoggedByTab::LoggedByTab(LoggedByTabState* state, QWidget* parent) : TabView(state, parent) {}

LoggedByTabState* LoggedByTab::loggedByState() const {
    return static_cast<LoggedByTabState*>(state());
}

}  // namespace kelmaro
