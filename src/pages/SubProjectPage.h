#pragma once

#include "models/SubProjectModel.h"
#include "widgets/Route.h"

namespace kelmaro {

class CardListView;
class RefreshableList;
class SubProjectPageState;
class TapCard;

// The sub-project list of one project, pushed as a full page by the project list: its title
// bar with the back arrow, a search box, "No result found." or one card per sub-project, and
// the count at the bottom. A tapped card pushes the collar options of the sub-project.
class SubProjectPage : public Route {
    Q_OBJECT
public:
    explicit SubProjectPage(qint64 projectId, QWidget* parent = nullptr);

    SubProjectPageState* state() const { return state_; }
    RefreshableList* list() const;

    // Pushes the collar options page of the sub-project, built with the sub-project id, the
    // project id and 0.
    void fnIrOpcionesCollar(qint64 projectId, qint64 subProjectId);
    TapCard* fnCardSubProyecto(const SubProjectModel& subProject);

protected:
    void onFirstShown() override;

private:
    void setStateIfMounted();

    SubProjectPageState* state_ = nullptr;
    CardListView* body_ = nullptr;
    int drawnRevision_ = -1;
    int drawnLoad_ = -1;
};

}  // namespace kelmaro
