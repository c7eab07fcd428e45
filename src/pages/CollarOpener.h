#pragma once

#include "models/CollarModel.h"
#include "models/PickListItem.h"
#include "pages/PageUi.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>

namespace kelmaro {

// Opens a collar for the page that holds it, asking for a viewing profile first when the collar
// has none: the warning with "Select a Profile" and "Default profile", the profile dialog, and
// the collar page put where the caller's flow wants it. The collar list and the new-collar page
// differ only in the points of their Caller:
//
// | point                       | collarList                      | newCollar                           |
// | "Select a Profile"          | closes the alert, then the dialog | the dialog above the open alert   |
// | the collar page             | replaces the topmost route      | closes the topmost, replaces the next |
// | failed assignment (console) | "Ocurrio un error al insertar." | "An error occurred while inserting." |
class CollarOpener : public QObject {
    Q_OBJECT
public:
    enum class Caller { collarList, newCollar };

    // The id of the "Default" profile that sign-in creates first.
    static constexpr qint64 kDefaultProfileId = 1;

    // `ui` is the caller's page: its alerts, the profile dialog and the collar page go there.
    CollarOpener(Caller caller, PageUiPtr ui, QObject* parent = nullptr);

    Caller caller() const { return caller_; }
    // When the page is first shown: the user-info map from the preferences and the active
    // viewing profiles of every user as pick-list items (a failed read leaves them empty).
    void load();
    const PickList& profileItems() const { return profiles_; }
    qint64 pickedProfileId() const { return pickedProfileId_; }
    // The signed-in user's id from the user info, 0 when it holds none.
    qint64 userId() const { return userId_; }

    // Opens the collar, asking for a viewing profile first when it has none.
    QCoro::Task<> fnIrBarreno(qint64 collarId);
    // The profile dialog; true when an assignment was stored.
    QCoro::Task<bool> fnMostrarListaPerfiles(qint64 collarId);
    // Shows the collar page where the caller's flow puts it.
    void fnIrPestanas(qint64 collarId);

    // The dialog's check text while no profile was picked in it.
    static QString noProfileText() { return QStringLiteral("An 'Profile' has not been selected..."); }
    static QString noProfileAssignedText();

private:
    QString failureText() const;
    void printFailure() const;
    // The alert's two buttons.
    void defaultProfile(qint64 collarId);
    QCoro::Task<> selectProfile(qint64 collarId, AlertClose close);

    Caller caller_;
    PageUiPtr ui_;
    CollarModel collars_;
    PickList profiles_;
    qint64 pickedProfileId_ = 0;
    qint64 userId_ = 0;
};

}  // namespace kelmaro
