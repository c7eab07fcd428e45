// The viewing-profile list and editor driven through their real widgets on a navigator: first on
// the database a real sign-in against the server stand-in builds, then on small databases of our
// own for the empty views, the dialog and the failures.
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "models/TablaSincroLocalModel.h"
#include "pages/MyApp.h"
#include "pages/SelectTabsFieldsPage.h"
#include "pages/SelectTabsFieldsPageState.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/TabsFieldConfigPageState.h"
#include "pages/partials/ProfileTabCard.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/OutsideText.h"
#include "support/PreferencesStore.h"
#include "support/ProfileFixtures.h"
#include "support/SignInHome.h"
#include "support/SignedInUser.h"
#include "widgets/Alert.h"
#include "widgets/AppBar.h"
#include "widgets/DialogRoute.h"
#include "widgets/ErrorView.h"
#include "widgets/FloatingButton.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace kelmaro {
namespace ProfileScreensCases {

using test::addProfile;
using test::DbHome;
using test::profileIdNamed;
using test::storedRelations;
using test::tap;
using test::waitUntil;

// ---- helpers that act as a user would ----

TabsFieldConfigPage* listOn(Navigator* nav) {
    // The cast gives null when another kind of page is on top, so a comparison with a known list
    // also checks that nothing has taken its place.
    return qobject_cast<TabsFieldConfigPage*>(nav->topPage());
}

SelectTabsFieldsPage* editorOn(Navigator* nav) {
    return qobject_cast<SelectTabsFieldsPage*>(nav->topPage());
}

// Asks for the top of the navigator and not for its top page, because an alert lies over the page
// it belongs to. Null means that no alert is showing, which the tests also use to wait for one to
// close.
Alert* alertOn(Navigator* nav) {
    return qobject_cast<Alert*>(nav->top());
}

// The cards the list shows now (cards of an earlier drawing are hidden until they go).
QList<TapCard*> shownCards(QWidget* page) {
    QList<TapCard*> out;
    for (TapCard* card : page->findChildren<TapCard*>(QStringLiteral("profileCard"))) {
        if (!card->isHidden()) out << card;
    }
    return out;
}

// The names come in the order in which the cards are found under the page, and the tests compare
// that with the order of the stored profiles.
QStringList cardNames(QWidget* page) {
    QStringList out;
    for (TapCard* card : shownCards(page)) out << card->findChild<QLabel*>(QStringLiteral("profileNameLabel"))->text();
    return out;
}

// Gives the first card with this name and null when there is none. Names are unique per user only,
// so a list may hold the same name twice, and this helper suits just the tests where it does not.
TapCard* cardNamed(QWidget* page, const QString& name) {
    for (TapCard* card : shownCards(page)) {
        if (card->findChild<QLabel*>(QStringLiteral("profileNameLabel"))->text() == name) return card;
    }
    return nullptr;
}

ErrorView* shownErrorView(QWidget* page) {
    for (ErrorView* view : page->findChildren<ErrorView*>()) {
        if (!view->isHidden()) return view;
    }
    return nullptr;
}

// Waits until a pushed profile page has shown and ended its first load.
template <typename Page>
Page* waitForPage(Navigator* nav) {
    // Looked up afresh on every turn of the wait, since a tap may still be replacing one page with
    // another when the wait begins. The result is null when the time runs out or when the page on
    // top is of another type.
    Page* page = nullptr;
    const bool ready = waitUntil([&] {
        page = qobject_cast<Page*>(nav->topPage());
        return page && page->isVisible() && page->hasLoaded() && !page->list()->isReloading();
    });
    return ready ? page : nullptr;
}

// A tap on a tick box's square, where a finger would press it.
void tick(QCheckBox* box) {
    // The square sits at the left edge of the box. A QCheckBox reacts only on its square and
    // label, so a tap in the middle of one stretched wider than its text could change nothing.
    test::tapAt(box, QPoint(8, box->height() / 2));
}

// Compares with the text on the box, which is cut for very long column names, so it serves for
// short ones only. Null means that the editor does not offer the column.
QCheckBox* fieldBox(ProfileTabCard* card, const QString& column) {
    for (QCheckBox* box : card->fieldCheckBoxes()) {
        if (box->text() == column) return box;
    }
    return nullptr;
}

// Follows the order of the boxes on the card and not the order in which they were ticked, so an
// expected list has to be written in column order.
QStringList tickedOn(ProfileTabCard* card) {
    QStringList out;
    for (QCheckBox* box : card->fieldCheckBoxes()) {
        if (box->isChecked()) out << box->text();
    }
    return out;
}

// Goes by the card's own table name, which is whole, and not by the text on its button, which may
// be cut.
ProfileTabCard* cardFor(SelectTabsFieldsPage* editor, const QString& table) {
    for (ProfileTabCard* card : editor->cards()) {
        if (card->table() == table) return card;
    }
    return nullptr;
}

// Opens the name dialog, types the name and presses OK.
void saveAs(Navigator* nav, const QString& name) {
    // A failed ASSERT in here leaves this helper only and not the test that called it. The callers
    // therefore check for themselves that the alert they expect has come up.
    SelectTabsFieldsPage* editor = editorOn(nav);
    ASSERT_NE(editor, nullptr);
    tap(editor->storeButton());
    // The dialog has to be there as soon as the tap returns. There is no wait, so opening it later
    // in the event loop would fail here.
    ASSERT_NE(editor->nameDialog(), nullptr);
    auto* edit = editor->nameDialog()->findChild<QLineEdit*>(QStringLiteral("profileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, name);
    tap(editor->nameDialog()->findChild<QPushButton*>(QStringLiteral("okButton")));
}

// ---- end to end, on the tables a real sign-in mirrors ----

class ProfileScreensSignedInTest : public test::SignInHome {
protected:
    // An alert on top after the sign-in means that it was refused, and then the tables and the
    // "Default" profile that the test builds on would be missing. The set-up stops there, and
    // gtest then skips the test body.
    void SetUp() override {
        SignInHome::SetUp();
        signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
        ASSERT_TRUE(waitForOutcome());
        ASSERT_EQ(topAlert(), nullptr) << "the sign-in did not reach the home shell";
    }
};

// Follows a single profile from creation to deletion. Each step builds on what the step before it
// stored, so a failure early on makes the later checks meaningless, and the pointers to pages and
// cards must be fetched again after each change of page.
TEST_F(ProfileScreensSignedInTest, CreatesOpensUpdatesAndDeletesAProfile) {
    Navigator* nav = loginNavigator();
    // The level below the list. The list and the editor take each other's place, so the depth
    // stays at this value plus one until the back arrow of the list brings it down again.
    const int depth = nav->depth();
    nav->push(new TabsFieldConfigPage);
    TabsFieldConfigPage* list = waitForPage<TabsFieldConfigPage>(nav);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(cardNames(list), QStringList({"Default"}));  // made by the sign-in

    // + puts the editor of a new profile in the list's place.
    tap(list->addButton());
    SelectTabsFieldsPage* editor = waitForPage<SelectTabsFieldsPage>(nav);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(nav->depth(), depth + 1);
    EXPECT_EQ(editor->storeButton()->objectName(), QStringLiteral("saveProfileButton"));
    ProfileTabCard* lithology = cardFor(editor, QStringLiteral("tb_lithology"));
    ProfileTabCard* collar = cardFor(editor, QStringLiteral("tb_collar"));
    ASSERT_TRUE(lithology && collar);
    EXPECT_TRUE(lithology->tabCheckBox()->isVisible());
    EXPECT_FALSE(lithology->fieldsFrame()->isVisible());  // closed at first
    // These two columns of tb_collar must not be offered for choice, so no box may carry their
    // names.
    EXPECT_EQ(fieldBox(collar, QStringLiteral("GridName")), nullptr);
    EXPECT_EQ(fieldBox(collar, QStringLiteral("HoleId")), nullptr);

    // The fields of a card are hidden until it is expanded, so both cards are opened before any of
    // their boxes is tapped.
    tap(lithology->expandButton());
    tap(collar->expandButton());
    ASSERT_TRUE(lithology->fieldsFrame()->isVisible());
    // The columns come from the tables that the sign-in built, so their names are read from the
    // card and not written here. The steps below use indexes 0 to 2 and need at least three of
    // them.
    const QStringList lithFields = [&] {
        QStringList out;
        for (QCheckBox* b : lithology->fieldCheckBoxes()) out << b->text();
        return out;
    }();
    ASSERT_GE(lithFields.size(), 3);
    ASSERT_NE(fieldBox(collar, QStringLiteral("Campaign")), nullptr);
    // Ticked out of column order: stored in column order all the same.
    tick(fieldBox(lithology, lithFields[2]));
    tick(fieldBox(lithology, lithFields[0]));
    tick(fieldBox(collar, QStringLiteral("Campaign")));
    // Ticking single fields leaves the tab's own box as it was. That changes when the stored
    // profile is opened again: there the box is ticked on every card that has at least one ticked
    // field.
    EXPECT_FALSE(lithology->tabCheckBox()->isChecked());

    saveAs(nav, QStringLiteral("Core shed"));
    Alert* created = alertOn(nav);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->alertKind(), AlertKind::Success);
    EXPECT_EQ(created->title(), QStringLiteral("Success!!!"));
    EXPECT_EQ(created->text(), QStringLiteral("Profile created successfully."));
    EXPECT_EQ(editor->nameDialog(), nullptr);  // the dialog went first
    const qint64 id = profileIdNamed(QStringLiteral("Core shed"));
    ASSERT_GT(id, 0);
    const Rows stored = DbHome::rows(QStringLiteral("tb_profile_tabs_fields"));
    ASSERT_GT(SignedInUser::id(), 0);
    // The new profile is the last row of the table, and it must belong to the user who is signed
    // in.
    EXPECT_EQ(stored.back().value("userId").toLongLong(), SignedInUser::id());
    // Registry order (tb_collar is registered before tb_lithology), then column order.
    QStringList mine;
    // Each line starts with the profile id and a space, as in "5 tb_collar.Campaign 1". The space
    // is part of the prefix, so that profile 5 does not also collect the lines of profile 51.
    for (const QString& r : storedRelations()) {
        if (r.startsWith(QString::number(id) + ' ')) mine << r;
    }
    EXPECT_EQ(mine, QStringList({QStringLiteral("%1 tb_collar.Campaign 1").arg(id),
                                 QStringLiteral("%1 tb_lithology.%2 1").arg(id).arg(lithFields[0]),
                                 QStringLiteral("%1 tb_lithology.%2 1").arg(id).arg(lithFields[2])}));

    // The alert's button goes back to a new list, which shows the new profile.
    tap(created->confirmButton());
    list = waitForPage<TabsFieldConfigPage>(nav);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(nav->depth(), depth + 1);
    EXPECT_EQ(cardNames(list), QStringList({"Default", "Core shed"}));

    // Opened again: exactly those ticks.
    tap(cardNamed(list, QStringLiteral("Core shed")));
    editor = waitForPage<SelectTabsFieldsPage>(nav);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->state()->profileId(), id);
    EXPECT_EQ(editor->storeButton()->objectName(), QStringLiteral("updateProfileButton"));
    // Goes through all the cards and not just the two that were used. For every other table the
    // expected list stays empty, which shows that no tick has appeared where none was stored.
    for (ProfileTabCard* card : editor->cards()) {
        QStringList want;
        if (card->table() == QLatin1String("tb_collar")) want = {QStringLiteral("Campaign")};
        if (card->table() == QLatin1String("tb_lithology")) want = {lithFields[0], lithFields[2]};
        EXPECT_EQ(tickedOn(card), want) << card->table().toStdString();
        EXPECT_EQ(card->tabCheckBox()->isChecked(), !want.isEmpty()) << card->table().toStdString();
    }

    // Change: untick the collar tab, untick and tick all of lithology, then one field off again.
    lithology = cardFor(editor, QStringLiteral("tb_lithology"));
    collar = cardFor(editor, QStringLiteral("tb_collar"));
    // The collar's tab box is ticked because one of its fields is stored. A tap on it unticks it
    // and clears the fields with it, and this works while the card is closed.
    tap(collar->tabCheckBox());
    EXPECT_TRUE(tickedOn(collar).isEmpty());
    // The card starts with fields 0 and 2 ticked and its tab box on. The first tap therefore
    // clears all the fields, and only the second one ticks them all, field 1 included.
    tap(lithology->tabCheckBox());
    EXPECT_TRUE(tickedOn(lithology).isEmpty());
    tap(lithology->tabCheckBox());
    EXPECT_EQ(tickedOn(lithology), lithFields);
    tap(lithology->expandButton());
    tick(fieldBox(lithology, lithFields[1]));
    // One field less does not untick the tab box, which says that some field is chosen and not
    // that all are.
    EXPECT_TRUE(lithology->tabCheckBox()->isChecked());
    tap(editor->storeButton());
    Alert* updated = alertOn(nav);
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->text(), QStringLiteral("Profile updated successfully."));
    // All lithology fields but the second, in column order: with fields a, b, c and d the stored
    // ones are a, c and d. No collar line is expected any more.
    QStringList want;
    for (const QString& f : lithFields) {
        if (f != lithFields[1]) want << QStringLiteral("%1 tb_lithology.%2 1").arg(id).arg(f);
    }
    mine.clear();
    for (const QString& r : storedRelations()) {
        if (r.startsWith(QString::number(id) + ' ')) mine << r;
    }
    // Comparing the full list shows that the update replaces the old relations: rows merely added
    // to them would leave the collar line in place or store a field twice.
    EXPECT_EQ(mine, want);
    EXPECT_EQ(profileIdNamed(QStringLiteral("Core shed")), id);  // the name stays
    tap(updated->confirmButton());
    list = waitForPage<TabsFieldConfigPage>(nav);
    ASSERT_NE(list, nullptr);

