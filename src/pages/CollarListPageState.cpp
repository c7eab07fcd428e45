#include "pages/CollarListPageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/DatosBaseController.h"
#include "support/JsonRow.h"
#include "support/LargeAnswer.h"
#include "support/Log.h"
#include "support/NumberText.h"
#include "support/Tasks.h"

#include <algorithm>
#include <stdexcept>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

// The members of a server collar that a card shows.
const char* const kCardMembers[] = {"HoleId",  "projectName", "subProjectName", "Campaign",      "campaignName",
                                    "Country", "countryName", "Geologist",      "geologistName", "DateStart"};

// A server collar of the card's fields; its `id` comes as decimal text.
qint64 idOf(const QString& idText) {
    const std::optional<qint64> id = NumberText::parseInteger(idText);
    if (!id)
        throw std::invalid_argument(
            QStringLiteral("the collar id \"%1\" is not a whole number").arg(idText).toStdString());
    return *id;
}

// A collar of the server's answer. A member the answer lacks keeps the empty value of a new
// collar.
ListedCollar serverCollar(const Json& map) {
    if (!map.is_object()) throw std::invalid_argument("a collar of the answer is not an object");
    Row row;
    for (const char* member : kCardMembers) {
        const auto found = map.find(member);
        if (found != map.end())
            row.set(QString::fromLatin1(member), JsonRow::toValue(*found, QString::fromLatin1(member)));
    }
    return ListedCollar(idOf(JsonRow::text(map, "id")), std::move(row));
}

// The same collar from the fast reader's row of it (whose id is a text).
ListedCollar serverCollar(const Row& map) {
    static const std::vector<QString> keys = [] {
        std::vector<QString> out;
        for (const char* member : kCardMembers) out.push_back(QString::fromLatin1(member));
        return out;
    }();
    Row row;
    row.reserve(static_cast<int>(keys.size()));
    // The fast reader's rows hold each member once, in the answer's order: a search from where
    // the last one ended finds the next at once.
    int next = 0;
    for (const QString& key : keys) {
        const int at = map.indexOf(key, next);
        if (at < 0) continue;
        row.append(key, map.valueAt(at));
        next = at + 1;
    }
    return ListedCollar(idOf(map.value(QStringLiteral("id")).toString()), std::move(row));
}

// What the pool made of the server's list: the collars not held locally, in the answer's order,
// up to the first one that could not be read (whose failure it keeps).
struct ServerCollars {
    std::vector<ListedCollar> collars;
    std::optional<std::string> failure;
};

using FastList = std::shared_ptr<std::optional<ServerCollars>>;

// Reads a list of thousands of collars straight into the list's collars, away from the window's
// thread: the walk of megabytes would hold the window still. Each row becomes its collar as soon
// as it is read, so the rows are never held all at once; the collars are handed over whole, in
// one vector. It is given the HoleIds held locally (as read before the request) and touches
// nothing else. Only an answer whose every collar sends its id as text, as the server does, is
// taken: the general reader reads any other.
APIController::BodyReader listReader(FastList into, QSet<QString> local) {
    return [into, local](const char* data, std::size_t size,
                         std::size_t capacity) -> std::optional<APIController::Envelope> {
        const QString id = QStringLiteral("id");
        ServerCollars made;
        bool idsAreTexts = true;
        const std::optional<LargeAnswer> read = LargeAnswer::readList(data, size, capacity, [&](Row&& row) {
            const int at = row.indexOf(id);
            if (at < 0 || row.valueAt(at).metaType().id() != QMetaType::QString) idsAreTexts = false;
            if (!idsAreTexts || made.failure) return;
            try {
                ListedCollar collar = serverCollar(row);
                if (!local.contains(collar.holeId())) made.collars.push_back(std::move(collar));
            } catch (const std::exception& e) {
                made.failure = e.what();
            }
        });
        into->reset();
        if (!read || !idsAreTexts) return std::nullopt;
        *into = read->status ? std::move(made) : ServerCollars{};
        return APIController::Envelope{read->status, read->message};
    };
}

QString holeIdOf(const CollarModel& collar) {
    return collar.HoleId.toString();
}

QString holeIdOf(const ListedCollar& collar) {
    return collar.holeId();
}

// Whether a local collar bears the HoleId (exactly), as a download leaves it.
bool storedLocally(const QString& holeId) {
    const DBKelmaro db;
    const QString table = QString::fromLatin1(CollarModel::kTable);
    if (!db.fnExiste(table)) return false;
    return !db.database()
                ->query(
                    QStringLiteral("SELECT 1 FROM %1 WHERE HoleId = ? LIMIT 1").arg(SqliteDb::quoteIdentifier(table)),
                    {holeId})
                .empty();
}

void print(const QString& line) {
    consoleLine(logUi(), line);
}

}  // namespace

CollarListPageState::CollarListPageState(qint64 subProjectId, bool serverMode, PageUiPtr ui, QObject* parent)
    : QObject(parent),
      subProjectId_(subProjectId),
      serverMode_(serverMode),
      ui_(ui ? std::move(ui) : PageUi::none()),
      opener_(new CollarOpener(CollarOpener::Caller::collarList, ui_, this)) {}

void CollarListPageState::start() {
    opener_->load();
    runDetached(fnCargarBarrenos(), QStringLiteral("fnCargarBarrenos"));
}

