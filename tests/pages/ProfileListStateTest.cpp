// The profile list's state on a real database: the load, the name filter and the delete.
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "pages/TabsFieldConfigPageState.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/ProfileFixtures.h"
#include "support/TextHolder.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace kelmaro {
namespace ProfileListStateCases {

using State = TabsFieldConfigPageState;
using test::DbHome;

// A profile with one field.
qint64 addProfile(const QString& name, qint64 user = 7, qint64 status = 1) {
    // Every profile made here brings exactly one row in tb_rel_profile_tabs_fields, so the delete
    // tests can count relation rows as they count profiles: one profile left means one relation
    // left.
    return test::addProfile(name, {QStringLiteral("tb_lithology.Lith1Spec")}, user, status);
}

// Keeps the order of the vector, so a comparison with an expected list checks the order of the
// profiles as well as their names.
QStringList names(const std::vector<ProfileTabsFieldsModel>& profiles) {
    QStringList out;
    for (const auto& p : profiles) out << p.profileName;
    return out;
}

class ProfileListStateTest : public DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }
};

TEST_F(ProfileListStateTest, LoadsTheActiveProfilesOfEveryUserInStoredOrder) {
    // The set-up has already created this table, so it is dropped to make the first load start
    // without it. That load must then end with an empty list and not with an error.
    db()->exec(QStringLiteral("DROP TABLE tb_profile_tabs_fields"));
    State state(PageUi::none());
    // Attached before the first load, so the count of 2 at the end covers both loads, the one that
    // found nothing included.
    QSignalSpy changes(&state, &State::changed);
    state.fnCargarConfiguracionTabs();  // creates the missing table
    EXPECT_TRUE(state.profiles().empty());
    addProfile("Default", 7);
    // Stored with status 0, so it must be left out, while the profile of user 9 must be listed
    // beside that of user 7. The load chooses by status and not by user.
    addProfile("Hidden", 7, 0);
    addProfile("Geotech", 9);
    state.fnCargarConfiguracionTabs();
    EXPECT_EQ(names(state.profiles()), QStringList({"Default", "Geotech"}));
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(ProfileListStateTest, FailedLoadKeepsTheList) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCreateTable[error]"));
    addProfile("Default");
    // One load has to succeed first, or there would be no list to keep. The second load lets its
    // exception out to the caller, and the profiles read earlier must still be there afterwards.
    State state(PageUi::none());
    state.fnCargarConfiguracionTabs();
    blockDatabaseFolder();
    EXPECT_THROW(state.fnCargarConfiguracionTabs(), std::exception);
    EXPECT_EQ(names(state.profiles()), QStringList({"Default"}));
}

TEST_F(ProfileListStateTest, SearchFiltersByNameWithoutRegardToLetterCase) {
    for (const char* name : {"Default", "Geology core", "GEOTECH", "Sampling"}) addProfile(QString::fromUtf8(name));
    State state(PageUi::none());
    state.fnCargarConfiguracionTabs();
    // Created after the load, so that the load's own signal is not counted among those caused by
    // changes of the search text.
    QSignalSpy changes(&state, &State::changed);
    struct Case {
        const char* search;
        QStringList shown;
    };
    const Case cases[] = {
        {"", {"Default", "Geology core", "GEOTECH", "Sampling"}},
        {"geo", {"Geology core", "GEOTECH"}},
        {"  CORE ", {"Geology core"}},
        {"x", {}},
    };
    // Each text is matched anywhere in the name, with outer spaces dropped: "  CORE " finds
    // "Geology core", and "geo" finds both "Geology core" and "GEOTECH" in list order. The cases
    // share one state, so each search also replaces the one before it.
    for (const Case& c : cases) {
        state.searchHolder()->setText(QString::fromUtf8(c.search));
        EXPECT_EQ(names(state.shownProfiles()), c.shown) << c.search;
    }
    EXPECT_EQ(changes.size(), 3);            // one redraw per change of the text
    EXPECT_EQ(state.profiles().size(), 4u);  // the filter keeps the list whole
}