    // Delete at once, without a question; the Default profile stays.
    const qint64 defaultId = profileIdNamed(QStringLiteral("Default"));
    tap(cardNamed(list, QStringLiteral("Core shed"))->findChild<QToolButton*>(QStringLiteral("deleteProfileButton")));
    Alert* removed = alertOn(nav);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->alertKind(), AlertKind::Success);
    EXPECT_EQ(removed->text(), QStringLiteral("Profile successfully removed."));
    // The list is already up to date while the alert still lies over it, so the redraw does not
    // wait for the alert to be confirmed.
    EXPECT_EQ(cardNames(list), QStringList({"Default"}));
    EXPECT_EQ(profileIdNamed(QStringLiteral("Core shed")), 0);
    for (const QString& r : storedRelations())
        EXPECT_TRUE(r.startsWith(QString::number(defaultId) + ' ')) << r.toStdString();
    tap(removed->confirmButton());
    // Confirming the alert returns to the very same page object. This differs from storing in the
    // editor, where the button leads to a new list.
    EXPECT_EQ(listOn(nav), list);

    // The list's back arrow returns to the page below it.
    tap(list->appBar()->backButton());
    EXPECT_TRUE(waitUntil([&] { return nav->depth() == depth; }));
    EXPECT_EQ(nav->topPage()->objectName(), QStringLiteral("homePage"));
}

