/*
 * Drives the app through its window the way a user does, from signing in to uploading a collar,
 * for the tests built on this fixture. The road runs from the home page to a project, a
 * sub-project and its collar options; collar pages, tabs, profiles and sync-up branch off from
 * there. The methods share the navigator's route stack and look its top up afresh, because pages
 * come and go between steps. A gtest fatal failure leaves only the function it occurs in, so
 * multi-step methods check HasFatalFailure() before going on.
 */
#include "support/AppRoad.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/CollarListPage.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "pages/DataConfigPage.h"
#include "pages/DataConfigPageState.h"
#include "pages/HomePage.h"
#include "pages/LoginFullPage.h"
#include "pages/MyApp.h"
#include "pages/SelectTabsFieldsPage.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/partials/ProfileTabCard.h"
#include "support/DbHome.h"
#include "support/HomeFixture.h"
#include "support/KeyDrive.h"
#include "support/KitHarness.h"
#include "tabs/TabState.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/DataTable.h"
#include "widgets/DialogRoute.h"
#include "widgets/FloatingButton.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"
#include "widgets/RefreshableList.h"
#include "widgets/Route.h"
#include "widgets/SearchableSelect.h"
#include "widgets/SideMenu.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {

namespace {

// The shown card of that objectName in the widget whose label of that name reads the text.
QWidget* shownCard(const QWidget* root, const QString& card, const QString& label, const QString& text) {
    // A missing root gives no card instead of a crash, so callers can poll with a page that does
    // not exist yet. If several shown cards carry the same text, the first one is taken.
    if (!root) return nullptr;
    for (QWidget* c : HomeFixture::shown(root, card)) {
        if (auto* l = c->findChild<QLabel*>(label); l && l->text() == text) return c;
    }
    return nullptr;
}

// The profile page of that kind on top, once shown and done with its first load.
template <typename Page>
Page* loadedProfilePage(Navigator* nav, int timeoutMs) {
    // The top route is cast again on each turn of the wait, since it may still change. A page of
    // another kind gives null and keeps the wait going.
    Page* page = nullptr;
    waitUntil(
        [&] {
            page = qobject_cast<Page*>(nav->top());
            return page && page->isVisible() && page->hasLoaded() && !page->list()->isReloading();
        },
        timeoutMs);
    return page;
}

}  // namespace

AppRoad::AppRoad() = default;
AppRoad::~AppRoad() = default;

void AppRoad::SetUp() {
    // Without the slide animation the menu's buttons are at their final place at once, so a tap
    // aimed at their position meets them.
    SideMenu::setSlideDuration(0);
    // The connection worker looks the stand-in's host up at this pace, so the road need not wait
    // seconds for the first answer.
    savedInterval_ = BackgroundController::connectionInterval();
    // Set before the base brings the app up, so that the short pace already holds for the first
    // lookup. The old pace was saved just before, for TearDown to put back.
    BackgroundController::setConnectionInterval(std::chrono::milliseconds(200));
    SignInHome::SetUp();
}

// Undoes SetUp in reverse: the app goes down first, while the short interval still holds, and the
// process-wide settings follow. The interval returns to its saved value, the slide duration to the
// fixed value 180.
void AppRoad::TearDown() {
    SignInHome::TearDown();
    BackgroundController::setConnectionInterval(savedInterval_);
    SideMenu::setSlideDuration(180);
}

InitHooks AppRoad::appHooks() const {
    return InitHooks::background();
}

// The sign-in frame's navigator takes precedence for as long as there is one, then the app's own
// is used. Callers therefore need not know which of the two holds the current page, but they must
// allow for null.
Navigator* AppRoad::nav() const {
    if (Navigator* frame = loginNavigator()) return frame;
    return app().navigator();
}

// Looks at the top route only. An alert covered by another route counts as no alert.
Alert* AppRoad::topAlert() const {
    Navigator* n = nav();
    return n ? qobject_cast<Alert*>(n->top()) : nullptr;
}

// Searches from the top of the stack downwards, so the home page is also found beneath pushed
// pages, dialogs and alerts.
HomePage* AppRoad::shell() const {
    Navigator* n = nav();
    if (!n) return nullptr;
    for (int i = n->depth() - 1; i >= 0; --i) {
        if (auto* home = qobject_cast<HomePage*>(n->routes().at(i))) return home;
    }
    return nullptr;
}

