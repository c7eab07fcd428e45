#pragma once

#include "controllers/GeneralController.h"
#include "pages/PageUi.h"
#include "support/UserInfo.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace kelmaro {

// The state of the home shell: the page it shows, its title, the signed-in user read from
// "userInfo", and what each opening of the shell starts.
class HomePageState : public QObject {
    Q_OBJECT
public:
    // The ui: the shell's screen, which opens its routes and alerts; none: nothing shows.
    explicit HomePageState(PageUiPtr ui, QObject* parent = nullptr);

    const PageUiPtr& ui() const { return ui_; }

    EnumPages currentPage() const { return currentPage_; }
    QString title() const { return title_; }
    // The user of the menu header: none while it is being read.
    const std::optional<UserInfo>& profile() const { return profile_; }

    // The first showing of the shell: reads the profile, then sets fnCrearTodasLasTablas going.
    void start();
    void readProfile();

    // Asks the server for its list of tables and runs each table's CREATE text on the local
    // database through the guarded executor, without stopping at one that fails (nothing is
    // shown, a console line says why); without the list (offline, a refusal) none runs. Then
    // starts the catalogs trigger with an empty map and the projects trigger, whatever happened.
    // Uses nothing of the state, so it may outlive the shell.
    static QCoro::Task<> fnCrearTodasLasTablas();

    // Shows the page: sets it as the current page, recomputes the title and asks for a redraw.
    void fnChangeToPage(EnumPages page);
    // The title for the page; a value outside EnumPages keeps the current title.
    QString fnTituloPage(EnumPages page) const;

    // Signing out: removes the stored token, then every preference. False when the token may
    // remain (the preferences are then kept). A token store that forgets the token after the
    // sign-out stopped waiting removes the preferences then and calls `lateSignedOut`. The local
    // database is not touched.
    static QCoro::Task<bool> fnLogOut(std::function<void()> lateSignedOut = {});

signals:
    // The current page or the title changed: the shell draws its content again.
    void changed();
    // The profile was read.
    void profileChanged();

private:
    PageUiPtr ui_;
    EnumPages currentPage_ = EnumPages::project_List;
    QString title_ = QStringLiteral("Project List");
    std::optional<UserInfo> profile_;
};

}  // namespace kelmaro