// ---- on small databases of our own ----

class ProfileScreensTest : public DbHome {
protected:
    // The tables and the user are in place before the window exists, so a page finds both when it
    // is first shown. The user id 7 is the one under which the editor stores its profiles and
    // looks for duplicate names.
    void SetUp() override {
        DbHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        PreferencesStore().setString(PreferencesStore::kUserInfo, QStringLiteral(R"({"id":"7"})"));
        window_ = std::make_unique<test::NavWindow>();
    }
    void TearDown() override {
        // The window goes first, and its pages with it, so that no page is left alive when the
        // base class takes down the database home beneath it.
        window_.reset();
        DbHome::TearDown();
    }
    Navigator* nav() const { return window_->navigator(); }
    // Call this before opening an editor. The cards follow in this order: index 0 is tb_alpha,
    // which offers Lithology and Comments but neither Id nor GeolFrom, and index 1 is tb_beta,
    // which offers Colour alone.
    void withTables() {
        db()->exec(QStringLiteral(
            "CREATE TABLE tb_alpha (Id INTEGER PRIMARY KEY, GeolFrom REAL, Lithology TEXT, Comments TEXT)"));
        db()->exec(QStringLiteral("CREATE TABLE tb_beta (id INTEGER PRIMARY KEY, Colour TEXT)"));
        test::registerTable(1, 2, QStringLiteral("tb_alpha"), 1);
        test::registerTable(2, 2, QStringLiteral("tb_beta"), 2);
    }
    // Gives the page found on top after the wait, or null when it did not finish loading in time,
    // so callers check the result before using it.
    template <typename Page>
    Page* open(Page* page) {
        nav()->push(page);
        return waitForPage<Page>(nav());
    }

