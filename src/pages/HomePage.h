#pragma once

#include "controllers/GeneralController.h"
#include "widgets/Route.h"

#include <qcoro/qcorotask.h>
#include <QPointer>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kelmaro {

class AppBar;
class EstatusConexionPage;
class HomePageState;
class SideMenu;

// The home shell of a signed-in user: an app bar (menu button, title, status panel, sync
// button), a side menu that slides in from the left, and the content area showing the current
// page. Each opening re-creates the server's tables and starts the catalog and projects
// downloads (HomePageState::start). Going back from it is refused; signing out replaces it with a
// new sign-in screen on the navigator that holds it.
class HomePage : public Route {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    HomePageState* state() const { return state_; }
    SideMenu* sideMenu() const { return menu_; }
    // The page the content area shows now.
    QWidget* contentPage() const { return content_; }
    QLabel* titleLabel() const { return title_; }
    AppBar* appBar() const { return bar_; }

    // A new content page for the value: the project list for any value outside EnumPages.
    QWidget* contentPagesShow(EnumPages page);
    // The content of the side menu: header, profile and exit bar, the five entries.
    QWidget* buildMenu();
    // Pushes the profile page above the shell.
    void fnProfile();
    // Pushes the sync-up page above the shell (the menu's "Sync up").
    void pushSyncUp();
    // Signs out: under the window's overlay the token goes, then every preference; then a new
    // sign-in screen takes the shell's place (and that of any route above it). A token that
    // cannot be removed keeps the user signed in, with an error alert; one that the store forgets
    // later still signs out then.
    static QCoro::Task<> fnLogOut(QPointer<HomePage> self);
    static QString logOutFailedText();

protected:
    void onFirstShown() override;

private:
    // Draws what the state says: the title, and the content page when the page changed; the
    // menu closes every time.
    void redraw();
    void redrawHeader();
    // A new sign-in screen in place of the shell and whatever lies above it.
    static void showSignIn(QPointer<HomePage> self);

    HomePageState* state_ = nullptr;
    AppBar* bar_ = nullptr;
    QLabel* title_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QToolButton* syncButton_ = nullptr;
    EstatusConexionPage* status_ = nullptr;
    QVBoxLayout* contentSlot_ = nullptr;
    QPointer<QWidget> content_;
    EnumPages shownPage_ = EnumPages::project_List;
    SideMenu* menu_ = nullptr;
    QVBoxLayout* header_ = nullptr;
    QPointer<QWidget> headerBody_;
};

}  // namespace kelmaro
