/*
 * Holds the collars waiting for upload, the filtered view of them and the upload of one collar.
 * The view is a list of indexes into the full list, so both must change together, and a revision
 * number tells the page when the entries themselves are new. An upload reads the collar's rows
 * afresh, writes them on a worker thread, sends them and, once accepted, wipes the collar and
 * requests it again, unless rows the server did not get are found. Reading the list again is also
 * what ends the busy state after an accepted upload or an exception.
 */
#include "pages/DataConfigPageState.h"

#include "controllers/BackgroundController.h"
#include "support/Log.h"
#include "support/NameFilter.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"

#include <qcoro/qcorofuture.h>
#include <QtConcurrent>

namespace kelmaro {

namespace {

// The warning lists at most this many of the rows that were kept.
constexpr int kRowsNamed = 10;

}  // namespace

DataConfigPageState::DataConfigPageState(PageUiPtr ui, QObject* parent)
    : QObject(parent), search_(new TextHolder(this)), ui_(ui ? std::move(ui) : PageUi::none()) {}

// The change is applied even when the page is not shown; only the signal is held back. An empty
// function just announces a change already made.
void DataConfigPageState::setStateIfMounted(const std::function<void()>& change) {
    if (change) change();
    if (ui_->isShown()) emit changed();
}

void DataConfigPageState::start() {
    _listBarrenos.clear();
    shown_.clear();
    ++listRevision_;
    _selectedBarrenos = RequestMap();
    runDetached(fnListaBarrenosSincronizar(), QStringLiteral("fnListaBarrenosSincronizar"));
}

QCoro::Task<std::vector<BarrenoPendiente>> DataConfigPageState::fnObtenerListaBarrenosSincronizar() {
    std::vector<BarrenoPendiente> found = pending_.fnObtenerListaBarrenosSincronizar();
    // Appends, so the caller must have emptied the list first or its collars would appear twice.
    for (BarrenoPendiente& entry : found) _listBarrenos.push_back(std::move(entry));
    ++listRevision_;
    setStateIfMounted({});
    // A copy: g++ 12 moves a member named in co_return.
    std::vector<BarrenoPendiente> answer = _listBarrenos;
    co_return answer;
}

QCoro::Task<> DataConfigPageState::fnListaBarrenosSincronizar() {
    _listBarrenos.clear();
    // The indexes go with the list: the read below announces a change before showAll() runs, and
    // old indexes would then point past the entries or at other collars.
    shown_.clear();
    ++listRevision_;
    co_await fnObtenerListaBarrenosSincronizar();
    setStateIfMounted([this] {
        showAll();
        firstLoad_ = false;
        syncing_ = false;
    });
}

void DataConfigPageState::_runFilter(const QString& text) {
    // Runs at once, so capturing the text by reference holds. If only the second of three hole ids
    // matches, shown_ becomes {1}; an empty text shows every row.
    setStateIfMounted([this, &text] {
        filtering_ = !text.isEmpty();
        if (!filtering_) {
            showAll();
            return;
        }
        shown_ = keptBy(_listBarrenos, NameFilter(text), [](const BarrenoPendiente& b) { return b.holeId; });
    });
}

void DataConfigPageState::clearSearch() {
    search_->clear();
    _runFilter(QString());
}

void DataConfigPageState::_onCategorySelected(const QString& holeId) {
    setStateIfMounted([this, &holeId] { _selectedBarrenos.set(holeId, true); });
}

QString DataConfigPageState::keptText(const QString& holeId, const QStringList& unsent) {
    // With 13 rows the first 10 are named, followed by "and 3 more"; with 10 or fewer the line is
    // not added.
    QStringList named = unsent.mid(0, kRowsNamed);
    if (unsent.size() > kRowsNamed) named << QStringLiteral("and %1 more").arg(unsent.size() - kRowsNamed);
    return QStringLiteral(
               "The server received the upload, but collar '%1' holds changes that were not part of it, so the "
               "collar and all its changes were kept on this device:\n%2")
        .arg(holeId, named.join(QLatin1Char('\n')));
}

QCoro::Task<> DataConfigPageState::fnSinronizarBarrenos(QString holeId) {
    // Hands over a guarded pointer and copies of both controllers, so the running upload never
    // relies on this object still existing.
    return upload(QPointer<DataConfigPageState>(this), sincronizar_, datosBase_, std::move(holeId));
}

void DataConfigPageState::replaceLists(std::vector<BarrenoPendiente> list) {
    _listBarrenos = std::move(list);
    ++listRevision_;
    showAll();
}

void DataConfigPageState::showAll() {
    shown_.resize(_listBarrenos.size());
    // Three entries give {0, 1, 2}; an empty list gives no rows.
    for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = static_cast<int>(i);
}

std::vector<BarrenoPendiente> DataConfigPageState::barrenosFiltrados() const {
    std::vector<BarrenoPendiente> shown;
    shown.reserve(shown_.size());
    for (const int i : shown_) shown.push_back(_listBarrenos[static_cast<size_t>(i)]);
    return shown;
}

namespace {

// Runs on a worker thread and works only on the entry it is given, never on the state.
SincronizarController::UploadText writeEntry(const std::optional<BarrenoPendiente>& entry) {
    return SincronizarController::writeUpload(PendingEntriesController::arregloDatosSincro(entry));
}

}  // namespace

QCoro::Task<SincronizarController::UploadText> DataConfigPageState::writeUpload(std::optional<BarrenoPendiente> entry) {
    // Named, not a temporary of the co_await expression: g++ 12 destroys those twice.
    QFuture<SincronizarController::UploadText> writing = QtConcurrent::run(&writeEntry, std::move(entry));
    co_return co_await writing;
}

// Works on copies of the controllers: after a successful answer the collar must be wiped and
// downloaded again even when the page (and its state) went meanwhile.
QCoro::Task<> DataConfigPageState::upload(QPointer<DataConfigPageState> self, SincronizarController sincronizar,
                                          DatosBaseController datosBase, QString holeId) {
    if (!self) co_return;
    // Kept apart from self, so alerts can still be requested after the state is gone.
    const PageUiPtr ui = self->ui_;
    OverlayScope overlay = PageUi::overlayScope(ui);
    bool sent = false;
    try {
        self->setStateIfMounted([&] {
            self->syncing_ = true;
            self->_selectedBarrenos = RequestMap();
            self->_selectedBarrenos.set(holeId, true);
        });
        // The rows as they are now, not as the list showed them.
        const PendingEntriesController pending;
        const std::optional<BarrenoPendiente> entry = pending.fnEntradaDe(holeId);
        // Passes a copy, because the entry is needed again after the answer to tell which pending
        // rows were not sent.
        QCoro::Task<SincronizarController::UploadText> writing = writeUpload(entry);
        SincronizarController::UploadText written = co_await std::move(writing);
        const ResultModel result = co_await sincronizar.sendUpload(std::move(written));
        if (!result.status()) {
            overlay.hide();
            if (self) self->setStateIfMounted([&] { self->syncing_ = false; });
            ui->show(AlertOptions(AlertKind::Error, OutsideText::shown(result.message())));
            if (self) emit self->uploadEnded(false);
            co_return;
        }
        // Set before the local clean-up, so a failure from here on still ends with
        // uploadEnded(true).
        sent = true;
        if (self) self->setStateIfMounted([&] { self->replaceLists({}); });
        // Only what the server received may go: a pending row it did not get keeps the collar.
        QStringList unsent;
        auto db = datosBase.database();
        // The check and the wipe share one transaction, so the wipe rests on the same rows that
        // were checked.
        db->transaction([&] {
            unsent = pending.fnPendientesNoEnviados(holeId, entry);
            if (unsent.isEmpty()) datosBase.fnLimpiarTablasCollar(holeId);
        });
        // Also clears the busy flag. The state may have gone during the awaits above; the wipe has
        // then still been done.
        if (self) co_await self->fnListaBarrenosSincronizar();
        overlay.hide();
        if (unsent.isEmpty()) {
            // Only a wiped collar is requested again; a kept one still has its rows here.
            RequestMap again;
            again.set(holeId, true);
            BackgroundController::initDatosBase(again);
            ui->show(AlertOptions(AlertKind::Info, syncDone()).setTitle(syncTitle()));
        } else {
            errorLine(logSync(), "fnSinronizarBarrenos", QStringLiteral("%1 kept: %2").arg(holeId, unsent.join(", ")));
            ui->show(AlertOptions(AlertKind::Warning, keptText(holeId, unsent)).setTitle(syncTitle()));
        }
    } catch (const std::exception& e) {
        // A handler cannot contain co_await, so the list is read by a detached task.
        errorLine(logSync(), "fnSinronizarBarrenos", e);
        overlay.hide();
        // The page must stay usable: the list is read again, which also clears the busy flag.
        if (self) runDetached(self->fnListaBarrenosSincronizar(), QStringLiteral("fnListaBarrenosSincronizar"));
    }
    if (self) emit self->uploadEnded(sent);
}

}  // namespace kelmaro