    // Held by pointer so that SetUp can create it after the database and the preferences, and
    // TearDown can destroy it before them.
    std::unique_ptr<test::NavWindow> window_;
};

TEST_F(ProfileScreensTest, EmptyListShowsItsTextsAndThePlusButtonStillOpensTheEditor) {
    TabsFieldConfigPage* list = open(new TabsFieldConfigPage);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->appBar()->title(), QStringLiteral("List profile tabs"));
    EXPECT_FALSE(list->searchBox()->showsClear());
    ErrorView* empty = shownErrorView(list);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), QStringLiteral("No results found."));
    EXPECT_EQ(empty->message(), QStringLiteral("Click +, to create a new tab and field display profile for a hole."));
    EXPECT_TRUE(list->findChild<QLabel*>(QStringLiteral("listCaptionLabel"))->text() ==
                QStringLiteral("List of display profiles."));
    EXPECT_FALSE(list->addButton()->accessibleName().isEmpty());

    tap(list->addButton());
    SelectTabsFieldsPage* editor = waitForPage<SelectTabsFieldsPage>(nav());
    ASSERT_NE(editor, nullptr);
    // The editor has taken the place of the list: had it been pushed on top, the list would still
    // stand between the two names.
    EXPECT_EQ(test::routeNames(nav()), QStringList({"homeTestPage", "selectTabsFieldsPage"}));
    EXPECT_EQ(editor->state()->profileId(), 0);
}

