// Opening a collar from the collar list and from the new-collar page, through the real pages on
// a database built by a real sign-in: where the collar page lands in each case, what the profile
// alert and dialog store, and what they refuse.
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "pages/CollarListPage.h"
#include "pages/CollarOpener.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/CollarHome.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/TextHolder.h"
#include "widgets/Alert.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kelmaro::test {
namespace CollarOpeningCases {

// Drives the collar list and the new-collar page with simulated taps and key strokes, then
// compares the navigator's route stack and the rows of tb_rel_profile_collars with what each path
// should leave. Most tests go through the fixture's open(), which taps cards of the options page,
// so openOptions() has to run first; the glyph test builds a CollarOpener directly. When a collar
// has no profile an alert comes up: its cancel button assigns the default profile and its confirm
// button leads to the profile dialog. For the list the collar must be stored beforehand, while the
// new-collar page makes its own.
enum class Caller { collarList, newCollar };
// The state of the collar and the answer given: hasProfile stores an assignment before opening, so
// no alert is awaited, while the other two values decide which alert button is pressed.
enum class Case { hasProfile, defaultProfile, selectProfile };

// Object names from the bottom of the stack upwards. The options page is the third, so popping to
// depth 2 leaves homePage on top.
const QStringList kBase = {"homeTestPage", "homePage", "optionsCollarPage"};

// Appends to a copy, so kBase stays the same for the next call: base({"collarPage"}) gives
// homeTestPage, homePage, optionsCollarPage, collarPage.
QStringList base(std::initializer_list<const char*> more) {
    QStringList out = kBase;
    for (const char* name : more) out << QString::fromLatin1(name);
    return out;
}

// Holds no data of its own: ids and expected stacks stay in the tests, and the helpers work on the
// current top route and the database.
class CollarOpening : public CollarHome {
protected:
    // A second profile, of another user, that names the lithology tab only.
    qint64 addLithologyProfile() {
        std::vector<RelProfileTabsFieldsModal> fields{
            RelProfileTabsFieldsModal(0, QStringLiteral("tb_lithology"), QStringLiteral("Lith1Spec"))};
        // EXPECT and not ASSERT, because a fatal gtest check can only be used in a function
        // returning void and this one returns the id.
        EXPECT_TRUE(ProfileTabsFieldsModel().fnInsertarPerfilConRelacion(
            ProfileTabsFieldsModel(99, QStringLiteral("Lithology only")), fields));
        // Takes the last active profile as the one just inserted, so it depends on selectActivos()
        // returning the newest at the end and on the list not being empty.
        return ProfileTabsFieldsModel().selectActivos().back().id;
    }

    // Opens the collar through the caller's page; the new-collar page creates it first.
    void open(Caller caller, const QString& holeId) {
        // A failed ASSERT in here leaves only this helper, not the test that called it; the tests
        // therefore wait for the alert or page they expect next.
        if (caller == Caller::collarList) {
            // After a return from a collar opened with the default profile the list is already on
            // top and the options card is not, so the tap is skipped.
            if (navigator()->top()->objectName() != QLatin1String("localCollarPage")) {
                tapNamed(QStringLiteral("localCollarsCard"));
                ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
            }
            auto* list = navigator()->top()->findChild<CollarListPage*>();
            // The page can be on top before its cards exist. Without this wait the search below
            // could run over an empty list and find nothing.
            ASSERT_TRUE(waitUntil([&] { return !list->cards().isEmpty(); }));
            QFrame* card = nullptr;
            for (QFrame* c : list->cards()) {
                // Matched by hole id and not by position, since earlier table rows have added
                // collars to the same database. There is no break, so with duplicate ids the last
                // card would win.
                if (c->accessibleName() == holeId) card = c;
            }
            ASSERT_NE(card, nullptr);
            tap(card);
        } else {
            tapNamed(QStringLiteral("newCollarCard"));
            ASSERT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
            auto* field = navigator()->top()->findChild<ValidatedField*>(QStringLiteral("holeIdField"));
            QTest::keyClicks(field->lineEdit(), holeId);
            tapNamed(QStringLiteral("saveCollarButton"));
        }
        // Delivers the events already queued by the tap. It does not wait for work that finishes
        // later, which is why the tests still poll with waitUntil().
        QCoreApplication::processEvents();
    }

