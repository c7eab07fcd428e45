// The main road through the whole application by keyboard alone, as a user without a mouse takes
// it: every key is sent to the widget that has the focus (KeyDrive), and no widget is clicked or
// pressed directly; widgets are looked up only to see where the focus is and what the screens
// show. Sign in; Project North, Area 1; a new collar with the Default profile; the collar tab's
// Total Depth saved; a lithology row added, edited and deleted; back; the collar uploaded.

#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "pages/LoginFullPage.h"
#include "support/AppRoad.h"
#include "support/DbHome.h"
#include "support/KeyDrive.h"
#include "support/KitHarness.h"
#include "tabs/TabState.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/DataTable.h"
#include "widgets/KeepAliveColumn.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QTableView>

namespace kelmaro::test {
namespace KeyboardRoadCases {

const QString kHole = QStringLiteral("DDH-KB-1");

class KeyboardRoad : public AppRoad {
protected:
    static std::string at() { return KeyDrive::describeFocused().toStdString(); }
    // Waits until the route on top shows a card of that objectName named so.
    bool waitForCard(const QString& objectName, const QString& accessibleName) const {
        return waitUntil(
            [&] {
                const QWidget* root = top();
                if (!root) return false;
                for (const QWidget* c : root->findChildren<QWidget*>(objectName)) {
                    if (c->isVisible() && c->accessibleName() == accessibleName) return true;
                }
                return false;
            },
            kWait);
    }
    QWidget* listedRowsView() const { return shownTab() ? shownTab()->table()->view() : nullptr; }
    // Tab to the list of the shown tab and Enter on its current row: the row's actions show.
    void openListedRow() {
        ASSERT_TRUE(KeyDrive::tabTo([this](QWidget* w) { return w == listedRowsView(); })) << at();
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
        ASSERT_TRUE(waitForTop(QStringLiteral("rowActionsSheet"))) << routes().join(' ').toStdString();
        test::settle();
    }
    // Enter on the button of the shown tab; its alert says this, Enter closes it, and the focus
    // is where the user goes on from: on the button again, or on the control named (never on the
    // page's back arrow, where one more Enter leaves the collar).
    void pressAndCloseAlert(const QString& button, AlertKind kind, const QString& text,
                            const QString& focusAfter = QString()) {
        ASSERT_TRUE(KeyDrive::tabToNamed(button)) << at();
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
        ASSERT_TRUE(waitForAlert()) << routes().join(' ').toStdString();
        EXPECT_EQ(topAlert()->alertKind(), kind);
        if (!text.isEmpty()) {
            EXPECT_EQ(alertText(), text);
        }
        closeAlertByKeys();
        ASSERT_FALSE(HasFatalFailure());
        test::settle();
        ASSERT_NE(KeyDrive::focused(), nullptr);
        EXPECT_EQ(KeyDrive::focused()->objectName(), focusAfter.isEmpty() ? button : focusAfter) << at();
    }
    static Rows liveLithology() {
        return DbHome::db()->query(QStringLiteral("SELECT GeolTo FROM tb_lithology WHERE status=1"));
    }
};

TEST_F(KeyboardRoad, SignInToUploadByKeysAlone) {
    // Sign in: the form's first field has the focus; Enter in the password field logs in.
    ASSERT_TRUE(waitUntil([this] { return form() && form()->isVisible(); }, kWait));
    ASSERT_TRUE(
        waitUntil([] { return KeyDrive::focused() && KeyDrive::focused()->objectName() == "userNameEdit"; }, kWait))
        << at();
    ASSERT_TRUE(KeyDrive::type(kUser));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    ASSERT_TRUE(KeyDrive::type(kPassword));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForOutcome(kWait));
    ASSERT_EQ(topAlert(), nullptr) << alertText().toStdString();
    ASSERT_NE(shell(), nullptr);
    ASSERT_TRUE(waitUntil([] { return downloadsDone(); }, kWait));

