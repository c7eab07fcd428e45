#pragma once

#include "controllers/DBKelmaro.h"
#include "models/CollarModel.h"
#include "pages/CollarOpener.h"
#include "pages/PageUi.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>

namespace kelmaro {

class TextHolder;

// The new-collar form: the HoleId as typed, checked against every local collar, stored as a new
// local collar of the sub-project and opened (which asks for its viewing profile).
class NewCollarPageState : public QObject {
    Q_OBJECT
public:
    // `ui` shows the alerts and holds the routes the opening replaces.
    NewCollarPageState(qint64 subProjectId, qint64 projectId, PageUiPtr ui, QObject* parent = nullptr);

    qint64 subProjectId() const { return subProjectId_; }
    qint64 projectId() const { return projectId_; }
    TextHolder* holeIdHolder() const { return holeId_; }
    QString campaignText() const { return campaign_; }
    CollarOpener* opener() const { return opener_; }

    // When the page is first shown: the user info, the campaign "0" and the active profiles.
    void start();
    // Checks the name, creates the collar and opens it. Every refusal is an alert and leaves the
    // name in the field; a failing query or insert is printed, shows the error alert of an insert
    // that stored nothing and leaves the page usable.
    QCoro::Task<> fnNuevoBarreno(QString holeId);

    static QString emptyNameText() { return QStringLiteral("The hole name must not be empty."); }
    static QString nameTakenText() { return QStringLiteral("This 'HoleId' name already exists."); }
    static QString notCreatedText() { return QStringLiteral("An error occurred while trying to create the hole."); }

private:
    qint64 subProjectId_;
    qint64 projectId_;
    PageUiPtr ui_;
    TextHolder* holeId_ = nullptr;
    QString campaign_;
    DBKelmaro db_;
    CollarModel collars_;
    CollarOpener* opener_ = nullptr;
};

}  // namespace kelmaro