TEST_F(ProfileScreensTest, ListFiltersByNameAndReloadsByButtonAndF5) {
    addProfile("Geology", {});
    addProfile("Geotech", {});
    TabsFieldConfigPage* list = open(new TabsFieldConfigPage);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(cardNames(list), QStringList({"Geology", "Geotech"}));

    // "TECH" finds "Geotech" whatever the letter case. The "x" typed later is added to it and
    // makes "TECHx", which no profile contains. Key events sent straight to the box arrive even
    // after it has lost the focus.
    tap(list->searchBox()->lineEdit());
    QTest::keyClicks(list->searchBox()->lineEdit(), QStringLiteral("TECH"));
    EXPECT_EQ(cardNames(list), QStringList({"Geotech"}));
    // A tap beside the controls lets go of the search box.
    ASSERT_TRUE(list->searchBox()->lineEdit()->hasFocus());
    tap(list->findChild<QLabel*>(QStringLiteral("listCaptionLabel")));
    EXPECT_FALSE(list->searchBox()->lineEdit()->hasFocus());
    QTest::keyClicks(list->searchBox()->lineEdit(), QStringLiteral("x"));
    EXPECT_TRUE(cardNames(list).isEmpty());
    // Profiles there are: "No results found." alone, no word about creating one.
    ErrorView* noMatch = shownErrorView(list);
    ASSERT_NE(noMatch, nullptr);
    EXPECT_EQ(noMatch->message(), QStringLiteral("No results found."));
    EXPECT_EQ(noMatch->title(), QString());
    const QList<ErrorView*> views = list->findChildren<ErrorView*>();
    // Views of an earlier drawing may still hang under the page, hidden. Exactly one may be
    // visible, or the user would read two messages at once.
    EXPECT_EQ(std::count_if(views.begin(), views.end(), [](ErrorView* view) { return !view->isHidden(); }), 1);
    QTest::keyClick(list->searchBox()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list->searchBox()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(cardNames(list).size(), 2);

    // A profile made elsewhere shows after a reload by the button, and one after F5.
    addProfile("Sampling", {});
    tap(list->list()->reloadButton());
    EXPECT_TRUE(waitUntil([&] { return cardNames(list).size() == 3; }));
    addProfile("Survey", {});
    // Sent to the window and not to the list, since the key has to work wherever the focus is.
    QTest::keyClick(list->window(), Qt::Key_F5);
    EXPECT_TRUE(waitUntil([&] { return cardNames(list).size() == 4; }));
}

TEST_F(ProfileScreensTest, APullThatStartsOnACardReloadsAndOpensNoProfile) {
    addProfile("Geology", {});
    addProfile("Geotech", {});
    TabsFieldConfigPage* list = open(new TabsFieldConfigPage);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(cardNames(list), QStringList({"Geology", "Geotech"}));
    // Stored after the list was loaded, so its card can only appear through a reload. This is how
    // the test knows that the pull took effect.
    addProfile("Sampling", {});

    // Pressed on the first card's name and pulled down past the top.
    QLabel* name = cardNamed(list, "Geology")->findChild<QLabel*>(QStringLiteral("profileNameLabel"));
    // The pull begins on a label inside the card, so the card sees the press too. Its length is 20
    // more than the threshold, enough to ask for a reload.
    ASSERT_TRUE(test::pullDownWhereShown(name, QPoint(4, name->height() / 2), RefreshableList::pullThreshold + 20))
        << test::shownAt(name).toStdString();
    ASSERT_TRUE(waitUntil([&] { return cardNames(list).size() == 3 && !list->list()->isReloading(); }));
    // Gives a tap that is handled late the time to open the editor, so that the next check does
    // not pass merely by coming too early.
    test::settle();
    EXPECT_EQ(listOn(nav()), list) << "the pull opened the profile";

    // A plain tap on a card still opens its profile in the editor.
    tap(cardNamed(list, "Geotech"));
    SelectTabsFieldsPage* editor = waitForPage<SelectTabsFieldsPage>(nav());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->state()->profileId(), profileIdNamed("Geotech"));
}

TEST_F(ProfileScreensTest, ProfileCardsTakeTheFocusInOrderAndOpenWithEnter) {
    addProfile("Geology", {});
    addProfile("Geotech", {});
    TabsFieldConfigPage* list = open(new TabsFieldConfigPage);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(cardNames(list), QStringList({"Geology", "Geotech"}));
    list->searchBox()->lineEdit()->setFocus(Qt::OtherFocusReason);
    QStringList reached;
    // Other controls may take the focus in between and are passed over. The loop ends after four
    // stops of interest, and the limit of 12 keeps it from running forever when a card cannot be
    // reached.
    for (int i = 0; i < 12 && reached.size() < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused->objectName() == QLatin1String("profileCard")) reached << focused->accessibleName();
        if (focused->objectName() == QLatin1String("deleteProfileButton")) reached << focused->objectName();
    }
    EXPECT_EQ(reached, QStringList({"Geology", "deleteProfileButton", "Geotech", "deleteProfileButton"}));
    // The focus is on the second delete button, so one step back leads to the card that the button
    // belongs to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), cardNamed(list, QStringLiteral("Geotech")));
    // Read before the key is pressed, because the editor then takes the place of the list and the
    // list may no longer be used.
    const qint64 geotech = list->state()->profiles()[1].id;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    SelectTabsFieldsPage* editor = waitForPage<SelectTabsFieldsPage>(nav());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->state()->profileId(), geotech);
}

TEST_F(ProfileScreensTest, EditorWithoutTablesShowsItsEmptyViewAndStillStores) {
    // The id 0 stands for a profile that is not stored yet: the button then asks for a name and
    // creates one, where any other id used here opens a stored profile to update.
    SelectTabsFieldsPage* editor = open(new SelectTabsFieldsPage(0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->appBar()->title(), QStringLiteral("Selection of tabs / fields"));
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("introLabel"))->text(),
              QStringLiteral("Select tabs and fields to create a viewing profile for the holes."));
    ErrorView* empty = shownErrorView(editor);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), QStringLiteral("No results found."));
    EXPECT_EQ(empty->message(), QStringLiteral("You may not have the catalogs synced."));

    saveAs(nav(), QStringLiteral("Empty"));
    Alert* created = alertOn(nav());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->text(), QStringLiteral("Profile created successfully."));
    EXPECT_GT(profileIdNamed(QStringLiteral("Empty")), 0);
    // A profile may be stored without any field. It has its own row and no relations, and that
    // counts as a success.
    EXPECT_EQ(count(QStringLiteral("tb_rel_profile_tabs_fields")), 0);
    EXPECT_EQ(rows(QStringLiteral("tb_profile_tabs_fields")).front().value("userId").toLongLong(), 7);

    // A tap beside the success alert leaves the user in the editor.
    test::tapAt(created, QPoint(3, 3));
    // Only the alert's button leads on to the list. Closing the alert in any other way keeps the
    // same editor open.
    EXPECT_TRUE(waitUntil([&] { return alertOn(nav()) == nullptr; }));
    EXPECT_EQ(editorOn(nav()), editor);
}

