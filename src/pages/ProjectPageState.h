#pragma once

#include "models/ProjectModel.h"
#include "pages/PageUi.h"
#include "support/UserInfo.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <chrono>
#include <optional>
#include <vector>

namespace kelmaro {

class StatusWatch;

// The state of the project list: the projects the signed-in user may open, the part of them the
// search keeps, and the watch of the projects and catalogs downloads that reloads the list once
// a projects download it saw running has ended.
class ProjectPageState : public QObject {
    Q_OBJECT
public:
    // The project tables that the list needs, fetched from the server when missing locally.
    static const QStringList& neededTables();

    // The ui: the page that shows the state, which opens its routes and alerts; none: nothing shows.
    explicit ProjectPageState(PageUiPtr ui, QObject* parent = nullptr);

    const PageUiPtr& ui() const { return ui_; }

    // The time between two ticks of the watch of states made from now on (a StatusWatch::Interval).
    static std::chrono::milliseconds watchInterval();
    static void setWatchInterval(std::chrono::milliseconds interval);

    // The first showing: starts the watch, reads "userInfo" and, when it decodes, sets the load
    // going. Without a usable "userInfo" no load runs.
    void start();
    // The load: creates each needed table that is missing from the server's definition, then
    // reads the projects of the user's role (2: the company's and the assigned ones; any other:
    // the assigned ones) into both lists. A failure on the way (a refused CREATE text, a
    // definition without one, a user without a decimal "id_rol" or "id") ends it with an error
    // and leaves the lists as they were.
    QCoro::Task<> fnCargarProyectos();
    // One tick of the watch (see the class comment); may stop the watch for good.
    void tick();
    // The search (called on every change of the search text).
    void _runFilter(const QString& text);

    const std::vector<ProjectModel>& allProjects() const { return all_; }
    std::vector<ProjectModel> shownProjects() const;
    // The places in allProjects() of the projects shown, in order.
    const std::vector<int>& shownRows() const { return shown_; }
    int count() const { return count_; }
    int projectsCopy() const { return projects_; }
    int catalogCopy() const { return catalogo_; }
    bool wasSyncing() const { return wasSyncing_; }
    bool isWatching() const;
    // The catalogs download has ended, well (0) or not (2).
    bool catalogsSettled() const { return catalogo_ == 0 || catalogo_ == 2; }
    // Whether the waiting view shows: the projects copy is not 0, or the catalogs download runs
    // or was not read yet. A failed catalogs download (2, which is also what a start without a
    // connection leaves) does not hold the list back: the projects stored here stay reachable.
    bool isWaiting() const { return projects_ != 0 || !catalogsSettled(); }
    // How many loads were started, by any path, and how many have ended (well or not).
    int loadsStarted() const { return loadsStarted_; }
    int loadsEnded() const { return loadsEnded_; }
    const std::optional<UserInfo>& user() const { return user_; }
    // Goes up each time the shown list is replaced (a load ended, a search ran).
    int listRevision() const { return revision_; }
    // Goes up each time a load replaced the full list.
    int loadRevision() const { return loadRevision_; }

signals:
    void changed();

private:
    PageUiPtr ui_;
    std::vector<ProjectModel> all_;
    std::vector<int> shown_;
    int count_ = 0;
    std::optional<UserInfo> user_;
    int projects_ = -1;
    int catalogo_ = -1;
    bool wasSyncing_ = false;
    int seenRuns_ = 0;  // BackgroundController::projectsRuns() at the last look
    int loadsStarted_ = 0;
    int loadsEnded_ = 0;
    int revision_ = 0;
    int loadRevision_ = 0;
    StatusWatch* watch_ = nullptr;
};

}  // namespace kelmaro
