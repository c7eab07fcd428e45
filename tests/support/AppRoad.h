#pragma once

#include "support/RoadRecipes.h"
#include "support/SignInHome.h"
#include "support/StatusValuesGuard.h"
#include "support/TabActs.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QFrame;

namespace kelmaro {
class Alert;
class CollarPage;
class DataConfigPage;
class HomePage;
class Route;
class SearchableSelect;
class TabView;
}  // namespace kelmaro

namespace kelmaro::test {

// The fields of one logging table that a viewing profile made in the editor names.
struct ProfileTicks {
    QString table;
    QStringList fields;
};

// The whole application on its road, as a geologist takes it: the real MyApp with its real
// start-up (the connection worker and the download handlers), the local database, an in-memory
// token store and the server stand-in on 127.0.0.1. Every step acts only through the widgets,
// found by objectName and tapped at their place in the window, and waits for what the screen
// shows next; none calls a state object or a controller to skip a screen.
class AppRoad : public SignInHome {
protected:
    // The demo user and the project and sub-project the stand-in assigns to it.
    static inline const QString kUser = QStringLiteral("geo1");
    static inline const QString kPassword = QStringLiteral("Geo1-demo!");
    static inline const QString kProject = QStringLiteral("Project North");
    static inline const QString kSubProject = QStringLiteral("Area 1");
    // How long a step waits for the screen to answer: a guard against a hang, long enough for a
    // loaded machine running the sanitizers; a wait ends as soon as its condition holds.
    static constexpr int kWait = 60000;

    // Out of line, where the application's frame is a complete type.
    AppRoad();
    ~AppRoad() override;

    void SetUp() override;
    void TearDown() override;
    InitHooks appHooks() const override;

    // Where the road runs: the navigator that holds the home shell and every page above it (the
    // sign-in frame's after a sign-in in this run, the main one after a start with a stored
    // token).
    Navigator* nav() const;
    HomePage* shell() const;
    Route* top() const;
    QString topName() const;
    QStringList routes() const;
    // The widget of that name in the topmost route (null when there is none).
    QWidget* inTop(const QString& name) const;

    // Waits for the topmost route's content to bear the objectName and show.
    bool waitForTop(const QString& objectName, int timeoutMs = kWait) const;
    // Waits for an alert on top with no overlay behind it.
    bool waitForAlert(int timeoutMs = kWait) const;
    // The alert on top of nav(), if one is.
    Alert* topAlert() const;
    QString alertTitle() const;
    QString alertText() const;
    // Closes the topmost alert with its confirm, or its cancel, button, tapped in the window.
    void confirmAlert();
    void cancelAlert();
    bool overlayShown() const;
    // The catalog and projects downloads that the shell sets going have ended.
    static bool downloadsDone();

    // A tap at the place of the widget of that name in the topmost route; the test fails when it
    // is missing or the window shows something else there.
    void tapNamed(const QString& name);
    // Waits until the widget that `find` answers shows at its place in the window, and taps it
    // there; false when it never did.
    bool tapWhenShown(const std::function<QWidget*()>& find);
    // Opens the drop-down and picks the item with that label by taps; false when not offered.
    bool choose(SearchableSelect* field, const QString& label);
    // The back arrow of the topmost route, until the route named shows on top.
    void backTo(const QString& objectName);
    // By keys alone, every key sent where the focus is (KeyDrive): Enter on the alert on top,
    // until it has gone.
    void closeAlertByKeys();
    // Tab (or Shift+Tab) to the pick-list of that name, Enter, the label typed into the choice
    // dialog's search box, which has the focus, and Enter: the item it leaves first is picked.
    void pickByKeys(const QString& selectName, const QString& label, bool backwards = false);

    // The steps of the road.
    // Types the demo user's name and password into the form, presses "Log in" and waits for the
    // home shell's project list, once the catalog and projects downloads have ended and the
    // connection worker has seen the stand-in.
    using SignInHome::signIn;
    void signIn();
    // Taps the project's card on the shell's project list: its sub-projects show.
    void openProject(const QString& name = kProject);
    // Taps the sub-project's card: the collar options show.
    void openSubProject(const QString& name = kSubProject);
    // The options page of the sub-project on top, by the road a user takes from where the app
    // is: signs in when the form shows, goes back when the options page is below, else opens the
    // project and sub-project from the shell.
    void openOptions(const QString& project = kProject, const QString& subProject = kSubProject);
    // "New Collar" on the options page: types the HoleId and saves; waits for the question of a
    // viewing profile.
    void newCollar(const QString& holeId);
    // "Update / Continue" on the options page, then the collar's card.
    void openLocalCollar(const QString& holeId);
    // "Search / Import" on the options page, the collar's download button, the alert that says
    // it came, and back to the options page.
    void importCollar(const QString& holeId);
    // Answers the question of a viewing profile ("Default profile", or "Select a Profile" and the
    // label in the dialog) and waits for the collar page with its tabs.
    CollarPage* openWithProfile(const QString& label);
    // The three together: the options page, a new collar, and the collar page opened with the
    // profile (null when a step failed).
    CollarPage* openNewCollar(const QString& holeId, const QString& profileLabel);
    // The collar page on top.
    CollarPage* collarPage() const;
    // Picks the tab in the collar page's chooser; the tab view it shows, once it has loaded.
    TabView* pickTab(const QString& label);
    TabView* shownTab() const;
    // The acts in the shown tab's form, and the presses of its buttons (see TabActs).
    void act(const std::vector<TabAct>& acts);
    bool press(const QString& buttonName);
    int listedRows() const;
    // A menu entry of the shell, by the button's objectName (the shell is brought to the top).
    void openMenuEntry(const QString& buttonName);
    // Closes the shell's side menu by its close button when it is open.
    void closeMenu();
    // The sync-up page, from the menu; waits for its first list.
    DataConfigPage* openSyncUp();
    // From the signed-in shell: its side menu, the pages the menu shows inside it, the sync-up page
    // and the user's profile, each checked by `check` (given the screen's name) once it is shown;
    // back on the shell at the end.
    void walkShellScreens(const std::function<void(const QString&)>& check);
    // On the sync-up page: the collar's actions and "Upload to the server"; waits for the alert.
    void uploadCollar(const QString& holeId);
    // The same, and the alert must say the upload went through; it is closed.
    void uploadCollarWell(const QString& holeId);
    // Both: the sync-up page from the menu, the collar's upload, and its success alert closed.
    void syncUp(const QString& holeId);
    // Logs the recipe's row on the collar page: picks its tab, acts in its form, presses its
    // save button; the alert must say it was saved, and is closed.
    void logRow(const RoadRecipe& recipe);
    // Waits until our database holds the collar once, as downloaded (code 1): after an upload,
    // the base-data download brings it back by itself.
    bool waitForDownloaded(const QString& holeId) const;
    // Settings, "Tabs/Fields", "+": each table's card opened and its fields ticked one by one,
    // the profile saved under the name typed in its dialog, the success alert closed; back on the
    // home shell.
    void makeProfile(const QString& name, const std::vector<ProfileTicks>& ticks);
    // The texts ("Hole: <HoleId>.") the dashboard lists as waiting for upload (the shell shows
    // the dashboard).
    QStringList dashboardPending() const;

    StatusValuesGuard statusValues_;

private:
    // The card of the collar on the collar list on top, once it shows (null when it does not).
    QFrame* listedCollar(const QString& holeId) const;

    std::chrono::milliseconds savedInterval_{0};
};

}  // namespace kelmaro::test