TEST_F(ProfileScreensTest, NameDialogChecksTheNameAndRefusesADuplicate) {
    withTables();
    // One name belongs to the current user, 7, and the other to user 8. The first must be refused
    // and the second accepted, because a name has to be unique per user only.
    addProfile("Geology", {}, 7);
    addProfile("Mine", {}, 8);
    SelectTabsFieldsPage* editor = open(new SelectTabsFieldsPage(0));
    ASSERT_NE(editor, nullptr);
    tap(editor->cards()[0]->tabCheckBox());

    tap(editor->storeButton());
    DialogRoute* dialog = editor->nameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("New profile."));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("profileNameEdit"));
    auto* check = dialog->findChild<QLabel*>(QStringLiteral("fieldErrorLabel"));
    ASSERT_TRUE(edit && check);
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("Enter the name of the new profile..."));
    // The hint shows from the start, before anything is typed, and goes away as soon as the box
    // has text.
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->text(), QStringLiteral("Enter the name of the new profile..."));
    QTest::keyClicks(edit, QStringLiteral("Geology"));
    EXPECT_FALSE(check->isVisible());

    // The same user's name: refused, the dialog stays with what was typed.
    tap(dialog->findChild<QPushButton*>(QStringLiteral("okButton")));
    Alert* refused = alertOn(nav());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->alertKind(), AlertKind::Error);
    EXPECT_EQ(refused->title(), QStringLiteral("Error!!!"));
    EXPECT_EQ(refused->text(), QStringLiteral("This profile name already exists."));
    tap(refused->confirmButton());
    // The dialog was under the alert all the time, so the same object is on top again and the
    // typed name can be corrected without starting over.
    EXPECT_TRUE(waitUntil([&] { return nav()->top() == dialog; }));
    EXPECT_EQ(edit->text(), QStringLiteral("Geology"));
    // Still the two profiles stored at the start: the refused name has left no row behind.
    EXPECT_EQ(count(QStringLiteral("tb_profile_tabs_fields")), 2);

    // CANCEL closes it; opened again, the name is empty.
    tap(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")));
    // The dialog needs time to close. Only when it is gone can the next tap open a new one, and
    // the pointers to the dialog and its box are then fetched again.
    EXPECT_TRUE(waitUntil([&] { return editor->nameDialog() == nullptr && nav()->top() == editor; }));
    tap(editor->storeButton());
    dialog = editor->nameDialog();
    ASSERT_NE(dialog, nullptr);
    edit = dialog->findChild<QLineEdit*>(QStringLiteral("profileNameEdit"));
    EXPECT_TRUE(edit->text().isEmpty());
    // Another user's name is free for this one.
    QTest::keyClicks(edit, QStringLiteral("Mine"));
    tap(dialog->findChild<QPushButton*>(QStringLiteral("okButton")));
    ASSERT_NE(alertOn(nav()), nullptr);
    EXPECT_EQ(alertOn(nav())->text(), QStringLiteral("Profile created successfully."));
    // Asks for the user as well as the name, since two profiles are now called "Mine" and a search
    // by name alone could find the one of user 8.
    const qint64 id =
        DbHome::db()
            ->query(QStringLiteral("SELECT id FROM tb_profile_tabs_fields WHERE userId = 7 AND profileName = 'Mine'"))
            .front()
            .valueAt(0)
            .toLongLong();
    EXPECT_EQ(storedRelations(), QStringList({QStringLiteral("%1 tb_alpha.Lithology 1").arg(id),
                                              QStringLiteral("%1 tb_alpha.Comments 1").arg(id)}));
    tap(alertOn(nav())->confirmButton());
    TabsFieldConfigPage* list = waitForPage<TabsFieldConfigPage>(nav());
    ASSERT_NE(list, nullptr);
    // The list shows the profiles of all users, so "Mine" stands there twice, once for each owner.
    EXPECT_EQ(cardNames(list), QStringList({"Geology", "Mine", "Mine"}));
}

TEST_F(ProfileScreensTest, UpdateOfAProfileWithoutFieldsIsASuccess) {
    withTables();
    // With no relations stored, the update has no old rows to take away. That must not be mistaken
    // for a failure, and the newly ticked field has to be stored.
    const qint64 id = addProfile("Bare", {});
    SelectTabsFieldsPage* editor = open(new SelectTabsFieldsPage(id));
    ASSERT_NE(editor, nullptr);
    for (ProfileTabCard* card : editor->cards()) EXPECT_FALSE(card->tabCheckBox()->isChecked());
    tap(editor->cards()[1]->tabCheckBox());
    tap(editor->storeButton());
    ASSERT_NE(alertOn(nav()), nullptr);
    EXPECT_EQ(alertOn(nav())->alertKind(), AlertKind::Success);
    EXPECT_EQ(alertOn(nav())->text(), QStringLiteral("Profile updated successfully."));
    EXPECT_EQ(storedRelations(), QStringList({QStringLiteral("%1 tb_beta.Colour 1").arg(id)}));
}

