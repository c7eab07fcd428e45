#pragma once

#include "models/ProjectModel.h"

#include <QPointer>
#include <QWidget>

namespace kelmaro {

class CardListView;
class ProjectPageState;
class RefreshableList;
class TapCard;

// The project list of the home shell: a search box, then the waiting view while the projects or
// catalogs download is not done, "No result found." when no project shows, or one card per
// project; the count floats at the bottom. A tapped card pushes the project's sub-project list
// above the shell. It starts when first shown; its watch ends with it.
class ProjectPage : public QWidget {
    Q_OBJECT
public:
    explicit ProjectPage(QWidget* parent = nullptr);

    ProjectPageState* state() const { return state_; }
    RefreshableList* list() const;

    // Pushes the sub-project list of the project as a new page above the home shell.
    void fnIrSubProyecto(qint64 projectId);
    // One project's card.
    TapCard* fnCardProyecto(const ProjectModel& project);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStateIfMounted();

    ProjectPageState* state_ = nullptr;
    CardListView* body_ = nullptr;
    QWidget* waiting_ = nullptr;
    QWidget* syncIconHolder_ = nullptr;
    // The revisions of the lists the cards were last drawn from, so a tick redraws no card and
    // a search builds none again.
    int drawnRevision_ = -1;
    int drawnLoad_ = -1;
};

}  // namespace kelmaro
