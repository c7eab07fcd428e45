#pragma once

#include "models/SubProjectModel.h"
#include "widgets/Route.h"

class QStackedLayout;
class QVBoxLayout;

namespace kelmaro {

class CountLabel;
class ErrorView;
class RefreshableList;
class SearchCtrlWidget;
class SubProjectPageState;

// The sub-project list of one project, pushed as a full page by the project list: its title
// bar with the back arrow, a search box, "No result found." or one card per sub-project, and
// the count at the bottom. A tapped card pushes the collar options of the sub-project.
class SubProjectPage : public Route {
    Q_OBJECT
public:
    explicit SubProjectPage(qint64 projectId, QWidget* parent = nullptr);

    SubProjectPageState* state() const { return state_; }
    RefreshableList* list() const { return list_; }

    // Pushes the collar options page of the sub-project, built with the sub-project id, the
    // project id and 0.
    void fnIrOpcionesCollar(qint64 projectId, qint64 subProjectId);
    QWidget* fnCardSubProyecto(const SubProjectModel& subProject);

protected:
    void onFirstShown() override;

private:
    void setStateIfMounted();

    SubProjectPageState* state_ = nullptr;
    SearchCtrlWidget* search_ = nullptr;
    QStackedLayout* views_ = nullptr;
    ErrorView* empty_ = nullptr;
    RefreshableList* list_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    CountLabel* count_ = nullptr;
    int drawnRevision_ = -1;
};

}  // namespace kelmaro
