/*
 * Loads the user's projects, filters them by name and follows the background downloads to know
 * when to load again. A load first creates the missing tables from definitions it asks the server
 * for, then queries by the user's role and replaces the list. The watch's ticks copy the download
 * states and start a load once a download has ended. Shown rows are kept as indexes into the full
 * list, so the two must be replaced together. Revisions tell the page what changed since it last
 * drew.
 */
#include "pages/ProjectPageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "support/NameFilter.h"
#include "support/StatusWatch.h"
#include "support/Tasks.h"

#include <QPointer>
#include <stdexcept>

namespace kelmaro {

namespace {

// One interval for all instances, made on first use; setWatchInterval() changes it for the whole
// program.
StatusWatch::Interval& interval() {
    static StatusWatch::Interval value;
    return value;
}

// Throws instead of guessing a value, which ends the load before the list is touched.
qint64 requireInteger(const UserInfo& user, const char* member) {
    const std::optional<qint64> value = user.integer(member);
    if (!value) {
        throw std::runtime_error(
            QStringLiteral("the stored user has no decimal \"%1\"").arg(QLatin1String(member)).toStdString());
    }
    return *value;
}

}  // namespace

const QStringList& ProjectPageState::neededTables() {
    static const QStringList tables{QStringLiteral("tb_projects"), QStringLiteral("tb_subprojects"),
                                    QStringLiteral("tb_asignedproject")};
    return tables;
}

std::chrono::milliseconds ProjectPageState::watchInterval() {
    return interval().value();
}

void ProjectPageState::setWatchInterval(std::chrono::milliseconds value) {
    interval().set(value);
}

// A null ui is replaced by PageUi::none(). The run count is taken here, so downloads started
// before this point do not count as new ones in tick().
ProjectPageState::ProjectPageState(PageUiPtr ui, QObject* parent)
    : QObject(parent),
      ui_(ui ? std::move(ui) : PageUi::none()),
      seenRuns_(BackgroundController::projectsRuns()),
      watch_(new StatusWatch(interval(), this)) {
    connect(watch_, &StatusWatch::ticked, this, &ProjectPageState::tick);
}

// The watch runs even when the stored user cannot be read; the first load does not. The user is
// stored before the load, which uses it.
void ProjectPageState::start() {
    watch_->start();
    user_ = UserInfo::read();
    if (user_->ok()) runDetached(fnCargarProyectos(), QStringLiteral("_ProjectPageState.fnCargarProyectos"));
}

QCoro::Task<> ProjectPageState::fnCargarProyectos() {
    QPointer<ProjectPageState> self(this);
    ++loadsStarted_;
    // Counts the end however the load ends (an error included), while the state lives.
    struct Ended {
        QPointer<ProjectPageState> state;
        ~Ended() {
            if (state) ++state->loadsEnded_;
        }
    } ended{self};
    for (const QString& table : neededTables()) {
        if (DBKelmaro().fnExiste(table)) continue;
        const SincronizarController sincronizar;
        const ResultModel answer = co_await sincronizar.datosDeTabla(table);
        // The state may have been destroyed during the wait, so no member may be touched before
        // this check. After the loop nothing waits any more, so the rest needs no further check.
        if (!self) co_return;
        if (!answer.status()) continue;  // the table stays missing, without a message
        const nlohmann::ordered_json& data = answer.data();
        const auto sql = data.is_object() ? data.find("create_tabla_sqllite") : data.end();
        if (!data.is_object() || sql == data.end() || !sql->is_string()) {
            throw std::runtime_error(
                QStringLiteral("the definition of %1 holds no CREATE text").arg(table).toStdString());
        }
        DBKelmaro().fnCrearTabla(QString::fromStdString(sql->get<std::string>()), table);
    }
    const UserInfo user = self->user_.value_or(UserInfo::read());
    const qint64 role = requireInteger(user, "id_rol");
    const qint64 userId = requireInteger(user, "id");
    const ProjectModel model;
    // The company id is required for the company role alone; a user of another role loads without
    // one.
    std::vector<ProjectModel> projects =
        role == ProjectModel::kCompanyRole
            ? model.obtnerTodosPorUsuarioComania(userId, requireInteger(user, "id_company"))
            : model.obtnerTodosPorUsuario(userId);
    self->all_ = std::move(projects);
    // An empty filter text is applied, so a load ends an earlier search and the count is that of
    // the full list.
    self->shown_ = keptByName(self->all_, QString());
    self->count_ = static_cast<int>(self->all_.size());
    ++self->revision_;
    ++self->loadRevision_;
    emit self->changed();
}

// A load needs both a download seen running and its end: state 1 sets the flag, a later 0 with
// settled catalogs starts one load and clears it, so further ticks at 0 start none. State 2 clears
// the flag and stops the watch.
void ProjectPageState::tick() {
    projects_ = BackgroundController::projects();
    catalogo_ = CatalogoController::catalogo;
    // A projects download that started and ended between two ticks counts as seen running: on a
    // fast server the sign-in's download is over before the first tick, and the list would stay
    // empty over stored projects.
    if (const int runs = BackgroundController::projectsRuns(); runs != seenRuns_) {
        seenRuns_ = runs;
        wasSyncing_ = true;
    }
    if (projects_ == 1) {
        wasSyncing_ = true;
    } else if (projects_ == 0 && catalogsSettled() && wasSyncing_) {
        runDetached(fnCargarProyectos(), QStringLiteral("_ProjectPageState.fnCargarProyectos"));
        wasSyncing_ = false;
    } else if (projects_ == 2) {
        wasSyncing_ = false;
        watch_->stop();
    }
    emit changed();
}

std::vector<ProjectModel> ProjectPageState::shownProjects() const {
    return entriesAt(all_, shown_);
}

// Filters the full list, not the rows shown before, so a shorter text brings rows back. The load
// revision stays, which spares the page from making new entries.
void ProjectPageState::_runFilter(const QString& text) {
    shown_ = keptByName(all_, text);
    count_ = static_cast<int>(shown_.size());
    ++revision_;
    emit changed();
}

bool ProjectPageState::isWatching() const {
    return watch_->isRunning();
}

}  // namespace kelmaro