Route* AppRoad::top() const {
    Navigator* n = nav();
    return n ? n->top() : nullptr;
}

// Gives the name of the route's content, not of the route itself. It is empty when there is no
// route or the route has no content.
QString AppRoad::topName() const {
    Route* route = top();
    return route && route->content() ? route->content()->objectName() : QString();
}

QStringList AppRoad::routes() const {
    Navigator* n = nav();
    return n ? routeNames(n) : QStringList();
}

// Tries the route itself, then its content, then the descendants at any depth. Pages lower in the
// stack are not searched, so a button of the same name on a covered page is not picked. The widget
// found may be hidden; tapWhenShown checks that.
QWidget* AppRoad::inTop(const QString& name) const {
    Route* route = top();
    if (!route) return nullptr;
    if (route->objectName() == name) return route;
    if (route->content() && route->content()->objectName() == name) return route->content();
    return route->findChild<QWidget*>(name);
}

// Accepts the name on either the route or its content, because dialogs and pages do not carry it
// in the same place. The route must also be visible, not merely pushed.
bool AppRoad::waitForTop(const QString& objectName, int timeoutMs) const {
    return waitUntil(
        [&] {
            Route* route = top();
            return route && route->isVisible() &&
                   (route->objectName() == objectName ||
                    (route->content() && route->content()->objectName() == objectName));
        },
        timeoutMs);
}

// An alert counts only once the loading overlay has gone, since the overlay could still cover its
// buttons and take the tap.
bool AppRoad::waitForAlert(int timeoutMs) const {
    return waitUntil([this] { return topAlert() != nullptr && topAlert()->isVisible() && !overlayShown(); },
                     timeoutMs);
}

QString AppRoad::alertTitle() const {
    return topAlert() ? topAlert()->title() : QString();
}

QString AppRoad::alertText() const {
    return topAlert() ? topAlert()->text() : QString();
}

void AppRoad::confirmAlert() {
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr) << routes().join(' ').toStdString();
    ASSERT_TRUE(tapWhereShown(alert->confirmButton())) << shownAt(alert->confirmButton()).toStdString();
    // Waits for this very alert to leave the top, not for the absence of alerts. An answer that
    // raises a second alert at once therefore passes too.
    ASSERT_TRUE(waitUntil([&] { return topAlert() != alert; }));
}

void AppRoad::cancelAlert() {
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr) << routes().join(' ').toStdString();
    // Checked before the tap, so that an alert without a cancel choice fails here with a clear
    // reason.
    ASSERT_TRUE(alert->showsCancel());
    ASSERT_TRUE(tapWhereShown(alert->cancelButton())) << shownAt(alert->cancelButton()).toStdString();
    ASSERT_TRUE(waitUntil([&] { return topAlert() != alert; }));
}

bool AppRoad::overlayShown() const {
    return OverlayLoader::of(&app())->isLoaderShown();
}

// Both counters have to be zero. signIn() needs this because the project list has its cards only
// after both downloads.
bool AppRoad::downloadsDone() {
    return BackgroundController::projects() == 0 && CatalogoController::catalogo == 0;
}

bool AppRoad::tapWhenShown(const std::function<QWidget*()>& find) {
    // A list may replace its cards while the road waits (a download ended, a reload): the widget
    // is looked up again after every turn of the event loop and tapped only while the window
    // shows it at its place, with nothing turning in between.
    QPointer<QWidget> widget;
    const bool shown = waitUntil(
        [&] {
            widget = find();
            if (!widget || !widget->isVisible() || !widget->isEnabled()) return false;
            // The card may lie outside the visible part of its list, and the tap goes to a place
            // in the window, so it is scrolled into view first.
            scrollIntoView(widget, widget->rect().center());
            // Scrolling can let the list rebuild its cards, so the widget is looked up again
            // before its place is checked. The QPointer turns null if the widget is deleted, which
            // makes the check fail and the wait try again.
            widget = find();
            return widget && showsAt(widget, widget->rect().center());
        },
        kWait);
    // After a timeout nothing is tapped, and the caller gets false to report with its own message.
    if (!shown) return false;
    tapThroughWindow(widget, widget->rect().center());
    QCoreApplication::processEvents();
    return true;
}

