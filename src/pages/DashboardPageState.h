#pragma once

#include "pages/PageUi.h"
#include "support/UserInfo.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <optional>

namespace kelmaro {

class StatusWatch;

// The state of the dashboard: the signed-in user, copies of the projects and catalogs status
// values taken at each tick of its watch, and the holes whose changes wait for upload.
class DashboardPageState : public QObject {
    Q_OBJECT
public:
    // The ui: the page that shows the state, which opens its routes and alerts; none: nothing shows.
    explicit DashboardPageState(PageUiPtr ui, QObject* parent = nullptr);

    const PageUiPtr& ui() const { return ui_; }

    // The time between two ticks of dashboards made from now on (a StatusWatch::Interval).
    static std::chrono::milliseconds tickInterval();
    static void setTickInterval(std::chrono::milliseconds interval);

    // The first showing: reads the profile, sets the load of the pending holes going and starts
    // the watch. The watch stops with the state.
    void start();
    // One tick of the watch: copies the live values BackgroundController::projects and
    // CatalogoController::catalogo and asks for a redraw.
    void tick();
    // Loads the HoleIds of the collars pending upload, once per opening.
    QCoro::Task<> fnLoadCollarsSyncUp();

    // None while the profile is read.
    const std::optional<UserInfo>& profile() const { return profile_; }
    int projectsCopy() const { return projects_; }
    int catalogCopy() const { return catalogo_; }
    const QStringList& holesPendingUpload() const { return holes_; }
    bool isWatching() const;

signals:
    // The copies were taken again (every tick).
    void ticked();
    void profileChanged();
    void holesChanged();

private:
    PageUiPtr ui_;
    std::optional<UserInfo> profile_;
    int projects_ = 0;
    int catalogo_ = 0;
    QStringList holes_;
    StatusWatch* watch_ = nullptr;
};

}  // namespace kelmaro