QCoro::Task<> CollarListPageState::fnCargarBarrenos() {
    QPointer<CollarListPageState> self(this);
    const int load = ++loads_;
    auto gathered = std::make_shared<std::vector<ListedCollar>>();
    full_ = gathered;
    try {
        setLocal(collars_.getAll(subProjectId_));
        if (!serverMode_) {
            gathered->reserve(local_.size());
            for (const CollarModel& collar : local_) gathered->emplace_back(collar);
        } else if (BackgroundController::conexion == 1) {
            const FastList fast = std::make_shared<std::optional<ServerCollars>>();
            const ResultModel answer =
                co_await server_.getCollarsForUserAndSubProject(subProjectId_, listReader(fast, localHoleIds_));
            // A reload started meanwhile gathers the lists again: this answer would add every
            // collar a second time. A page closed meanwhile shows nothing of it.
            if (!self || load != loads_) co_return;
            const auto keep = [&](ListedCollar collar) {
                if (!isLocal(holeIdOf(collar))) gathered->push_back(std::move(collar));
            };
            if (answer.status() && *fast) {
                gathered->swap((*fast)->collars);
                if ((*fast)->failure) throw std::invalid_argument(*(*fast)->failure);
            } else if (answer.status()) {
                const Json& data = answer.data();
                if (!data.is_array()) throw std::invalid_argument("the collars of the answer are not a list");
                gathered->reserve(data.size());
                for (const Json& map : data) keep(serverCollar(map));
            }
        }
    } catch (const std::exception& e) {
        // The full list keeps what was gathered up to here; the shown list stays as it was.
        errorLine(logUi(), "fnCargarBarrenos", e);
        co_return;
    }
    Shown all{full_, std::vector<int>(gathered->size())};
    for (size_t i = 0; i < all.rows.size(); ++i) all.rows[i] = static_cast<int>(i);
    shown_ = std::move(all);
    setStateIfMounted();
}

void CollarListPageState::setLocal(std::vector<CollarModel> local) {
    local_ = std::move(local);
    localHoleIds_.clear();
    localHoleIds_.reserve(static_cast<qsizetype>(local_.size()));
    for (const CollarModel& collar : local_) localHoleIds_.insert(holeIdOf(collar));
}

void CollarListPageState::_runFilter(const QString& text) {
    // Each collar keeps its HoleId and campaign lower-cased, so the filter lowers only the text.
    const NameFilter filter(text);
    Shown kept{full_,
               keptWhere(*full_, filter, [&filter](const ListedCollar& collar) { return collar.holds(filter); })};
    shown_ = std::move(kept);
    setStateIfMounted();
}

void CollarListPageState::setStateIfMounted() {
    emit changed();
}

void CollarListPageState::tapCard(const CollarModel& collar) {
    if (!isLocal(holeIdOf(collar))) {
        ui_->show(AlertOptions(AlertKind::Info, downloadRequiredText()));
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
    const PageUiPtr ui = ui_;
    busy_ = true;
    OverlayScope overlay = PageUi::overlayScope(ui);
    RequestMap map;
    map.set(holeId, true);
    bool stored = false;
    try {
        if (storedLocally(holeId)) {
            // Held locally in another sub-project: the download would keep that collar's row
            // and store the server's rows under a collar that no local list holds.
            errorLine(logUi(), "fnSinronizarBarrenos",
                      QStringLiteral("the collar %1 is held locally in another sub-project").arg(holeId));
        } else {
            stored = co_await DatosBaseController().fnDescargaDatos(std::move(map));
        }
        // The download also answers true when the server refused the collar and nothing was
        // stored: that is no success for the user who asked for it.
        if (stored && !storedLocally(holeId)) {
            errorLine(logUi(), "fnSinronizarBarrenos", QStringLiteral("no collar %1 came from the server").arg(holeId));
            stored = false;
        }
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnSinronizarBarrenos", e);
        stored = false;
    }
    if (stored) {
        BackgroundController::datosBase = 0;
        ui->show(AlertOptions(AlertKind::Success, QStringLiteral("The hole discharged correctly."))
                     .setTitle(QStringLiteral("Download.")));
        print(QStringLiteral("Termio si."));
        if (self) co_await self->fnCargarBarrenos();
    } else {
        BackgroundController::datosBase = 2;
        ui->show(AlertOptions(AlertKind::Warning, QStringLiteral("An error occurred while unloading the hole."))
                     .setTitle(QStringLiteral("Download.")));
        failureLine(logUi(), QStringLiteral("Termio no."));
    }
    overlay.hide();
    if (!self) co_return;
    busy_ = false;
    setStateIfMounted();
}

void CollarListPageState::fnEliminarBarrenos(const QString& holeId) {
    QPointer<CollarListPageState> self(this);
    ui_->show(AlertOptions(AlertKind::Warning, QStringLiteral("Are you sure you want to delete it?."))
                  .setConfirmText(QStringLiteral("Ok"))
                  .setOnConfirm([self, holeId](const AlertClose& close) {
                      if (self && !self->busy_) {
                          runDetached(self->deleteConfirmed(holeId, close), QStringLiteral("fnEliminarBarrenos"));
                      }
                  }));
}

QCoro::Task<> CollarListPageState::deleteConfirmed(QString holeId, AlertClose close) {
    QPointer<CollarListPageState> self(this);
    busy_ = true;
    OverlayScope overlay = PageUi::overlayScope(ui_);
    bool wiped = true;
    try {
        DatosBaseController().fnLimpiarTablasCollar(holeId);
        print(QStringLiteral("Termio si."));
    } catch (const std::exception& e) {
        // The wipe changed nothing; the user is told, and the list and the screen stay usable.
        errorLine(logUi(), "fnLimpiarTablasCollar", e);
        wiped = false;
    }
    co_await fnCargarBarrenos();
    if (!self) co_return;
    overlay.hide();
    busy_ = false;
    setStateIfMounted();
    close(AlertOutcome::Confirmed);
    if (!wiped) ui_->show(AlertOptions(AlertKind::Error, deleteFailedText()));
}

}  // namespace kelmaro