    static Rows assignments() { return DbHome::rows(QStringLiteral("tb_rel_profile_collars"), QStringLiteral("id")); }
};

// Both lists are whole stacks, so a page wrongly left underneath fails as well as a wrong top:
// opened is compared once the collar page shows, afterBack after one tap on its back arrow.
struct Destination {
    Caller caller;
    Case what;
    QStringList opened;
    QStringList afterBack;
};

TEST_F(CollarOpening, TheCollarPageLandsWhereEachCallerAndCasePutIt) {
    // From the list only the default-profile answer leaves localCollarPage underneath. A new
    // collar that already has a profile also loses the options page, so that row is spelled out
    // without base().
    const Destination table[] = {
        {Caller::collarList, Case::hasProfile, base({"collarPage"}), base({})},
        {Caller::collarList, Case::defaultProfile, base({"localCollarPage", "collarPage"}), base({"localCollarPage"})},
        {Caller::collarList, Case::selectProfile, base({"collarPage"}), base({})},
        {Caller::newCollar, Case::hasProfile, {"homeTestPage", "homePage", "collarPage"}, {"homeTestPage", "homePage"}},
        {Caller::newCollar, Case::defaultProfile, base({"collarPage"}), base({})},
        {Caller::newCollar, Case::selectProfile, base({"collarPage"}), base({})},
    };
    // Inserted once, before the loop, because the six rows share one database; a second insert
    // would put two equal labels in the profile dialog.
    const qint64 lithologyProfile = addLithologyProfile();
    int n = 0;
    for (const Destination& row : table) {
        const QString holeId = QStringLiteral("DDH-%1").arg(++n);
        SCOPED_TRACE(holeId.toStdString());
        while (navigator()->depth() > 2) navigator()->pop();
        ASSERT_TRUE(waitForTop(QStringLiteral("homePage")));
        openOptions();

        // The collar list opens a local collar; the new-collar page creates the collar first
        // and so gets the next id.
        const qint64 collarId = row.caller == Caller::collarList
                                    ? addLocalCollar(holeId)
                                    : DBKelmaro().fnObtnerNuevoId(QStringLiteral("tb_collar"));
        // Has to precede open(), which decides on the alert. For the new-collar caller the id is
        // only predicted at this point, so the assignment is stored before the collar itself
        // exists.
        if (row.what == Case::hasProfile) {
            ASSERT_TRUE(CollarModel().fnAsignadoPerfilTab(1, collarId, userId()));
        }
        open(row.caller, holeId);

        if (row.what != Case::hasProfile) {
            ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; })) << routes().join(' ').toStdString();
            EXPECT_EQ(alertText(), CollarOpener::noProfileAssignedText());
            EXPECT_EQ(alertTitle(), QStringLiteral("Warning!!!"));
            EXPECT_EQ(topAlert()->confirmButton()->text(), QStringLiteral("Select a Profile"));
            EXPECT_EQ(topAlert()->cancelButton()->text(), QStringLiteral("Default profile"));
        }
        // The alert's cancel button is the one labelled "Default profile", so pressing it stores
        // profile 1 and opens the collar; it does not abandon the opening.
        if (row.what == Case::defaultProfile) pressAlertCancel();
        if (row.what == Case::selectProfile) {
            pressAlertConfirm();
            ASSERT_TRUE(waitForTop(QStringLiteral("profileDialog")));
            // The list closes the alert first; the new-collar page keeps it under the dialog.
            const int below = navigator()->depth() - 2;
            // Depth minus 2 is the route just under the dialog. For the new-collar page the stack
            // has six routes, so index 4 is the alert; for the list it has five, and index 3 is
            // localCollarPage.
            EXPECT_EQ(qobject_cast<Alert*>(navigator()->routes().at(below)) != nullptr,
                      row.caller == Caller::newCollar);
            ASSERT_TRUE(choose(navigator()->top()->findChild<SearchableSelect*>(QStringLiteral("profileSelect")),
                               QStringLiteral("Lithology only")));
            tapNamed(QStringLiteral("okButton"));
        }

        ASSERT_TRUE(waitForTop(QStringLiteral("collarPage"))) << routes().join(' ').toStdString();
        EXPECT_EQ(routes(), row.opened);
        auto* page = qobject_cast<CollarPage*>(navigator()->top());
        EXPECT_EQ(page->collarId(), collarId);
        // The page can reach the top before its data is in, so the hole name and the chooser items
        // are read only after loading has finished.
        ASSERT_TRUE(waitUntil([&] { return page->state()->isLoaded(); }));
        EXPECT_EQ(page->state()->holeName(), holeId);

        // The assignment stored: the profile, the collar, the signed-in user, status 1.
        const Rows stored = DBKelmaro().database()->query(
            QStringLiteral("SELECT profileId, userId, status FROM tb_rel_profile_collars WHERE collarId = ?"),
            {collarId});
        // Exactly one row also shows that opening a collar with a profile adds no second
        // assignment, and it guards the index used below.
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].value("profileId").toLongLong(), row.what == Case::selectProfile ? lithologyProfile : 1);
        EXPECT_EQ(stored[0].value("userId").toLongLong(), userId());
        EXPECT_EQ(stored[0].value("status").toLongLong(), 1);
        // The profile picked names the lithology tab only: the chooser offers nothing else.
        if (row.what == Case::selectProfile) {
            ASSERT_EQ(page->state()->chooserItems().size(), 1u);
            EXPECT_EQ(page->state()->chooserItems()[0].label, QStringLiteral("LITHOLOGY"));
        }

        tapNamed(QStringLiteral("backButton"));
        ASSERT_TRUE(waitUntil([&] { return routes() == row.afterBack; })) << routes().join(' ').toStdString();
    }
}