// Looks the name up in the top route on each try, so it can be called before the widget is shown.
// A failure lists the routes, which tells on which page the road got stuck.
void AppRoad::tapNamed(const QString& name) {
    ASSERT_TRUE(tapWhenShown([&] { return inTop(name); }))
        << name.toStdString() << " is not shown on " << routes().join(' ').toStdString();
}

bool AppRoad::choose(SearchableSelect* field, const QString& label) {
    return chooseWhereShown(nav(), field, label);
}

// Goes back page by page with the back arrow, as a user would. With homePage, subProjectPage and
// optionsCollarPage in the stack, asking for homePage taps twice and the depth falls from 3 to 2
// to 1.
void AppRoad::backTo(const QString& objectName) {
    // The target must be in the stack, otherwise the loop below would walk back past the place
    // where it should have stopped.
    ASSERT_TRUE(routes().contains(objectName)) << objectName.toStdString() << " is not in "
                                               << routes().join(' ').toStdString();
    while (topName() != objectName) {
        const int depth = nav()->depth();
        auto* back = qobject_cast<QToolButton*>(inTop(QStringLiteral("backButton")));
        ASSERT_NE(back, nullptr) << topName().toStdString() << " has no back arrow";
        ASSERT_TRUE(tapWhereShown(back)) << shownAt(back).toStdString();
        // Each round must make the stack shorter before the next arrow is looked up. Otherwise the
        // arrow of the page being left could be tapped a second time.
        ASSERT_TRUE(waitUntil([&] { return nav()->depth() < depth; })) << topName().toStdString();
    }
    ASSERT_TRUE(waitForTop(objectName));
}

// Return goes to whichever widget has the focus, so this also proves that the alert took the focus
// when it opened.
void AppRoad::closeAlertByKeys() {
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr) << routes().join(' ').toStdString();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != alert; })) << KeyDrive::describeFocused().toStdString();
}

// Makes the same choice as choose(), but with the keyboard alone: Tab to the select, Return to
// open it, type the label, Return to take the match.
void AppRoad::pickByKeys(const QString& selectName, const QString& label, bool backwards) {
    ASSERT_TRUE(KeyDrive::tabToNamed(selectName, 80, backwards)) << KeyDrive::describeFocused().toStdString();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("choiceDialog"))) << routes().join(' ').toStdString();
    test::settle();
    // The label is typed into the focused widget, so the focus must already be in the search box.
    // With nothing focused the name compares as empty and the assertion fails.
    ASSERT_EQ(KeyDrive::focused() ? KeyDrive::focused()->objectName() : QString(), QStringLiteral("choiceSearchEdit"));
    ASSERT_TRUE(KeyDrive::type(label));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return topName() != QStringLiteral("choiceDialog"); }));
    test::settle();
}

// Signs in and returns only when the app is ready for the next steps: shell present, downloads
// ended, project listed and connection up. It must start with the sign-in form showing.
void AppRoad::signIn() {
    ASSERT_NE(form(), nullptr) << "the sign-in form does not show";
    signIn(kUser, kPassword);
    ASSERT_TRUE(waitForOutcome(kWait));
    // An alert on top after the outcome means that the sign-in was refused. Its title and text go
    // into the failure message.
    ASSERT_EQ(topAlert(), nullptr) << alertTitle().toStdString() << ": " << alertText().toStdString();
    ASSERT_NE(shell(), nullptr) << routes().join(' ').toStdString();
    // The project list shows its cards once the catalogs and projects downloads have ended.
    ASSERT_TRUE(waitUntil([this] { return downloadsDone() && shownCard(shell(), "projectCard", "projectNameLabel", kProject); },
                          kWait))
        << "projects " << BackgroundController::projects() << " catalogs " << CatalogoController::catalogo;
    // The connection is found by a worker running apart from the sign-in, so it needs its own wait
    // before steps that talk to the server.
    ASSERT_TRUE(waitUntil([] { return BackgroundController::conexion == 1; }, kWait)) << "never connected";
}