TEST_F(ProfileScreensTest, EditorBackArrowStoresNothingAndPutsANewListInItsPlace) {
    withTables();
    const qint64 id = addProfile("Kept", {"tb_beta.Colour"});
    SelectTabsFieldsPage* editor = open(new SelectTabsFieldsPage(id));
    ASSERT_NE(editor, nullptr);
    tap(editor->cards()[0]->tabCheckBox());
    // Read after the tick and before the way back, so it holds what is stored and not what the
    // screen shows. Equal lists afterwards mean that leaving by the arrow has dropped the tick.
    const QStringList before = storedRelations();
    tap(editor->appBar()->backButton());
    TabsFieldConfigPage* list = waitForPage<TabsFieldConfigPage>(nav());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(test::routeNames(nav()), QStringList({"homeTestPage", "tabsFieldConfigPage"}));
    EXPECT_EQ(storedRelations(), before);
    EXPECT_EQ(cardNames(list), QStringList({"Kept"}));
}

TEST_F(ProfileScreensTest, ReloadOfTheEditorDropsTicksNotStored) {
    withTables();
    const qint64 id = addProfile("Kept", {"tb_alpha.Comments"});
    SelectTabsFieldsPage* editor = open(new SelectTabsFieldsPage(id));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->cards()[0]->tabCheckBox()->isChecked());  // it names one field of the table
    tap(editor->cards()[1]->tabCheckBox());
    // The first tap on a partly ticked card clears it and the second one ticks everything.
    // Together with the tick on the other card, both cards now differ from the database, so the
    // reload has something to undo on each.
    tap(editor->cards()[0]->tabCheckBox());
    EXPECT_TRUE(tickedOn(editor->cards()[0]).isEmpty());
    tap(editor->cards()[0]->tabCheckBox());
    EXPECT_EQ(tickedOn(editor->cards()[0]), QStringList({"Lithology", "Comments"}));
    tap(editor->list()->reloadButton());
    EXPECT_TRUE(waitUntil([&] { return !editor->list()->isReloading(); }));
    // The cards are asked for again after the reload and none from before is kept, so the checks
    // look at what the editor shows now.
    ASSERT_EQ(editor->cards().size(), 2);
    EXPECT_EQ(tickedOn(editor->cards()[0]), QStringList({"Comments"}));
    EXPECT_TRUE(tickedOn(editor->cards()[1]).isEmpty());
    EXPECT_FALSE(editor->cards()[0]->fieldsFrame()->isVisible());
}

// The server names the tables and their columns: names of any length are laid out cut, while the
// profile stores them whole.
TEST_F(ProfileScreensTest, LongTableAndColumnNamesAreShownCutAndStoredWhole) {
    // The table name has 5003 characters, the prefix of 3 and 5000 more, and the column name has
    // 3000.
    const QString table = QStringLiteral("tb_") + QString(5000, QLatin1Char('t'));
    const QString column = QString(3000, QLatin1Char('c'));
    db()->exec(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY, %2 TEXT)")
                   .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(column)));
    test::registerTable(1, 2, table, 1);
    SelectTabsFieldsPage* editor = open(new SelectTabsFieldsPage(0));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->cards().size(), 1);
    ProfileTabCard* card = editor->cards()[0];
    const QString shownTable = OutsideText::shown(table);
    const QString shownColumn = OutsideText::shown(column);
    // Makes sure that the name really is cut for display. If both were equally long, the checks
    // below could not tell a cut name from a whole one.
    ASSERT_LT(shownTable.size(), table.size());
    EXPECT_EQ(card->expandButton()->text(), shownTable);
    EXPECT_EQ(card->expandButton()->accessibleName(), shownTable);
    EXPECT_EQ(card->tabCheckBox()->accessibleName(), QStringLiteral("All fields of ") + shownTable);
    tap(card->expandButton());
    ASSERT_EQ(card->fieldCheckBoxes().size(), 1);
    QCheckBox* field = card->fieldCheckBoxes()[0];
    EXPECT_EQ(field->text(), shownColumn);
    EXPECT_EQ(field->accessibleName(), shownColumn);
    EXPECT_EQ(card->defaultValueButtons()[0]->accessibleName(), QStringLiteral("Default value of ") + shownColumn);

    tick(field);
    saveAs(nav(), QStringLiteral("Long names"));
    ASSERT_TRUE(waitUntil([&] { return alertOn(nav()) && alertOn(nav())->alertKind() == AlertKind::Success; }));
    const qint64 id = profileIdNamed(QStringLiteral("Long names"));
    // The stored relation carries both names in full length, although the tick was made on a box
    // that showed a cut one.
    EXPECT_EQ(storedRelations(), QStringList({QStringLiteral("%1 %2.%3 1").arg(id).arg(table, column)}));
}

