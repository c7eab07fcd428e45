#pragma once

#include "models/SubProjectModel.h"
#include "pages/PageUi.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <vector>

namespace kelmaro {

// The state of the sub-project list of one project: all its sub-projects, the part the search
// keeps and the count.
class SubProjectPageState : public QObject {
    Q_OBJECT
public:
    // The ui: the page that shows the state, which opens its routes and alerts; none: nothing shows.
    SubProjectPageState(qint64 projectId, PageUiPtr ui, QObject* parent = nullptr);

    const PageUiPtr& ui() const { return ui_; }

    qint64 projectId() const { return projectId_; }
    // Reads the project's sub-projects, in the order the database gives them and whatever their
    // status, into both lists and answers them. A failing query (a missing tb_subprojects)
    // throws and leaves the lists as they were.
    std::vector<SubProjectModel> fnCargarSubProyectos();
    // The same for the reload gesture and the first showing: a failure is printed.
    QCoro::Task<> reload();
    void _runFilter(const QString& text);

    const std::vector<SubProjectModel>& allSubProjects() const { return all_; }
    std::vector<SubProjectModel> shownSubProjects() const;
    // The places in allSubProjects() of the sub-projects shown, in order.
    const std::vector<int>& shownRows() const { return shown_; }
    int count() const { return count_; }
    int listRevision() const { return revision_; }
    // Goes up each time a load replaced the full list.
    int loadRevision() const { return loadRevision_; }

signals:
    void changed();

private:
    PageUiPtr ui_;
    qint64 projectId_;
    std::vector<SubProjectModel> all_;
    std::vector<int> shown_;
    int count_ = 0;
    int revision_ = 0;
    int loadRevision_ = 0;
};

}  // namespace kelmaro
