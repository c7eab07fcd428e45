// The main road through the collar pages, as a geologist takes it after signing in: import a
// server collar, open it with the Default profile and log a lithology interval in it; then
// create a collar and open it with a profile of one tab.
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "pages/CollarListPage.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/CollarHome.h"
#include "support/DbHome.h"
#include "support/StandInData.h"
#include "support/TextHolder.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace CollarRoadCases {

// Walks the collar pages by taps and key presses on named widgets and checks the outcome both on
// the pages and in the database. The helpers find a hole's card in the list on top and pick a
// label in a select of a tab; the test joins them into one road. Its stages depend on their order:
// the hole downloaded first is the one opened next, and the navigator has to be back at the
// options page before the new collar starts. Taps that lead to another page or an alert are
// followed by a wait for it.
class CollarRoad : public CollarHome {
protected:
    QFrame* cardOf(const QString& holeId) {
        auto* list = navigator()->top()->findChild<CollarListPage*>();
        QFrame* found = nullptr;
        // The cards are read again on every poll, so a card built after the page came up is still
        // found. On a timeout the result stays null, which the callers assert. The page on top
        // must hold a CollarListPage, so callers first wait for the route of a list.
        waitUntil([&] {
            for (QFrame* c : list->cards()) {
                if (c->accessibleName() == holeId) found = c;
            }
            return found != nullptr;
        });
        return found;
    }