TEST_F(CollarOpening, AnAssignedCollarOpensAtOnceAndDefaultProfileIsAskedOnlyOnce) {
    const qint64 id = addLocalCollar(QStringLiteral("DDH-1"));
    openOptions();
    open(Caller::collarList, QStringLiteral("DDH-1"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    pressAlertCancel();
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    tapNamed(QStringLiteral("backButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));

    // The back arrow left the list on top, so this call goes straight to the card. The stored
    // assignment means that no alert has to be answered.
    open(Caller::collarList, QStringLiteral("DDH-1"));
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    // Unlike the first opening, which kept localCollarPage underneath, this one takes the list's
    // place.
    EXPECT_EQ(routes(), base({"collarPage"}));
    EXPECT_EQ(DbHome::count(QStringLiteral("tb_rel_profile_collars")), 1);
    EXPECT_EQ(assignments()[0].value("collarId").toLongLong(), id);
}

TEST_F(CollarOpening, TheProfileDialogStoresOnlyAProfilePickedInItAndListsEveryUsersProfiles) {
    // Two texts are needed because each caller reports a cancelled dialog in its own words, as the
    // console checks below show.
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("Ocurrio un error al insertar."), QStringLiteral("An error occurred while inserting.")});
    addLithologyProfile();
    for (const Caller caller : {Caller::collarList, Caller::newCollar}) {
        const QString holeId = caller == Caller::collarList ? QStringLiteral("DDH-L") : QStringLiteral("DDH-N");
        SCOPED_TRACE(holeId.toStdString());
        while (navigator()->depth() > 2) navigator()->pop();
        openOptions();
        if (caller == Caller::collarList) addLocalCollar(holeId);
        // Created anew on each pass, so output from the list's pass cannot satisfy the check made
        // for the new-collar page.
        ConsoleCapture console;
        open(caller, holeId);
        ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
        pressAlertConfirm();
        ASSERT_TRUE(waitForTop(QStringLiteral("profileDialog")));
        // Kept to recognise the dialog by address. After "CANCEL" the pointer is compared but not
        // dereferenced, since the route may be gone by then.
        Route* dialog = navigator()->top();
        auto* select = dialog->findChild<SearchableSelect*>(QStringLiteral("profileSelect"));
        auto* check = dialog->findChild<QLabel*>(QStringLiteral("profileCheckLabel"));
        EXPECT_EQ(select->shownLabel(), QString());  // nothing preselected
        EXPECT_EQ(select->dialogTitle(), QStringLiteral("Pick a Profile"));
        QStringList offered;
        for (const PickListItem& item : select->items()) offered << item.label;
        EXPECT_EQ(offered, QStringList({"Default", "Lithology only"}));  // geo1's and user 99's

        // "OK" with no pick stores nothing and says why; the dialog stays.
        tapNamed(QStringLiteral("okButton"));
        EXPECT_EQ(navigator()->top(), dialog);
        EXPECT_TRUE(check->isVisible());
        EXPECT_EQ(check->text(), QStringLiteral("An 'Profile' has not been selected..."));
        EXPECT_EQ(DbHome::count(QStringLiteral("tb_rel_profile_collars")), 0);

        // "CANCEL" stores nothing: the list shows again, the new-collar page keeps its alert.
        tapNamed(QStringLiteral("cancelButton"));
        ASSERT_TRUE(waitUntil([&] { return navigator()->top() != dialog; }));
        EXPECT_EQ(DbHome::count(QStringLiteral("tb_rel_profile_collars")), 0);
        if (caller == Caller::collarList) {
            EXPECT_EQ(routes(), base({"localCollarPage"}));
            EXPECT_TRUE(console.contains(QStringLiteral("Ocurrio un error al insertar.")));
        } else {
            EXPECT_EQ(routes(), base({"newCollarPage", "warningAlert"}));
            EXPECT_TRUE(console.contains(QStringLiteral("An error occurred while inserting.")));
            // A tap beside the alert closes it; the collar stays made, without a profile.
            tapBarrier();
            EXPECT_EQ(routes(), base({"newCollarPage"}));
        }
    }
}

TEST_F(CollarOpening, TheProfilesOfferedCarryAFilterIconNotTheListGlyph) {
    addLithologyProfile();
    CollarOpener opener(CollarOpener::Caller::collarList, PageUi::none());
    opener.load();
    ASSERT_EQ(opener.profileItems().size(), 2u);
    for (const PickListItem& item : opener.profileItems()) EXPECT_EQ(item.icon, PickListItem::filterIcon());
    EXPECT_EQ(Glyphs::forIconName(PickListItem::filterIcon()), Glyphs::Name::Filter);
    // Different names could still draw the same picture, so the rendered images are compared, with
    // equal colour and size so that only the shape can differ.
    EXPECT_NE(Glyphs::pixmap(Glyphs::Name::Filter, Qt::black, 20).toImage(),
              Glyphs::pixmap(Glyphs::Name::List, Qt::black, 20).toImage());
}

TEST_F(CollarOpening, AFailedDefaultAssignmentKeepsTheAlertOpenAndOpensNothing) {
    test::ExpectedErrors expectedFailures(QStringLiteral("Ocurrio un error al insertar."));
    ExpectedErrors expectedErrors(QStringLiteral("fnAsignadoPerfilTab[error]"));
    addLocalCollar(QStringLiteral("DDH-1"));
    openOptions();
    open(Caller::collarList, QStringLiteral("DDH-1"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    // Dropped only once the alert is up: the lookup that led to the alert has already succeeded,
    // and the failure falls on storing the default profile.
    DBKelmaro().database()->exec(QStringLiteral("DROP TABLE tb_rel_profile_collars"));
    ConsoleCapture console;
    pressAlertCancel();
    EXPECT_EQ(routes(), base({"localCollarPage", "warningAlert"}));
    EXPECT_TRUE(console.contains(QStringLiteral("Ocurrio un error al insertar.")));
}

}  // namespace
}  // namespace kelmaro::test
