#pragma once

#include "controllers/DatosBaseController.h"
#include "controllers/PendingEntriesController.h"
#include "controllers/SincronizarController.h"
#include "pages/PageUi.h"
#include "support/RequestMap.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kelmaro {

class TextHolder;

// The state of the sync-up page: the collars that wait for upload, the ones the search shows,
// the collar whose upload was started last and the busy flags. It needs no page: the dashboard
// makes one and awaits fnObtenerListaBarrenosSincronizar to list the same collars.
class DataConfigPageState : public QObject {
    Q_OBJECT
public:
    // The page that shows the state (the alerts and the overlay go over it); none: no redraws.
    explicit DataConfigPageState(PageUiPtr ui, QObject* parent = nullptr);

    const std::vector<BarrenoPendiente>& listBarrenos() const { return _listBarrenos; }
    std::vector<BarrenoPendiente> barrenosFiltrados() const;
    // The places in listBarrenos() of the entries shown, in order.
    const std::vector<int>& shownRows() const { return shown_; }
    // Goes up each time the full list is replaced or added to.
    int listRevision() const { return listRevision_; }
    const RequestMap& selectedBarrenos() const { return _selectedBarrenos; }
    TextHolder* searchHolder() const { return search_; }
    bool firstLoad() const { return firstLoad_; }
    bool syncing() const { return syncing_; }
    bool filtering() const { return filtering_; }

    // The page's first showing: both lists and the selection emptied, the reload started.
    void start();
    // Appends the pending entries of every live collar to the full list and answers it.
    QCoro::Task<std::vector<BarrenoPendiente>> fnObtenerListaBarrenosSincronizar();
    // The reload: the lists emptied and built again, every collar shown (the search text is not
    // applied again until it changes), the busy flags cleared.
    QCoro::Task<> fnListaBarrenosSincronizar();
    // Uploads the collar's pending rows, read at this moment, in one request, under the loading
    // overlay. On success the collar is wiped locally and downloaded again, unless it holds a
    // pending row that was not sent: then nothing is wiped and a warning says so. A refusal or a
    // failed exchange shows the result's message and deletes nothing. The page stays usable
    // whatever way the upload ends; the work after a successful answer goes on if the page goes.
    QCoro::Task<> fnSinronizarBarrenos(QString holeId);
    // Shows the collars whose HoleId contains the text, ignoring capitals; all for an empty text.
    void _runFilter(const QString& text);
    // The search box's clear button: the text emptied and every collar shown.
    void clearSearch();
    void _onCategorySelected(const QString& holeId);

    // The titles and texts of the upload's alerts.
    static QString syncTitle() { return QStringLiteral("Synchronization"); }
    static QString syncDone() { return QStringLiteral("Synchronization successful"); }
    static QString keptText(const QString& holeId, const QStringList& unsent);

    // The upload's field of the collar's pending rows, written on a pool thread: a day's rows take
    // tens of milliseconds to write, which the window would otherwise wait for.
    static QCoro::Task<SincronizarController::UploadText> writeUpload(std::optional<BarrenoPendiente> entry);

signals:
    // The page must be drawn again.
    void changed();
    // An upload ended (whatever way), after its reload and its alert.
    void uploadEnded(bool sent);

private:
    static QCoro::Task<> upload(QPointer<DataConfigPageState> self, SincronizarController sincronizar,
                                DatosBaseController datosBase, QString holeId);
    void replaceLists(std::vector<BarrenoPendiente> list);
    // Every entry of the full list shown.
    void showAll();
    // Applies the change and redraws the page while it is shown.
    void setStateIfMounted(const std::function<void()>& change);

    std::vector<BarrenoPendiente> _listBarrenos;
    // The shown list: places in the full list (a search copies no entry and its rows).
    std::vector<int> shown_;
    int listRevision_ = 0;
    RequestMap _selectedBarrenos;
    TextHolder* search_ = nullptr;
    bool firstLoad_ = true;
    bool syncing_ = true;
    bool filtering_ = false;
    PendingEntriesController pending_;
    SincronizarController sincronizar_;
    DatosBaseController datosBase_;
    PageUiPtr ui_;
};

}  // namespace kelmaro