// Each store or delete whose model call fails shows its error alert; the page stays usable.
TEST_F(ProfileScreensTest, FailuresShowTheErrorAlertsAndLeaveThePagesUsable) {
    test::ExpectedErrors expectedErrors({QStringLiteral("fnActualizarPerfilConRelacion[error]"),
                                         QStringLiteral("fnEliminarPerfil[error]"),
                                         QStringLiteral("fnNuevoPerfilConRelacion[error]")});
    withTables();
    const qint64 id = addProfile("Old", {"tb_beta.Colour"});
    // Each page is given as a function and not as an object, so it is created in its own round,
    // after the page of the round before has been popped.
    struct Case {
        const char* name;
        std::function<QWidget*()> page;                 // the page to open
        std::function<void(Navigator*, QWidget*)> act;  // what the user does
        const char* text;
    };
    const Case cases[] = {
        {"delete", [] { return new TabsFieldConfigPage; },
         [](Navigator*, QWidget* page) {
             tap(shownCards(page).front()->findChild<QToolButton*>(QStringLiteral("deleteProfileButton")));
         },
         "An error occurred while deleting the profile."},
        {"create", [] { return new SelectTabsFieldsPage(0); },
         [](Navigator* nav, QWidget*) { saveAs(nav, QStringLiteral("New")); },
         "An error occurred while creating the profile."},
        {"update", [id] { return new SelectTabsFieldsPage(id); },
         [](Navigator*, QWidget* page) { tap(static_cast<SelectTabsFieldsPage*>(page)->storeButton()); },
         "An error occurred while updating the profile."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* content = c.page();
        nav()->push(content);
        // The page must have loaded before the triggers are set and the first card is used, so the
        // wait for it to show is followed by another turn of the event loop.
        ASSERT_TRUE(waitUntil([&] { return content->isVisible(); }));
        QCoreApplication::processEvents();
        // Every write from here on fails inside its transaction.
        db()->exec(
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS refuseRel BEFORE INSERT ON tb_rel_profile_tabs_fields"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // The two triggers share the work: creating and updating fail when they insert a relation,
        // and deleting fails when it reaches the profile row.
        db()->exec(
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS refuseDel BEFORE DELETE ON tb_profile_tabs_fields"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // The tick gives the editor a relation to insert. A new profile without fields would never
        // reach the trigger on that table, and its creation would succeed.
        if (auto* editor = qobject_cast<SelectTabsFieldsPage*>(content)) tap(editor->cards()[0]->tabCheckBox());
        // Taken after the triggers are in place and right before the user acts, so any difference
        // found later comes from the failed action itself.
        const QStringList before = test::databaseSnapshot();
        c.act(nav(), content);
        Alert* alert = alertOn(nav());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertKind(), AlertKind::Error);
        EXPECT_EQ(alert->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(test::databaseSnapshot(), before);
        tap(alert->confirmButton());
        // Usable: the page (or the name dialog over it) is on top again and answers.
        EXPECT_TRUE(waitUntil([&] { return alertOn(nav()) == nullptr; }));
        // Only creating goes through the name dialog, which stays open under the alert when
        // storing fails. For deleting and updating, the page itself is on top again.
        if (auto* editor = qobject_cast<SelectTabsFieldsPage*>(content); editor && editor->nameDialog()) {
            EXPECT_EQ(nav()->top(), editor->nameDialog());
            tap(editor->nameDialog()->findChild<QPushButton*>(QStringLiteral("cancelButton")));
            EXPECT_TRUE(waitUntil([&] { return editor->nameDialog() == nullptr; }));
            EXPECT_TRUE(editor->cards()[0]->tabCheckBox()->isChecked());  // the ticks are kept
        }
        EXPECT_EQ(nav()->topPage()->content(), content);
        // Both triggers go before the next round, so that its page opens on a database that
        // accepts writes. They are set again once that page is ready.
        db()->exec(QStringLiteral("DROP TRIGGER refuseRel"));
        db()->exec(QStringLiteral("DROP TRIGGER refuseDel"));
        nav()->pop();
        QCoreApplication::processEvents();
    }
}

TEST_F(ProfileScreensTest, ADatabaseThatCannotOpenKeepsTheListAsItWas) {
    test::ExpectedErrors expectedErrors(QStringLiteral("[error]: cannot open"));
    addProfile("Shown", {});
    // Loaded while the database can still be opened, so there is a card on screen that the failed
    // reload could lose.
    TabsFieldConfigPage* list = open(new TabsFieldConfigPage);
    ASSERT_NE(list, nullptr);
    blockDatabaseFolder();
    tap(list->list()->reloadButton());
    EXPECT_TRUE(waitUntil([&] { return !list->list()->isReloading(); }));
    EXPECT_EQ(cardNames(list), QStringList({"Shown"}));
    // The card kept from the last good load still answers. Its delete cannot reach the database
    // either, and the user is told so by the usual alert.
    tap(shownCards(list).front()->findChild<QToolButton*>(QStringLiteral("deleteProfileButton")));
    ASSERT_NE(alertOn(nav()), nullptr);
    EXPECT_EQ(alertOn(nav())->text(), QStringLiteral("An error occurred while deleting the profile."));
}

}  // namespace
}  // namespace kelmaro
