#include "support/CollarHome.h"

#include "controllers/APIController.h"
#include "controllers/BackgroundController.h"
#include "controllers/DatosBaseController.h"
#include "models/CollarModel.h"
#include "pages/LoginFullPage.h"
#include "pages/OptionsCollarPage.h"
#include "support/PreferencesStore.h"
#include "support/TextHolder.h"
#include "widgets/Alert.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"
#include "widgets/SearchableSelect.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>

namespace kelmaro::test {

// The base comes first, and the longer timeouts are in place before the form sends its sign-in. A
// failed ASSERT here also keeps the test body from running.
void CollarHome::SetUp() {
    ServerHome::SetUp();
    // No fault here stalls the stand-in: an answer slowed by a busy machine must still count, or
    // a download would pass its collar over as not given.
    APIController::Settings settings = APIController::defaultSettings();
    settings.signInTimeout = std::chrono::seconds(30);
    settings.headerTimeout = std::chrono::seconds(30);
    APIController::setDefaultSettings(settings);
    BackgroundController::conexion = 1;
    window_ = std::make_unique<NavWindow>();

    auto* form = new LoginFullPage;
    navigator()->push(form);
    // Keys and taps are meant for widgets on screen, so the form must show before they are sent.
    ASSERT_TRUE(waitUntil([form] { return form->isVisible(); }));
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("userNameEdit")), QStringLiteral("geo1"));
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("Geo1-demo!"));
    tap(form->findChild<QPushButton*>(QStringLiteral("logInButton")));
    ASSERT_TRUE(waitForTop(QStringLiteral("homePage"), 20000)) << routes().join(' ').toStdString();
    // What the home shell sets going when it opens.
    ASSERT_TRUE(QCoro::waitFor(DatosBaseController().fnDescargaDatosProjectosSubProyetos()));
    // Cleared only after the downloads have ended, so that a test that looks at the requests finds
    // those of its own steps.
    server().clearRequests();
}

// The window goes first, and the events its end leaves queued run while the base's set-up still
// stands.
void CollarHome::TearDown() {
    window_.reset();
    QCoreApplication::processEvents();
    ServerHome::TearDown();
}

// The sub-project comes before the project in the arguments. The page is pushed directly, with no
// taps through the shell; EXPECT is used because a fatal assertion cannot leave a function that
// returns a value.
OptionsCollarPage* CollarHome::openOptions(qint64 subProjectId, qint64 projectId) {
    auto* page = new OptionsCollarPage(subProjectId, projectId, 0);
    navigator()->push(page);
    EXPECT_TRUE(waitUntil([page] { return page->isVisible(); }));
    return page;
}

void CollarHome::tapNamed(const QString& name) {
    Route* top = navigator()->top();
    ASSERT_NE(top, nullptr);
    // The content may bear the name itself, so it is compared before its route's descendants are
    // searched. A widget of the same name on a route below is not found.
    auto* widget = top->content()->objectName() == name ? top->content() : top->findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name.toStdString() << " in " << routes().join(' ').toStdString();
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << name.toStdString();
    tap(widget);
    QCoreApplication::processEvents();
}

bool CollarHome::waitForTop(const QString& objectName, int timeoutMs) const {
    return waitUntil(
        [&] {
            // Read anew at each check, since the top changes while pages are pushed and closed.
            const Route* top = navigator()->top();
            return top && top->content()->objectName() == objectName && top->isVisible();
        },
        timeoutMs);
}

qint64 CollarHome::userId() {
    const auto info =
        nlohmann::ordered_json::parse(PreferencesStore().getString(PreferencesStore::kUserInfo).toStdString());
    // The id is stored as text, so "7" gives 7; a missing id or one stored as a number throws.
    return std::stoll(info.at("id").get<std::string>());
}

// Writes through the model, without a screen. An id of 0 or less fails the test but is still
// returned.
qint64 CollarHome::addLocalCollar(const QString& holeId, qint64 subProjectId) {
    const qint64 id = CollarModel().insertarBase(holeId, kProject, subProjectId, 0);
    EXPECT_GT(id, 0) << holeId.toStdString();
    return id;
}

// Null both when there is no route and when the top one is not an alert.
Alert* CollarHome::topAlert() const {
    return qobject_cast<Alert*>(navigator()->top());
}

// An empty text can also mean that no alert is on top.
QString CollarHome::alertTitle() const {
    return topAlert() ? topAlert()->title() : QString();
}

QString CollarHome::alertText() const {
    return topAlert() ? topAlert()->text() : QString();
}

void CollarHome::pressAlertConfirm() {
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr) << routes().join(' ').toStdString();
    tap(alert->confirmButton());
    QCoreApplication::processEvents();
}

void CollarHome::pressAlertCancel() {
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr) << routes().join(' ').toStdString();
    // An alert may offer its confirm button alone, so the cancel button must be on show before it
    // is tapped.
    ASSERT_TRUE(alert->showsCancel());
    tap(alert->cancelButton());
    QCoreApplication::processEvents();
}

void CollarHome::tapBarrier() {
    Route* top = navigator()->top();
    ASSERT_TRUE(top && top->isModal());
    // A point just inside the route's top-left corner, which counts on the dialog's content not
    // reaching that far.
    tapAt(top, QPoint(4, 4));
    QCoreApplication::processEvents();
}

bool CollarHome::overlayShown() const {
    return OverlayLoader::of(window_->window())->isLoaderShown();
}

// True only once the field itself shows the label; false when the widget is no such field, the
// dialog does not open or the label is not offered.
bool CollarHome::choose(QWidget* select, const QString& label) {
    auto* field = qobject_cast<SearchableSelect*>(select);
    if (!field) return false;
    tap(field);
    if (!waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; })) return false;
    auto* dialog = qobject_cast<ChoiceDialog*>(navigator()->top());
    const PickList items = dialog->shownItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].label == label) {
            // The index is the place in the items shown: of the labels A and B, B is picked with
            // 1. With equal labels the first one wins.
            dialog->pick(static_cast<int>(i));
            return waitUntil([&] { return field->shownLabel() == label; });
        }
    }
    // Not offered: the dialog is closed, so that it does not stay on top for the steps that
    // follow.
    dialog->close();
    QCoreApplication::processEvents();
    return false;
}

}  // namespace kelmaro::test
