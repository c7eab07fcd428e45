#include "pages/CollarListPageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/DatosBaseController.h"
#include "support/JsonRow.h"
#include "support/Log.h"
#include "support/NumberText.h"
#include "support/Tasks.h"
#include "widgets/Alert.h"
#include "widgets/OverlayGuard.h"

#include <stdexcept>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

// The members of a server collar that a card shows.
const char* const kCardMembers[] = {"HoleId",  "projectName", "subProjectName", "Campaign",      "campaignName",
                                    "Country", "countryName", "Geologist",      "geologistName", "DateStart"};

// A collar of the server's answer; `id` comes as decimal text. A member the answer lacks keeps
// the empty value of a new collar.
CollarModel serverCollar(const Json& map) {
    if (!map.is_object()) throw std::invalid_argument("a collar of the answer is not an object");
    Row row;
    const QString idText = JsonRow::text(map, "id");
    const std::optional<qint64> id = NumberText::parseInteger(idText);
    if (!id)
        throw std::invalid_argument(
            QStringLiteral("the collar id \"%1\" is not a whole number").arg(idText).toStdString());
    row.set(QStringLiteral("id"), *id);
    for (const char* member : kCardMembers) {
        const auto found = map.find(member);
        if (found != map.end())
            row.set(QString::fromLatin1(member), JsonRow::toValue(*found, QString::fromLatin1(member)));
    }
    CollarModel collar;
    collar.fromMap(row);
    return collar;
}

QString holeIdOf(const CollarModel& collar) {
    return collar.HoleId.toString();
}

// Whether a local collar bears the HoleId (exactly), as a download leaves it.
bool storedLocally(const QString& holeId) {
    const DBKelmaro db;
    if (!db.fnExiste(QStringLiteral("tb_collar"))) return false;
    return !db.database()->query(QStringLiteral("SELECT 1 FROM tb_collar WHERE HoleId = ? LIMIT 1"), {holeId}).empty();
}

void print(const QString& line) {
    consoleLine(logUi(), line);
}

}  // namespace

CollarListPageState::CollarListPageState(qint64 subProjectId, bool serverMode, QWidget* page)
    : QObject(page),
      subProjectId_(subProjectId),
      serverMode_(serverMode),
      page_(page),
      opener_(new CollarOpener(CollarOpener::Caller::collarList, page)) {}

void CollarListPageState::start() {
    opener_->load();
    runDetached(fnCargarBarrenos(), QStringLiteral("fnCargarBarrenos"));
}

QCoro::Task<> CollarListPageState::fnCargarBarrenos() {
    QPointer<CollarListPageState> self(this);
    try {
        full_.clear();
        local_ = collars_.getAll(subProjectId_);
        if (!serverMode_) {
            full_ = local_;
        } else if (BackgroundController::conexion == 1) {
            const ResultModel answer = co_await server_.getCollarsForUserAndSubProject(subProjectId_);
            if (!self) co_return;
            if (answer.status()) {
                const Json& data = answer.data();
                if (!data.is_array()) throw std::invalid_argument("the collars of the answer are not a list");
                for (const Json& map : data) {
                    CollarModel collar = serverCollar(map);
                    if (!isLocal(holeIdOf(collar))) full_.push_back(std::move(collar));
                }
            }
        }
        shown_ = full_;
    } catch (const std::exception& e) {
        print(QStringLiteral("fnCargarBarrenos[error]: %1").arg(QString::fromUtf8(e.what())));
        co_return;
    }
    setStateIfMounted();
}

bool CollarListPageState::isLocal(const QString& holeId) const {
    for (const CollarModel& collar : local_) {
        if (holeIdOf(collar) == holeId) return true;
    }
    return false;
}

void CollarListPageState::_runFilter(const QString& text) {
    if (text.isEmpty()) {
        shown_ = full_;
    } else {
        const QString wanted = text.toLower();
        shown_.clear();
        for (const CollarModel& collar : full_) {
            if (holeIdOf(collar).toLower().contains(wanted) ||
                collar.campaignName.toString().toLower().contains(wanted)) {
                shown_.push_back(collar);
            }
        }
    }
    setStateIfMounted();
}

