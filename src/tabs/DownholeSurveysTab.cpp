/*
 * Builds a fresh downhole survey state, which also takes the collar's end and start dates in that
 * order, or wraps a given one; the unchecked cast holds because both constructors accept only that
 * state type.
 */
#include "tabs/DownholeSurveysTab.h"

namespace kelmaro {

DownholeSurveysTab::DownholeSurveysTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth,
                                       const QString& collarDateEnd, const QString& collarDateStart, QWidget* parent)
    : TabView(
          new DownholeSurveysTabState(std::move(onTabChanged), collarId, collarDepth, collarDateEnd, collarDateStart),
          parent) {}

DownholeSurveysTab::DownholeSurveysTab(DownholeSurveysTabState* state, QWidget* parent) : TabView(state, parent) {}

DownholeSurveysTabState* DownholeSurveysTab::downholeState() const {
    return static_cast<DownholeSurveysTabState*>(state());
}

}  // namespace kelmaro
