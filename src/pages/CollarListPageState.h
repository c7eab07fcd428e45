#pragma once

#include "controllers/CollarController.h"
#include "models/CollarModel.h"
#include "pages/CollarOpener.h"
#include "pages/ListedCollar.h"
#include "pages/PageUi.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

namespace kelmaro {

// The collars of one sub-project, in one of two modes: the local collars (each opens, and its
// button deletes it) or the server's collars that are not held locally (each button downloads
// it). The search keeps the collars whose HoleId or campaign name holds the text.
class CollarListPageState : public QObject {
    Q_OBJECT
public:
    // The collars a load gathered, shared by the lists that show them.
    using Collars = std::shared_ptr<const std::vector<ListedCollar>>;
    // What the list shows: rows of the collars it was filtered from, in order.
    struct Shown {
        Collars collars = std::make_shared<const std::vector<ListedCollar>>();
        std::vector<int> rows;
    };

    // `ui` shows the alerts and the overlay.
    CollarListPageState(qint64 subProjectId, bool serverMode, PageUiPtr ui, QObject* parent = nullptr);

    qint64 subProjectId() const { return subProjectId_; }
    bool serverMode() const { return serverMode_; }
    const std::vector<ListedCollar>& fullList() const { return *full_; }
    const Shown& shown() const { return shown_; }
    const std::vector<CollarModel>& localList() const { return local_; }
    CollarOpener* opener() const { return opener_; }

    // When the list is first shown: the opener's user info and profiles, then the load.
    void start();
    // (Re)loads the lists: the local collars, and in server mode (only while connected) the
    // server's collars whose HoleId matches no local one exactly. A failure is printed and ends
    // the load there: the shown list keeps what it held. A load that a later one overtook while
    // it waited for the server changes nothing: the later one's lists are the ones shown.
    QCoro::Task<> fnCargarBarrenos();
    // Filters the full list into the shown list (HoleId or campaign name, any letter case).
    void _runFilter(const QString& text);
    // Whether a collar of the local list bears the HoleId (exactly).
    bool isLocal(const QString& holeId) const { return localHoleIds_.contains(holeId); }

    // A tap on a card: a collar not held locally needs a download first; a local one opens.
    void tapCard(const CollarModel& collar);
    // The card's button: downloads a server collar, or asks to delete a local one.
    void pressAction(const QString& holeId);
    QCoro::Task<> fnSinronizarBarrenos(QString holeId);
    void fnEliminarBarrenos(const QString& holeId);
    bool isBusy() const { return busy_; }

    static QString downloadRequiredText() { return QStringLiteral("Download is required before accessing a collar."); }
    static QString deleteFailedText() { return QStringLiteral("An error occurred while deleting the hole."); }

signals:
    // The lists changed: the page draws them again.
    void changed();

private:
    QCoro::Task<> deleteConfirmed(QString holeId, AlertClose close);
    void setLocal(std::vector<CollarModel> local);
    // Asks the page to draw the lists again.
    void setStateIfMounted();

    qint64 subProjectId_;
    bool serverMode_;
    PageUiPtr ui_;
    Collars full_ = std::make_shared<const std::vector<ListedCollar>>();
    Shown shown_;
    std::vector<CollarModel> local_;
    QSet<QString> localHoleIds_;
    int loads_ = 0;
    CollarModel collars_;
    CollarController server_;
    CollarOpener* opener_ = nullptr;
    bool busy_ = false;
};

}  // namespace kelmaro