void CollarListPageState::setStateIfMounted() {
    if (page_) emit changed();
}

void CollarListPageState::tapCard(const CollarModel& collar) {
    if (!isLocal(holeIdOf(collar))) {
        showAlert(page_, AlertOptions(AlertKind::Info, downloadRequiredText()));
        return;
    }
    runDetached(opener_->fnIrBarreno(collar.id), QStringLiteral("fnIrBarreno"));
}

void CollarListPageState::pressAction(const QString& holeId) {
    if (busy_) return;
    if (!isLocal(holeId)) {
        runDetached(fnSinronizarBarrenos(holeId), QStringLiteral("fnSinronizarBarrenos"));
    } else {
        fnEliminarBarrenos(holeId);
    }
}

QCoro::Task<> CollarListPageState::fnSinronizarBarrenos(QString holeId) {
    QPointer<CollarListPageState> self(this);
    QPointer<QWidget> page = page_;
    busy_ = true;
    OverlayGuard overlay(page);
    RequestMap map;
    map.set(holeId, true);
    bool stored = false;
    try {
        stored = co_await DatosBaseController().fnDescargaDatos(std::move(map));
        // The download also answers true when the server refused the collar and nothing was
        // stored: that is no success for the user who asked for it.
        if (stored && !storedLocally(holeId)) {
            print(QStringLiteral("fnSinronizarBarrenos[error]: no collar %1 came from the server").arg(holeId));
            stored = false;
        }
    } catch (const std::exception& e) {
        print(QStringLiteral("fnSinronizarBarrenos[error]: %1").arg(QString::fromUtf8(e.what())));
        stored = false;
    }
    if (stored) {
        BackgroundController::datosBase = 0;
        if (page) {
            showAlert(page, AlertOptions(AlertKind::Success, QStringLiteral("The hole discharged correctly."))
                                .setTitle(QStringLiteral("Download.")));
        }
        print(QStringLiteral("Termio si."));
        if (self) co_await self->fnCargarBarrenos();
    } else {
        BackgroundController::datosBase = 2;
        if (page) {
            showAlert(page,
                      AlertOptions(AlertKind::Warning, QStringLiteral("An error occurred while unloading the hole."))
                          .setTitle(QStringLiteral("Download.")));
        }
        print(QStringLiteral("Termio no."));
    }
    overlay.hide();
    if (!self) co_return;
    busy_ = false;
    setStateIfMounted();
}

void CollarListPageState::fnEliminarBarrenos(const QString& holeId) {
    QPointer<CollarListPageState> self(this);
    showAlert(page_, AlertOptions(AlertKind::Warning, QStringLiteral("Are you sure you want to delete it?."))
                         .setConfirmText(QStringLiteral("Ok"))
                         .setOnConfirm([self, holeId](Alert* alert) {
                             if (self && !self->busy_) {
                                 runDetached(self->deleteConfirmed(holeId, QPointer<Alert>(alert)),
                                             QStringLiteral("fnEliminarBarrenos"));
                             }
                         }));
}

QCoro::Task<> CollarListPageState::deleteConfirmed(QString holeId, QPointer<Alert> alert) {
    QPointer<CollarListPageState> self(this);
    busy_ = true;
    OverlayGuard overlay(page_);
    bool wiped = true;
    try {
        DatosBaseController().fnLimpiarTablasCollar(holeId);
        print(QStringLiteral("Termio si."));
    } catch (const std::exception& e) {
        // The wipe changed nothing; the user is told, and the list and the screen stay usable.
        print(QStringLiteral("fnLimpiarTablasCollar[error]: %1").arg(QString::fromUtf8(e.what())));
        wiped = false;
    }
    co_await fnCargarBarrenos();
    if (!self) co_return;
    overlay.hide();
    busy_ = false;
    setStateIfMounted();
    if (alert) alert->finish(AlertOutcome::Confirmed);
    if (!wiped) showAlert(page_, AlertOptions(AlertKind::Error, deleteFailedText()));
}

}  // namespace kelmaro