    // The project, the sub-project and "New Collar".
    ASSERT_TRUE(waitForCard(QStringLiteral("projectCard"), kProject));
    test::settle();
    ASSERT_TRUE(KeyDrive::tabToCard(QStringLiteral("projectCard"), kProject)) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("subProjectPage"))) << routes().join(' ').toStdString();
    ASSERT_TRUE(waitForCard(QStringLiteral("subProjectCard"), kSubProject));
    test::settle();
    ASSERT_TRUE(KeyDrive::tabToCard(QStringLiteral("subProjectCard"), kSubProject)) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage"))) << routes().join(' ').toStdString();
    test::settle();
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("newCollarCard"))) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Space));
    ASSERT_TRUE(waitForTop(QStringLiteral("newCollarPage"))) << routes().join(' ').toStdString();
    test::settle();

    // The Hole Id and Enter; "Default profile" is the question's cancel button, a Tab away.
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("fieldEdit"))) << at();
    ASSERT_TRUE(KeyDrive::type(kHole));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForAlert()) << routes().join(' ').toStdString();
    test::settle();
    ASSERT_TRUE(KeyDrive::tabTo(
        [](QWidget* w) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            return button && button->text() == QStringLiteral("Default profile");
        },
        6))
        << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage"))) << routes().join(' ').toStdString();
    CollarPage* page = collarPage();
    ASSERT_TRUE(waitUntil([page] { return page->state()->isLoaded() && page->body()->current() != nullptr; }));
    test::settle();

    // The collar tab's Total Depth, saved.
    ASSERT_TRUE(KeyDrive::retype(QStringLiteral("depthEdit"), QStringLiteral("200"))) << at();
    pressAndCloseAlert(QStringLiteral("saveCollarDataButton"), AlertKind::Success,
                       QStringLiteral("Collar data has been saved successfully."));
    ASSERT_FALSE(HasFatalFailure());
    const Rows depth = DbHome::db()->query(QStringLiteral("SELECT Depth FROM tb_collar WHERE HoleId = ?"), {kHole});
    ASSERT_EQ(depth.size(), 1u);
    EXPECT_EQ(depth.front().valueAt(0).toDouble(), 200.0);

    // The lithology tab from the chooser, which sits before the form (Shift+Tab back to it).
    pickByKeys(QStringLiteral("tabSelect"), QStringLiteral("LITHO"), true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] {
        const TabView* t = shownTab();
        return t && t->objectName().contains(QStringLiteral("ithology")) && t->state()->isReady() && t->isVisible();
    })) << (shownTab() ? shownTab()->objectName().toStdString() : "no tab");
    test::settle();

    // A row added.
    ASSERT_TRUE(KeyDrive::retype(QStringLiteral("geolFromEdit"), QStringLiteral("0"))) << at();
    ASSERT_TRUE(KeyDrive::retype(QStringLiteral("geolToEdit"), QStringLiteral("35"))) << at();
    pickByKeys(QStringLiteral("lithology_LocalSelect"), QStringLiteral("Granodiorite"));
    ASSERT_FALSE(HasFatalFailure());
    pickByKeys(QStringLiteral("lithContactSelect"), QStringLiteral("Intrusive"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(KeyDrive::retype(QStringLiteral("lith1AbundEdit"), QStringLiteral("70"))) << at();
    pickByKeys(QStringLiteral("lithology_CategorySelect"), QStringLiteral("Intrusive"));
    ASSERT_FALSE(HasFatalFailure());
    pressAndCloseAlert(QStringLiteral("addRowButton"), AlertKind::Success,
                       QStringLiteral("Lithology data has been saved successfully"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] { return listedRows() == 1; }));
    ASSERT_EQ(liveLithology().size(), 1u);
    test::settle();

    // The row again from the list: "Edit record", its GeolTo changed, Update.
    openListedRow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(KeyDrive::focused()->objectName(), QStringLiteral("editRecordButton"));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return topName() != QStringLiteral("rowActionsSheet"); }));
    test::settle();
    // The list, which keeps the focus, is below the form: back up to the field.
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("geolToEdit"), 80, true)) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(KeyDrive::type(QStringLiteral("30")));
    // Update ends the editing and hides its button: the focus goes on to the list below it.
    pressAndCloseAlert(QStringLiteral("updateButton"), AlertKind::Success,
                       QStringLiteral("Lithology data has been updated successfully"), QStringLiteral("dataTableView"));
    ASSERT_FALSE(HasFatalFailure());
    const Rows updated = liveLithology();
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated.front().valueAt(0).toDouble(), 30.0);

    // Deleted, confirmed.
    openListedRow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("deleteRecordButton"), 4)) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("deleteDialog"))) << routes().join(' ').toStdString();
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("deleteConfirmButton"), 4)) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return listedRows() == 0 && topName() == QStringLiteral("collarPage"); }))
        << routes().join(' ').toStdString();
    EXPECT_TRUE(liveLithology().empty());
    test::settle();

    // Back to the options, SYNC UP (its page takes the options page's place), and the upload.
    ASSERT_TRUE(
        KeyDrive::tabTo([](QWidget* w) { return w->objectName() == "backButton" && w->isVisible(); }, 120, true))
        << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage"))) << routes().join(' ').toStdString();
    test::settle();
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("syncUpCard"))) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("dataConfigPage"))) << routes().join(' ').toStdString();
    const auto isOurs = [](const QWidget* w) { return w && w->property("holeId").toString() == kHole; };
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QWidget* c : top()->findChildren<QWidget*>(QStringLiteral("collarCard"))) {
                if (c->isVisible() && isOurs(c)) return true;
            }
            return false;
        },
        kWait));
    test::settle();
    ASSERT_TRUE(KeyDrive::tabTo([&](QWidget* w) {
        return w->objectName() == QStringLiteral("actionsButton") && isOurs(w->parentWidget());
    })) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("syncActionsSheet"))) << routes().join(' ').toStdString();
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("uploadServerButton"), 6)) << at();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForAlert()) << routes().join(' ').toStdString();
    EXPECT_EQ(alertTitle(), QStringLiteral("Synchronization"));
    EXPECT_EQ(alertText(), QStringLiteral("Synchronization successful"));
    closeAlertByKeys();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitForDownloaded(kHole));
}

}  // namespace KeyboardRoadCases
}  // namespace kelmaro::test