// Needs the home page on top with the project list as its content, which openOptions() arranges.
// It ends on the sub-project page.
void AppRoad::openProject(const QString& name) {
    HomePage* home = shell();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(topName(), QStringLiteral("homePage"));
    // A page pushed from the menu leaves it open behind; the user closes it first.
    closeMenu();
    ASSERT_TRUE(tapWhenShown([&] { return shownCard(home->contentPage(), "projectCard", "projectNameLabel", name); }))
        << name.toStdString() << " is not listed: " << [&] {
               // This report is built only on a failure, since gtest evaluates the streamed part
               // only then. It gives the place and size of each card, to tell a missing card from
               // one that is covered or out of view.
               QStringList out;
               for (QWidget* c : home->contentPage()->findChildren<QWidget*>(QStringLiteral("projectCard")))
                   out << QStringLiteral("%1 visible %2 at %3,%4 %5x%6 shows %7")
                              .arg(c->findChild<QLabel*>(QStringLiteral("projectNameLabel"))->text())
                              .arg(c->isVisible())
                              .arg(c->mapTo(c->window(), QPoint()).x())
                              .arg(c->mapTo(c->window(), QPoint()).y())
                              .arg(c->width())
                              .arg(c->height())
                              .arg(shownAt(c));
               return out.join(QStringLiteral("; ")).toStdString();
           }();
    ASSERT_TRUE(waitForTop(QStringLiteral("subProjectPage")));
}

void AppRoad::openSubProject(const QString& name) {
    ASSERT_EQ(topName(), QStringLiteral("subProjectPage"));
    ASSERT_TRUE(tapWhenShown([&] { return shownCard(top(), "subProjectCard", "subProjectNameLabel", name); }))
        << name.toStdString() << " is not listed";
    ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage")));
}

// Reaches the collar options from wherever the road stands: it signs in if the form shows, goes
// back if the options are already in the stack, and otherwise walks through the project list.
void AppRoad::openOptions(const QString& project, const QString& subProject) {
    if (form() != nullptr && form()->isVisible()) {
        signIn();
        if (HasFatalFailure()) return;
    }
    // An options page in the stack is used again without comparing the two names. A test that
    // changes project has to go back to the home page before it calls this.
    if (routes().contains(QStringLiteral("optionsCollarPage"))) {
        backTo(QStringLiteral("optionsCollarPage"));
        return;
    }
    if (topName() != QStringLiteral("homePage")) backTo(QStringLiteral("homePage"));
    if (HasFatalFailure()) return;
    // The shell may show another of its pages, such as the dashboard, and openProject() looks for
    // the cards in the content shown.
    if (shell()->contentPage()->objectName() != QStringLiteral("projectPage"))
        openMenuEntry(QStringLiteral("projectListEntryButton"));
    if (HasFatalFailure()) return;
    openProject(project);
    if (HasFatalFailure()) return;
    openSubProject(subProject);
}