TEST_F(ProfileListStateTest, DeleteRemovesTheProfileAndItsFieldsButNotItsCollarAssignments) {
    const qint64 keep = addProfile("Keep");
    const qint64 gone = addProfile("Gone");
    db()->exec(QStringLiteral(
                   "INSERT INTO tb_rel_profile_collars (profileId, collarId, userId, status) VALUES (?, 500, 7, 1)"),
               {gone});
    State state(PageUi::none());
    state.fnCargarConfiguracionTabs();

    EXPECT_EQ(state.fnEliminarPerfil(gone), (ProfileNotice{AlertKind::Success, "Profile successfully removed."}));
    EXPECT_EQ(names(state.profiles()), QStringList({"Keep"}));  // reloaded
    EXPECT_EQ(count(QStringLiteral("tb_profile_tabs_fields")), 1);
    // The count alone would not tell whose fields went, so the one relation left is also checked
    // to belong to the profile that was kept.
    const Rows relations = rows(QStringLiteral("tb_rel_profile_tabs_fields"));
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations[0].value("profileId").toLongLong(), keep);
    EXPECT_EQ(count(QStringLiteral("tb_rel_profile_collars")), 1);

    // Nothing left to delete: an error, and the list is not reloaded.
    db()->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES (7, 'Later', 1)"));
    // The row "Later" is the probe here: it is active, so a reload would add it to the list. The
    // names staying at "Keep" alone shows that the failed delete did not read the table again.
    EXPECT_EQ(state.fnEliminarPerfil(gone),
              (ProfileNotice{AlertKind::Error, "An error occurred while deleting the profile."}));
    EXPECT_EQ(names(state.profiles()), QStringList({"Keep"}));
}

TEST_F(ProfileListStateTest, DeleteThatFailsSaysSoAndKeepsTheProfileWhole) {
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("fnEliminarPerfilCompleto[error]"), QStringLiteral("fnEliminarPerfil[error]")});
    const qint64 id = addProfile("Whole");
    State state(PageUi::none());
    state.fnCargarConfiguracionTabs();
    // A statement failing inside the delete's transaction rolls its first half back too.
    db()->exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON tb_profile_tabs_fields BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(state.fnEliminarPerfil(id).text, QStringLiteral("An error occurred while deleting the profile."));
    // The refused statement keeps the profile row by itself. It is the relation row, still counted
    // as 1 on the next line, that shows the whole transaction was undone.
    EXPECT_EQ(count(QStringLiteral("tb_profile_tabs_fields")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_rel_profile_tabs_fields")), 1);

    // A second kind of failure: now the database cannot be reached at all, where before a single
    // statement was refused. The user gets the same notice, and the list in memory stays.
    blockDatabaseFolder();
    EXPECT_EQ(state.fnEliminarPerfil(id),
              (ProfileNotice{AlertKind::Error, "An error occurred while deleting the profile."}));
    EXPECT_EQ(names(state.profiles()), QStringList({"Whole"}));
}

TEST_F(ProfileListStateTest, DeletedProfileLeavesTheListEvenWhenTheReloadFails) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCargarConfiguracionTabs[error]"));
    addProfile("Stays");
    const qint64 gone = addProfile("Gone");
    State state(PageUi::none());
    state.fnCargarConfiguracionTabs();
    // A row the list cannot read makes every later load fail.
    db()->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES ('x', 'Bad', 1)"));
    // The delete is already stored when the reload fails, so the result is still a success. The
    // list must then lose the deleted profile without help from the database: "Gone" is missing
    // from it, and so is the unreadable "Bad".
    EXPECT_EQ(state.fnEliminarPerfil(gone).kind, AlertKind::Success);
    EXPECT_EQ(names(state.profiles()), QStringList({"Stays"}));
}

}  // namespace
}  // namespace kelmaro