    bool chooseIn(QWidget* view, const QString& selectName, const QString& label) {
        // A missing select gives false, so the caller's ASSERT_TRUE stops the test at that field.
        auto* field = view->findChild<SearchableSelect*>(selectName);
        if (!field) return false;
        // A field further down the form is scrolled into sight before choose() works on it; a view
        // without a scroll area is used as it stands.
        if (auto* scroll = view->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(field);
        return choose(field, label);
    }
};

TEST_F(CollarRoad, ImportOpenAndLogACollarThenCreateOneWithAProfileOfOneTab) {
    // The catalogs the lithology tab offers, as the catalog download leaves them.
    StandInData::copyTables({"cat_lithlocal", "cat_lithcontact", "cat_lith1abund", "cat_lithspec", "cat_lithmod",
                             "cat_lithcolormod", "cat_lithcolor", "cat_lithology_category"});
    openOptions();

    // "Search / Import": download DH-002; it leaves the server list.
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    QFrame* card = cardOf(QStringLiteral("DH-002"));
    ASSERT_NE(card, nullptr);
    tap(card->findChild<QToolButton*>(QStringLiteral("downloadCollarButton")));
    // The alert alone is not enough: the wait also needs the overlay gone, so that the confirm
    // button is pressed on a page that is free again. The download gets 15 seconds.
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr && !overlayShown(); }, 15000));
    ASSERT_EQ(alertText(), QStringLiteral("The hole discharged correctly."));
    pressAlertConfirm();
    tapNamed(QStringLiteral("backButton"));

    // "Update / Continue": open it, with the Default profile.
    ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage")));
    tapNamed(QStringLiteral("localCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    card = cardOf(QStringLiteral("DH-002"));
    ASSERT_NE(card, nullptr);
    tap(card);
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    pressAlertCancel();  // "Default profile"
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    auto* page = qobject_cast<CollarPage*>(navigator()->top());
    // The route is on top before its state has to be loaded, so the chooser items and the depth
    // are read after this wait.
    ASSERT_TRUE(waitUntil([&] { return page->state()->isLoaded(); }));
    EXPECT_EQ(page->state()->chooserItems().size(), 15u);
    EXPECT_EQ(page->state()->collarDepth(), 180.0);

    // The lithology tab: one interval within the collar's depth.
    ASSERT_TRUE(choose(page->tabSelect(), QStringLiteral("LITHOLOGY")));
    auto* lithology = LithologyTab::of(page->body()->current());
    ASSERT_NE(lithology, nullptr);
    // Typing starts once the tab's state reports that it has started.
    ASSERT_TRUE(waitUntil([&] { return lithology->typedState()->isStarted(); }));
    // The interval 0 to 35 lies inside the collar depth of 180 checked above.
    QTest::keyClicks(lithology->findChild<QLineEdit*>(QStringLiteral("geolFromEdit")), QStringLiteral("0"));
    QTest::keyClicks(lithology->findChild<QLineEdit*>(QStringLiteral("geolToEdit")), QStringLiteral("35"));
    ASSERT_TRUE(chooseIn(lithology, QStringLiteral("lithology_LocalSelect"), QStringLiteral("Granodiorite")));
    ASSERT_TRUE(chooseIn(lithology, QStringLiteral("lithContactSelect"), QStringLiteral("Intrusive")));
    QTest::keyClicks(lithology->findChild<QLineEdit*>(QStringLiteral("lith1AbundEdit")), QStringLiteral("70"));
    ASSERT_TRUE(chooseIn(lithology, QStringLiteral("lithology_CategorySelect"), QStringLiteral("Intrusive")));
    tap(lithology->addRowButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    // Title and text are compared as one string, so if another alert comes up the failure prints
    // both parts of it.
    EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(),
              QStringLiteral("Success!: Lithology data has been saved successfully"));
    // The row is read back from the table, so the success text is not taken as proof of the save.
    const Rows stored =
        DbHome::db()->query(QStringLiteral("SELECT GeolFrom, GeolTo, status_sync FROM tb_lithology "
                                           "WHERE IdCollar = 501"));
    // One tap must leave one row; the assert also guards the reads of stored[0] below.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value("GeolTo").toDouble(), 35.0);
    EXPECT_EQ(stored[0].value("status_sync").toLongLong(), 4);
    pressAlertConfirm();
    // The tab's picks refreshed the page; it is the same page and the same view.
    EXPECT_EQ(page->body()->current(), lithology);
    tapNamed(QStringLiteral("backButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    // Leaves the local list without its back button. The wait for the options page follows below,
    // after the profile is stored.
    navigator()->pop();

    // "New Collar" with a profile that names only the lithology tab.
    std::vector<RelProfileTabsFieldsModal> fields{
        RelProfileTabsFieldsModal(0, QStringLiteral("tb_lithology"), QStringLiteral("Lith1Spec"))};
    // The profile is written through the model, not through the settings pages. It has to be
    // stored before the profile dialog opens, where its name is picked.
    ASSERT_TRUE(ProfileTabsFieldsModel().fnInsertarPerfilConRelacion(
        ProfileTabsFieldsModel(userId(), QStringLiteral("Lithology only")), fields));
    ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage")));
    tapNamed(QStringLiteral("newCollarCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
    QTest::keyClicks(navigator()->top()->findChild<ValidatedField*>(QStringLiteral("holeIdField"))->lineEdit(),
                     QStringLiteral("DDH-NEW"));
    tapNamed(QStringLiteral("saveCollarButton"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    // The same question as for DH-002, answered the other way: cancel there took the Default
    // profile, confirm here leads to the dialog that lists the stored ones.
    pressAlertConfirm();  // "Select a Profile"
    ASSERT_TRUE(waitForTop(QStringLiteral("profileDialog")));
    ASSERT_TRUE(choose(navigator()->top()->findChild<SearchableSelect*>(QStringLiteral("profileSelect")),
                       QStringLiteral("Lithology only")));
    tapNamed(QStringLiteral("okButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    // From here on the pointer means the new collar's page; the one of DH-002 was left with the
    // back button.
    page = qobject_cast<CollarPage*>(navigator()->top());
    ASSERT_TRUE(waitUntil([&] { return page->state()->isLoaded(); }));
    EXPECT_EQ(page->state()->holeName(), QStringLiteral("DDH-NEW"));
    ASSERT_EQ(page->tabSelect()->items().size(), 1u);
    EXPECT_EQ(page->tabSelect()->items()[0].label, QStringLiteral("LITHOLOGY"));
    // No tab was picked on this page, so the lithology view in the body is the one it opened with
    // by itself.
    EXPECT_NE(LithologyTab::of(page->body()->current()), nullptr);
    // Neither newCollarPage nor profileDialog is left in the stack: going back from the new collar
    // leads straight to the options.
    EXPECT_EQ(routes(), QStringList({"homeTestPage", "homePage", "optionsCollarPage", "collarPage"}));
}

}  // namespace
}  // namespace kelmaro::test