// Leaves the alert that follows the save open on purpose. The caller answers it, as
// openWithProfile() does when it picks the profile.
void AppRoad::newCollar(const QString& holeId) {
    ASSERT_EQ(topName(), QStringLiteral("optionsCollarPage"));
    tapNamed(QStringLiteral("newCollarCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
    auto* field = qobject_cast<ValidatedField*>(inTop(QStringLiteral("holeIdField")));
    ASSERT_NE(field, nullptr);
    // The tap gives the field the focus as a user's tap would, before the keys are sent to it.
    ASSERT_TRUE(tapWhereShown(field->lineEdit()));
    QTest::keyClicks(field->lineEdit(), holeId);
    tapNamed(QStringLiteral("saveCollarButton"));
    ASSERT_TRUE(waitForAlert()) << routes().join(' ').toStdString();
}

// Cards are matched by their accessible name, which holds the hole's id. Null means there is no
// list page on top or no visible card, so it can be polled while the list loads.
QFrame* AppRoad::listedCollar(const QString& holeId) const {
    auto* list = top() ? top()->findChild<CollarListPage*>() : nullptr;
    if (!list) return nullptr;
    for (QFrame* c : list->cards()) {
        if (c->accessibleName() == holeId && c->isVisible()) return c;
    }
    return nullptr;
}

// Stops after tapping the card. What opens next, such as the question of a profile, is for the
// caller to wait for.
void AppRoad::openLocalCollar(const QString& holeId) {
    ASSERT_EQ(topName(), QStringLiteral("optionsCollarPage"));
    tapNamed(QStringLiteral("localCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    ASSERT_TRUE(tapWhenShown([&] { return listedCollar(holeId); })) << holeId.toStdString() << " is not listed";
}

void AppRoad::importCollar(const QString& holeId) {
    ASSERT_EQ(topName(), QStringLiteral("optionsCollarPage"));
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    // Until the card is listed the lookup gives null, which tapWhenShown() takes as not yet shown.
    // The return type is spelled out because the button is a subclass of the QWidget that is asked
    // for.
    ASSERT_TRUE(tapWhenShown([&]() -> QWidget* {
        QFrame* card = listedCollar(holeId);
        return card ? card->findChild<QToolButton*>(QStringLiteral("downloadCollarButton")) : nullptr;
    })) << holeId.toStdString() << " is not listed";
    ASSERT_TRUE(waitForAlert());
    // An alert also appears when something goes wrong, so only its exact text proves the import.
    ASSERT_EQ(alertText(), QStringLiteral("The hole discharged correctly."));
    confirmAlert();
    backTo(QStringLiteral("optionsCollarPage"));
}

// The whole way from any start to a loaded collar page. On a failure it returns null with the
// failure already recorded, so callers need only stop.
CollarPage* AppRoad::openNewCollar(const QString& holeId, const QString& profileLabel) {
    openOptions();
    if (HasFatalFailure()) return nullptr;
    newCollar(holeId);
    if (HasFatalFailure()) return nullptr;
    return openWithProfile(profileLabel);
}

// Answers the question of a profile that opening a collar raises, then waits for the collar page
// with its first tab.
CollarPage* AppRoad::openWithProfile(const QString& label) {
    if (!waitForAlert()) {
        ADD_FAILURE() << "no question of a profile on " << routes().join(' ').toStdString();
        return nullptr;
    }
    Alert* question = topAlert();
    // The label can name the question's own cancel button, which opens the collar without the
    // profile dialog. Any other label is looked for in that dialog.
    if (label == question->cancelButton()->text()) {
        cancelAlert();
    } else {
        confirmAlert();
        if (!waitForTop(QStringLiteral("profileDialog"))) {
            ADD_FAILURE() << "no profile dialog on " << routes().join(' ').toStdString();
            return nullptr;
        }
        if (!choose(qobject_cast<SearchableSelect*>(inTop(QStringLiteral("profileSelect"))), label)) {
            ADD_FAILURE() << "the dialog offers no profile " << label.toStdString();
            return nullptr;
        }
        tapNamed(QStringLiteral("okButton"));
    }
    if (HasFatalFailure() || !waitForTop(QStringLiteral("collarPage"))) {
        ADD_FAILURE() << "no collar page on " << routes().join(' ').toStdString();
        return nullptr;
    }
    CollarPage* page = collarPage();
    // The state may be loaded before a tab stands in the body, so both are awaited. Later steps
    // such as pickTab() and act() work on that current tab.
    if (!waitUntil([page] { return page->state()->isLoaded() && page->body()->current() != nullptr; })) {
        ADD_FAILURE() << "the collar page never loaded";
        return nullptr;
    }
    return page;
}

CollarPage* AppRoad::collarPage() const {
    return qobject_cast<CollarPage*>(top());
}

// Chooses a tab by its label in the page's select and returns it once it is started, ready and
// visible. Acting earlier could reach a form that is still filling.
TabView* AppRoad::pickTab(const QString& label) {
    CollarPage* page = collarPage();
    if (!page) {
        ADD_FAILURE() << "no collar page on " << routes().join(' ').toStdString();
        return nullptr;
    }
    if (!choose(page->tabSelect(), label)) {
        ADD_FAILURE() << "the chooser offers no " << label.toStdString();
        return nullptr;
    }
    TabView* tab = shownTab();
    if (!tab || !waitUntil([tab] { return tab->state()->isStarted() && tab->state()->isReady() && tab->isVisible(); })) {
        ADD_FAILURE() << label.toStdString() << " shows no loaded tab";
        return nullptr;
    }
    return tab;
}

TabView* AppRoad::shownTab() const {
    // The collar page under an alert or a drop-down is still the one the acts reach.
    Navigator* n = nav();
    // Without a navigator the index starts at -1 and the loop is skipped. The first collar page
    // from the top decides, even if its current widget is no TabView and the result is null.
    for (int i = n ? n->depth() - 1 : -1; i >= 0; --i) {
        if (auto* page = qobject_cast<CollarPage*>(n->routes().at(i)))
            return qobject_cast<TabView*>(page->body()->current());
    }
    return nullptr;
}

void AppRoad::act(const std::vector<TabAct>& acts) {
    TabView* tab = shownTab();
    ASSERT_NE(tab, nullptr);
    TabActs::run(nav(), tab, acts);
}

bool AppRoad::press(const QString& buttonName) {
    return TabActs::press(nav(), shownTab(), buttonName);
}

// -1 stands for no tab at all, to keep it apart from a tab whose table has 0 rows.
int AppRoad::listedRows() const {
    TabView* tab = shownTab();
    return tab ? tab->table()->model()->rowCount() : -1;
}

// Returns right after the tap, without checking where the entry led. Callers wait for the page
// they expect, because some entries change the shell's content and others push a page above it.
void AppRoad::openMenuEntry(const QString& buttonName) {
    if (topName() != QStringLiteral("homePage")) backTo(QStringLiteral("homePage"));
    if (HasFatalFailure()) return;
    HomePage* home = shell();
    auto* menu = home->findChild<QToolButton*>(QStringLiteral("menuButton"));
    ASSERT_NE(menu, nullptr);
    // A page pushed from the menu leaves it open behind, so after going back it may already be
    // open and the menu button is left alone.
    if (!home->sideMenu()->isOpen()) {
        ASSERT_TRUE(tapWhereShown(menu)) << shownAt(menu).toStdString();
    }
    ASSERT_TRUE(waitUntil([home] { return home->sideMenu()->isOpen(); }));
    auto* entry = home->sideMenu()->findChild<QPushButton*>(buttonName);
    ASSERT_NE(entry, nullptr) << buttonName.toStdString();
    ASSERT_TRUE(tapWhereShown(entry)) << shownAt(entry).toStdString();
    QCoreApplication::processEvents();
}

// Does nothing when the menu is already closed, so callers can use it without asking first.
void AppRoad::closeMenu() {
    HomePage* home = shell();
    ASSERT_NE(home, nullptr);
    if (!home->sideMenu()->isOpen()) return;
    ASSERT_TRUE(tapWhereShown(home->sideMenu()->closeButton())) << shownAt(home->sideMenu()->closeButton()).toStdString();
    ASSERT_TRUE(waitUntil([home] { return !home->sideMenu()->isOpen(); }));
}

// Visits the side menu and the screens reached from it, and calls the check on each with a name to
// report. It starts from a closed menu with the home page on top and ends on the home page.
void AppRoad::walkShellScreens(const std::function<void(const QString&)>& check) {
    HomePage* home = shell();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(tapWhereShown(home->findChild<QToolButton*>(QStringLiteral("menuButton"))));
    ASSERT_TRUE(waitUntil([home] { return home->sideMenu()->isOpen(); }));
    check(QStringLiteral("side menu"));
    closeMenu();
    ASSERT_FALSE(HasFatalFailure());

    // The pages the side menu shows inside the shell.
    const std::pair<const char*, const char*> shown[] = {
        {"dashboardEntryButton", "dashboardPage"},
        {"evidenceEntryButton", "evidenceConfigPage"},
        {"settingsEntryButton", "configListPage"},
        {"projectListEntryButton", "projectPage"},
    };
    // The content changes inside the shell without a new route, so the wait is on the content's
    // name and not on the top route. The project list comes last, which leaves the shell on the
    // page that openProject() needs.
    for (const auto& [entry, page] : shown) {
        openMenuEntry(QString::fromLatin1(entry));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitUntil([&] { return home->contentPage()->objectName() == QLatin1String(page); }, kWait));
        check(QStringLiteral("home shell: ") + QString::fromLatin1(page));
    }

    // Sync up, pushed above the shell.
    ASSERT_NE(openSyncUp(), nullptr);
    // The check runs only after openSyncUp() has seen the list loaded, so it does not judge a
    // half-filled page.
    check(QStringLiteral("sync-up page"));
    backTo(QStringLiteral("homePage"));
    ASSERT_FALSE(HasFatalFailure());

    // The user's profile.
    openMenuEntry(QStringLiteral("profileButton"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForTop(QStringLiteral("profilePage")));
    check(QStringLiteral("profile page"));
    backTo(QStringLiteral("homePage"));
}

DataConfigPage* AppRoad::openSyncUp() {
    openMenuEntry(QStringLiteral("syncUpEntryButton"));
    if (HasFatalFailure() || !waitForTop(QStringLiteral("dataConfigPage"))) {
        ADD_FAILURE() << "no sync-up page on " << routes().join(' ').toStdString();
        return nullptr;
    }
    auto* page = qobject_cast<DataConfigPage*>(top()->content());
    // The page can be the route's content itself or sit inside it, so the search goes deeper when
    // the cast gives null.
    if (!page) page = top()->findChild<DataConfigPage*>();
    // Both the first load and a running synchronization must be over, or the cards could be
    // replaced under the next tap.
    if (!page || !waitUntil([page] { return !page->state()->firstLoad() && !page->state()->syncing(); }, kWait)) {
        ADD_FAILURE() << "the sync-up page never listed its collars";
        return nullptr;
    }
    return page;
}

// Needs the sync-up page on top. It ends with the result alert open, whatever it says, so a test
// can also look at a failed upload; uploadCollarWell() is the variant that insists on success.
void AppRoad::uploadCollar(const QString& holeId) {
    ASSERT_TRUE(waitForTop(QStringLiteral("dataConfigPage")));
    ASSERT_TRUE(tapWhenShown([&]() -> QWidget* {
        for (QWidget* c : top()->findChildren<QWidget*>(QStringLiteral("collarCard"))) {
            if (c->property("holeId").toString() == holeId && c->isVisible())
                return c->findChild<QToolButton*>(QStringLiteral("actionsButton"));
        }
        return nullptr;
    })) << holeId.toStdString() << " is not listed";
    // The upload button belongs to the sheet that the actions button opens, so the sheet has to be
    // on top before the button is looked up.
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<BottomSheet*>(top()) != nullptr; }));
    tapNamed(QStringLiteral("uploadServerButton"));
    ASSERT_TRUE(waitForAlert()) << routes().join(' ').toStdString();
}

void AppRoad::uploadCollarWell(const QString& holeId) {
    uploadCollar(holeId);
    if (HasFatalFailure()) return;
    // Title and text are compared as one string, so a failure prints the whole alert at once.
    ASSERT_EQ(alertTitle() + QStringLiteral(": ") + alertText(),
              QStringLiteral("Synchronization: Synchronization successful"));
    confirmAlert();
}

void AppRoad::syncUp(const QString& holeId) {
    ASSERT_NE(openSyncUp(), nullptr);
    uploadCollarWell(holeId);
}

// Enters one row as the recipe tells: choose the tab, perform its acts, press its button, then
// read the alert. The collar page must be open.
void AppRoad::logRow(const RoadRecipe& recipe) {
    ASSERT_NE(pickTab(recipe.label), nullptr);
    act(recipe.acts);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(press(recipe.button)) << recipe.button.toStdString() << " took no click";
    // The saved text differs between recipes, and comparing it also catches a validation message
    // shown in place of the success alert.
    ASSERT_TRUE(waitForAlert());
    ASSERT_EQ(alertTitle() + QStringLiteral(": ") + alertText(), QStringLiteral("Success!: ") + recipe.savedText);
    confirmAlert();
}

bool AppRoad::waitForDownloaded(const QString& holeId) const {
    return waitUntil(
        [&] {
            const Rows rows = DbHome::db()->query(
                QStringLiteral("SELECT status_sync FROM tb_collar WHERE HoleId = ?"), {holeId});
            // Exactly one row with status_sync 1 ends the wait. No row yet, a second row of the
            // same HoleId or another status keeps it polling until the timeout.
            return rows.size() == 1 && rows[0].valueAt(0).toLongLong() == 1;
        },
        kWait);
}

// Creates a profile through the settings pages, ticking the given fields table by table, and
// returns to the home page after the new profile is listed. The names of tables and fields must
// match the editor's cards and check boxes exactly.
void AppRoad::makeProfile(const QString& name, const std::vector<ProfileTicks>& ticks) {
    openMenuEntry(QStringLiteral("settingsEntryButton"));
    if (HasFatalFailure()) return;
    tapNamed(QStringLiteral("tabsFieldsCardButton"));
    auto* list = loadedProfilePage<TabsFieldConfigPage>(nav(), kWait);
    ASSERT_NE(list, nullptr) << "no profile list on " << routes().join(' ').toStdString();
    ASSERT_TRUE(tapWhereShown(list->addButton())) << shownAt(list->addButton()).toStdString();
    auto* editor = loadedProfilePage<SelectTabsFieldsPage>(nav(), kWait);
    ASSERT_NE(editor, nullptr) << "no profile editor on " << routes().join(' ').toStdString();
    for (const ProfileTicks& tick : ticks) {
        ProfileTabCard* card = nullptr;
        for (ProfileTabCard* c : editor->cards()) {
            if (c->table() == tick.table) card = c;
        }
        ASSERT_NE(card, nullptr) << "the editor has no card of " << tick.table.toStdString();
        // The button also closes an open card, so it is tapped only when the card is collapsed.
        if (!card->isExpanded()) {
            ASSERT_TRUE(tapWhereShown(card->expandButton())) << shownAt(card->expandButton()).toStdString();
        }
        // The check boxes can take a tap only after the frame that holds them is visible.
        ASSERT_TRUE(waitUntil([card] { return card->fieldsFrame()->isVisible(); })) << tick.table.toStdString();
        for (const QString& field : tick.fields) {
            QCheckBox* box = nullptr;
            for (QCheckBox* b : card->fieldCheckBoxes()) {
                if (b->text() == field) box = b;
            }
            ASSERT_NE(box, nullptr) << tick.table.toStdString() << "." << field.toStdString();
            // On the tick box's square, where a finger presses it.
            const QPoint square(8, box->height() / 2);
            // The point is 8 pixels from the left edge at half height, so a box 20 pixels high is
            // tapped at (8, 10).
            ASSERT_TRUE(tapWhereShown(box, square)) << field.toStdString() << ": " << shownAt(box, square).toStdString();
            // A tap toggles the box, so this holds only if it was unticked before. Naming the same
            // field twice in one profile would untick it and fail here.
            ASSERT_TRUE(box->isChecked()) << field.toStdString();
        }
    }
    ASSERT_TRUE(tapWhereShown(editor->storeButton())) << shownAt(editor->storeButton()).toStdString();
    // The name dialog opens after the store tap, so it is awaited before its edit is looked up.
    ASSERT_TRUE(waitUntil([editor] { return editor->nameDialog() != nullptr && editor->nameDialog()->isVisible(); }));
    auto* edit = editor->nameDialog()->findChild<QLineEdit*>(QStringLiteral("profileNameEdit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(tapWhereShown(edit)) << shownAt(edit).toStdString();
    QTest::keyClicks(edit, name);
    tapNamed(QStringLiteral("okButton"));
    ASSERT_TRUE(waitForAlert()) << routes().join(' ').toStdString();
    ASSERT_EQ(alertText(), QStringLiteral("Profile created successfully."));
    confirmAlert();
    if (HasFatalFailure()) return;
    // Saving returns to the profile list. It is looked up again and awaited until loaded, since
    // the pointer from before the editor may be out of date.
    list = loadedProfilePage<TabsFieldConfigPage>(nav(), kWait);
    ASSERT_NE(list, nullptr) << "no profile list after saving: " << routes().join(' ').toStdString();
    // The alert only says that the save worked. The visible card with the new name shows that the
    // list has taken it up as well.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* c : list->findChildren<QWidget*>(QStringLiteral("profileCard"))) {
            if (c->isVisible() && c->accessibleName() == name) return true;
        }
        return false;
    })) << name.toStdString() << " is not listed";
    backTo(QStringLiteral("homePage"));
}

// Reads the holes from the visible labels of the shell's current content, so the dashboard must be
// showing. An empty list can mean that nothing is pending or that there is no shell or content.
QStringList AppRoad::dashboardPending() const {
    QStringList holes;
    HomePage* home = shell();
    if (!home || !home->contentPage()) return holes;
    for (const QLabel* label : home->contentPage()->findChildren<QLabel*>(QStringLiteral("holeLabel"))) {
        if (label->isVisible()) holes << label->text();
    }
    return holes;
}

}  // namespace kelmaro::test
