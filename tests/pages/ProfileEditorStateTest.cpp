// The profile editor's state on a real database: which fields each logging table offers, which
// are ticked for the profile being edited, the tick rules, and the two stores.
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "models/TablaSincroLocalModel.h"
#include "pages/SelectTabsFieldsPageState.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/PreferencesStore.h"
#include "support/ProfileFixtures.h"
#include "support/TextHolder.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace kelmaro {
namespace ProfileEditorStateCases {

using State = SelectTabsFieldsPageState;
using Rel = RelProfileTabsFieldsModal;
using Profile = ProfileTabsFieldsModel;
using test::addProfile;
using test::DbHome;
using test::storedRelations;

// Registers a logging table (or, with tipo 1, a catalog) whose tab order is its id.
void registerTable(qint64 id, const QString& name, qint64 tipo = 2) {
    test::registerTable(id, tipo, name, id);
}

// Keeps the state's order, so a test can compare the order of the fields as well as their
// presence.
QStringList offered(const State& state, const QString& table) {
    QStringList out;
    for (const auto& f : state.fields(table)) out << f.column;
    return out;
}

// Lists the ticked fields as table.column by walking the cards. A card's own box is not consulted,
// since it can differ from the boxes of its fields.
QStringList ticked(const State& state) {
    QStringList out;
    for (const auto& entry : state.tabEntries()) {
        for (const auto& f : state.fields(entry.table)) {
            if (f.tick) out << entry.table + QLatin1Char('.') + f.column;
        }
    }
    // A table registered twice has two cards over the same fields, so its ticks would be listed
    // twice.
    out.removeDuplicates();
    return out;
}

class ProfileEditorStateTest : public DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        // Creates the registry table, so it has to run before the tables are registered below.
        DBKelmaro().fnInitDataBaseLocal();
        // Two logging tables of our own making, so the offer rule meets every kind of name.
        db()->exec(QStringLiteral(
            "CREATE TABLE tb_alpha (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, GeolTo REAL,"
            " Lithology INTEGER, GridName INTEGER, \" Status \" INTEGER, Comments TEXT, HoleId TEXT,"
            " Geolfromx TEXT, Abundance REAL, status INTEGER, status_sync INTEGER)"));
        // The id is not offered, which leaves Colour as field 0 and Texture as field 1. Later
        // tests tick them by these positions.
        db()->exec(QStringLiteral("CREATE TABLE tb_beta (id INTEGER PRIMARY KEY, Colour TEXT, Texture TEXT)"));
        registerTable(1, QStringLiteral("tb_alpha"));
        registerTable(2, QStringLiteral("tb_beta"));
        registerTable(3, QStringLiteral("cat_rocks"), 1);  // a catalog: no card
    }
};

TEST_F(ProfileEditorStateTest, OffersOnlyColumnsWithoutKeyIntervalOrStatusInTheirName) {
    struct Case {
        const char* column;
        bool offered;
    };
    // A name is refused for a part of it, in either letter case: GridName contains "id" within
    // Grid, and Geolfromx contains "from". Spaces around the name do not help " Status " through.
    const Case cases[] = {
        {"Id", false},       {"IdCollar", false}, {"GeolFrom", false},  {"GeolTo", false}, {"GridName", false},
        {" Status ", false}, {"HoleId", false},   {"Geolfromx", false}, {"status", false}, {"status_sync", false},
        {"Lithology", true}, {"Comments", true},  {"Abundance", true},
    };
    State state(0, PageUi::none());
    state.fnCargarTabs();
    // The order also fixes the positions that setFieldTick takes in later tests: Lithology is 0,
    // Comments 1 and Abundance 2.
    const QStringList fields = offered(state, QStringLiteral("tb_alpha"));
    for (const Case& c : cases) {
        EXPECT_EQ(fields.contains(QString::fromLatin1(c.column)), c.offered) << c.column;
    }
    // Offered fields keep the table's column order and spelling.
    EXPECT_EQ(fields, QStringList({"Lithology", "Comments", "Abundance"}));
    ASSERT_EQ(state.tabEntries().size(), 2u);  // logging tables only, in registry order
    EXPECT_EQ(state.tabEntries()[0].table, QStringLiteral("tb_alpha"));
    EXPECT_EQ(state.tabEntries()[1].table, QStringLiteral("tb_beta"));
}

TEST_F(ProfileEditorStateTest, TicksTheFieldsTheEditedProfileNames) {
    const qint64 one = addProfile("First", {"tb_beta.Colour"});
    // The first case below depends on this very id, because profile 1 is treated differently from
    // the others.
    ASSERT_EQ(one, 1);
    const qint64 geology = addProfile("Geology", {"tb_alpha.Lithology", "tb_alpha.comments", "TB_BETA.Texture"});
    // Belongs to another user, yet its Comments field is part of what profile 1 shows.
    const qint64 notes = addProfile("Notes", {"tb_alpha.Comments", "tb_alpha.GeolFrom"}, 8);
    struct Case {
        qint64 profileId;
        QStringList ticked;
        std::vector<bool> tabTicks;
    };
    // For profile 1 the union is Colour from First, Lithology from Geology and Comments from
    // Notes. One ticked field is enough to tick its tab: tb_beta is ticked with Colour alone. Id 0
    // is a new profile and 99 does not exist; both load with nothing ticked.
    const Case cases[] = {
        // Profile 1 shows the union of every profile's fields.
        {1, {"tb_alpha.Comments", "tb_beta.Colour", "tb_alpha.Lithology"}, {true, true}},
        // A relation in other letter case names no offered field; one not offered ticks nothing.
        {geology, {"tb_alpha.Lithology"}, {true, false}},
        {notes, {"tb_alpha.Comments"}, {true, false}},
        {0, {}, {false, false}},
        {99, {}, {false, false}},
    };
    for (const Case& c : cases) {
        State state(c.profileId, PageUi::none());
        state.fnCargarTabs();
        QStringList got = ticked(state);
        QStringList want = c.ticked;
        // Both lists are sorted because only the set of fields matters here, not their order.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << "profile " << c.profileId;
        // Stops before the loop indexes the entries by the expected number of tabs.
        ASSERT_EQ(state.tabEntries().size(), c.tabTicks.size());
        for (size_t i = 0; i < c.tabTicks.size(); ++i) {
            EXPECT_EQ(state.tabEntries()[i].tick, c.tabTicks[i]) << "profile " << c.profileId << " tab " << i;
        }
    }
}

TEST_F(ProfileEditorStateTest, TabBoxSetsAllItsFieldsAndFieldBoxOnlyItself) {
    State state(0, PageUi::none());
    state.fnCargarTabs();
    // Attached after the load, so it counts only the changes made by the calls below.
    QSignalSpy changes(&state, &State::ticksChanged);

    state.setTabTick(0, true);
    EXPECT_EQ(ticked(state), QStringList({"tb_alpha.Lithology", "tb_alpha.Comments", "tb_alpha.Abundance"}));
    // Position 1 is Comments, which leaves the two fields on either side of it.
    state.setFieldTick(QStringLiteral("tb_alpha"), 1, false);
    EXPECT_EQ(ticked(state), QStringList({"tb_alpha.Lithology", "tb_alpha.Abundance"}));
    EXPECT_TRUE(state.tabEntries()[0].tick);  // the tab's box does not follow its fields
    state.setFieldTick(QStringLiteral("tb_beta"), 0, true);
    EXPECT_FALSE(state.tabEntries()[1].tick);
    // Clears the fields of this tab only; the Colour ticked on the other one stays.
    state.setTabTick(0, false);
    EXPECT_EQ(ticked(state), QStringList({"tb_beta.Colour"}));
    // One signal for each of the four calls, even though setting a tab's box changes several
    // fields at once. The signal carries the name of the table.
    EXPECT_EQ(changes.size(), 4);
    EXPECT_EQ(changes.last().at(0).toString(), QStringLiteral("tb_alpha"));

    // Out of range changes nothing and says nothing.
    state.setTabTick(5, true);
    // The table has two fields, so position 9 is outside it; the call before names a sixth tab
    // where there are two, and the one after a table that is not registered.
    state.setFieldTick(QStringLiteral("tb_beta"), 9, true);
    state.setFieldTick(QStringLiteral("tb_none"), 0, true);
    EXPECT_EQ(changes.size(), 4);
    EXPECT_EQ(ticked(state), QStringList({"tb_beta.Colour"}));
}

TEST_F(ProfileEditorStateTest, TableListedTwiceSharesItsFieldsAndStoresThemOnce) {
    const qint64 id = addProfile("Beta", {"tb_beta.Colour"});
    registerTable(4, QStringLiteral("tb_beta"));  // the same table registered again
    registerTable(5, QStringLiteral("tb_gone"));  // registered, never created here
    State state(id, PageUi::none());
    state.fnCargarTabs();
    // tb_alpha, tb_beta twice and tb_gone. The catalog registered as number 3 lies between them in
    // the registry but gets no card.
    ASSERT_EQ(state.tabEntries().size(), 4u);
    // Ticked because the profile names Colour, although Texture is not ticked.
    EXPECT_EQ(state.tabEntries()[1], (State::TabEntry{"tb_beta", true}));
    EXPECT_EQ(state.tabEntries()[2], (State::TabEntry{"tb_beta", false}));  // the second card starts unticked
    EXPECT_EQ(state.tabEntries()[3], (State::TabEntry{"tb_gone", false}));
    EXPECT_TRUE(state.fields(QStringLiteral("tb_gone")).empty());

    // The second card's box ticks the shared fields; a table without columns stores nothing.
    state.setTabTick(2, true);
    // The box can be ticked although the table has no fields; only the relations show that there
    // is nothing to store.
    state.setTabTick(3, true);
    EXPECT_TRUE(state.tabEntries()[3].tick);
    QStringList relations;
    for (const Rel& r : state.tickedRelations(id))
        relations << QStringLiteral("%1 %2.%3").arg(r.profileId).arg(r.tabName, r.fieldName);
    // Two cards show tb_beta and both are ticked by now, yet Colour and Texture come out once
    // each.
    EXPECT_EQ(relations,
              QStringList({QStringLiteral("%1 tb_beta.Colour").arg(id), QStringLiteral("%1 tb_beta.Texture").arg(id)}));
}

TEST_F(ProfileEditorStateTest, FailedLoadKeepsWhatWasShownAndAReloadDropsUnstoredTicks) {
    State state(0, PageUi::none());
    state.fnCargarTabs();
    state.setTabTick(1, true);
    // A copy, so that it can still be compared after the load that fails.
    const auto entriesBefore = state.tabEntries();
    // Attached after the first load, so a count of 0 means that the failed load did not announce
    // itself.
    QSignalSpy loads(&state, &State::loaded);

    db()->exec(QStringLiteral("DROP TABLE tb_sincronizacion_local_app"));
    // The registry the load reads is gone. The exception reaches the caller, and the entries and
    // ticks shown before must survive it.
    EXPECT_THROW(state.fnCargarTabs(), std::exception);
    EXPECT_EQ(state.tabEntries(), entriesBefore);
    EXPECT_EQ(ticked(state), QStringList({"tb_beta.Colour", "tb_beta.Texture"}));
    EXPECT_EQ(loads.size(), 0);

    // Brings the registry back empty. Only tb_beta is registered again, so the reload shows a
    // single card although tb_alpha still exists as a table.
    DBKelmaro().fnInitDataBaseLocal();
    registerTable(2, QStringLiteral("tb_beta"));
    state.fnCargarTabs();
    EXPECT_EQ(loads.size(), 1);
    EXPECT_EQ(state.tabEntries(), (std::vector<State::TabEntry>{{"tb_beta", false}}));
    // The ticks set before the failure were never stored, so a load that succeeds drops them.
    EXPECT_TRUE(ticked(state).isEmpty());
}

TEST_F(ProfileEditorStateTest, LoadCreatesTheRelationTableWhenItIsMissing) {
    db()->exec(QStringLiteral("DROP TABLE tb_rel_profile_tabs_fields"));
    State state(3, PageUi::none());
    // The load must not fail for want of this table: it creates it and still goes on to list both
    // tabs.
    state.fnCargarTabs();
    EXPECT_TRUE(tableNames().contains(QStringLiteral("tb_rel_profile_tabs_fields")));
    EXPECT_EQ(state.tabEntries().size(), 2u);
}

TEST_F(ProfileEditorStateTest, NewProfileStoresTheTickedFieldsInRegistryAndColumnOrder) {
    // Has to be stored before readUserId, which takes the id from this entry. The id is text in
    // the JSON and the number 7 in the stored profile.
    PreferencesStore().setString(PreferencesStore::kUserInfo, QStringLiteral(R"({"id":"7","name":"Ana"})"));
    State state(0, PageUi::none());
    state.readUserId();
    state.fnCargarTabs();
    // Ticked last table first and last column first, so that the order of the stored relations can
    // come only from the registry and the columns, not from the order of the clicks.
    state.setFieldTick(QStringLiteral("tb_beta"), 1, true);
    state.setFieldTick(QStringLiteral("tb_alpha"), 2, true);
    state.setFieldTick(QStringLiteral("tb_alpha"), 0, true);

    const State::StoreResult result = state.fnNuevoPerfilConRelacion(QStringLiteral(" Field crew "));
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.notice, (ProfileNotice{AlertKind::Success, "Profile created successfully."}));
    const Rows profiles = rows(QStringLiteral("tb_profile_tabs_fields"));
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].value("userId").toLongLong(), 7);
    EXPECT_EQ(profiles[0].value("profileName").toString(), QStringLiteral(" Field crew "));  // as typed
    EXPECT_EQ(profiles[0].value("status").toLongLong(), 1);
    EXPECT_EQ(storedRelations(),
              QStringList({"1 tb_alpha.Lithology 1", "1 tb_alpha.Abundance 1", "1 tb_beta.Texture 1"}));
}

TEST_F(ProfileEditorStateTest, NewProfileNameMustBeNewForTheUserOnly) {
    // The two profiles belong to different users. The state acts for user 7, so user 8's empty
    // name does not stand in its way.
    addProfile("Geology", {}, 7);
    addProfile("", {}, 8);
    struct Case {
        const char* name;
        bool stored;
        const char* notice;
    };
    // The order matters, as all four run on one state and one database: the third case stores the
    // empty name for user 7, and the fourth is refused because of it.
    const Case cases[] = {
        {"Geology", false, "This profile name already exists."},
        {"geology", true, "Profile created successfully."},  // exact names: case counts
        {"", true, "Profile created successfully."},         // user 8's empty name is theirs
        {"", false, "This profile name already exists."},    // now user 7 has one
    };
    PreferencesStore().setString(PreferencesStore::kUserInfo, QStringLiteral(R"({"id":"7"})"));
    State state(0, PageUi::none());
    state.readUserId();
    state.fnCargarTabs();
    for (const Case& c : cases) {
        // Read inside the loop, since the stored cases add a profile each.
        const qint64 before = count(QStringLiteral("tb_profile_tabs_fields"));
        const State::StoreResult result = state.fnNuevoPerfilConRelacion(QString::fromUtf8(c.name));
        EXPECT_EQ(result.stored, c.stored) << c.name;
        EXPECT_EQ(result.notice.text, QString::fromUtf8(c.notice)) << c.name;
        EXPECT_EQ(result.notice.kind, c.stored ? AlertKind::Success : AlertKind::Error);
        EXPECT_EQ(count(QStringLiteral("tb_profile_tabs_fields")), before + (c.stored ? 1 : 0)) << c.name;
    }
    // A profile with no ticked field has no relation.
    EXPECT_EQ(count(QStringLiteral("tb_rel_profile_tabs_fields")), 0);
}

TEST_F(ProfileEditorStateTest, UpdateReplacesTheFieldsAndSucceedsForAProfileThatHadNone) {
    const qint64 bare = addProfile("Bare", {});
    const qint64 full = addProfile("Full", {"tb_beta.Colour", "tb_beta.Texture"});
    // Both start from different relations and must end with the same one. For the profile without
    // fields there is nothing to remove, and that must not count as a failure.
    for (const qint64 id : {bare, full}) {
        State state(id, PageUi::none());
        state.fnCargarTabs();
        // For the full profile this clears Colour and Texture as loaded; for the bare one they are
        // already clear.
        state.setTabTick(1, false);
        state.setFieldTick(QStringLiteral("tb_alpha"), 1, true);
        const State::StoreResult result = state.fnActualizarPerfilConRelacion(id);
        EXPECT_TRUE(result.stored) << id;
        EXPECT_EQ(result.notice, (ProfileNotice{AlertKind::Success, "Profile updated successfully."}));
        QStringList mine;
        for (const Rel& r : Rel().fnObtenerFiltradoPorPerfil(id)) mine << r.tabName + '.' + r.fieldName;
        // Nothing but the newly ticked field is left, so the two old relations of the full profile
        // are gone and not merely added to.
        EXPECT_EQ(mine, QStringList({"tb_alpha.Comments"})) << id;
    }
    // The profiles themselves are unchanged.
    EXPECT_EQ(rows(QStringLiteral("tb_profile_tabs_fields")).size(), 2u);
    EXPECT_EQ(rows(QStringLiteral("tb_profile_tabs_fields"))[0].value("profileName").toString(),
              QStringLiteral("Bare"));
}

TEST_F(ProfileEditorStateTest, StoresThatFailSayItAndLeaveTheTicksAndTheDatabaseAsTheyWere) {
    test::ExpectedErrors expectedErrors({QStringLiteral("fnActualizarRelacion[error]"),
                                         QStringLiteral("fnActualizarPerfilConRelacion[error]"),
                                         QStringLiteral("fnNuevoPerfilConRelacion[error]")});
    const qint64 id = addProfile("Old", {"tb_beta.Colour"});
    // The state is opened for a new profile, and the update is told the id of the stored one. Both
    // stores therefore work from the same ticks.
    State state(0, PageUi::none());
    state.fnCargarTabs();
    // Ticks the fields of tb_alpha, the table name that the constraint below refuses.
    state.setTabTick(0, true);
    const QStringList ticks = ticked(state);

    // A statement failing inside the transaction: everything of it is rolled back.
    db()->exec(QStringLiteral("DROP TABLE tb_rel_profile_tabs_fields"));
    // Replaced after the load, so the ticks are already in place. The table exists and takes other
    // names, so a store gets as far as inserting a relation and fails there.
    db()->exec(
        QStringLiteral("CREATE TABLE tb_rel_profile_tabs_fields (profileId INTEGER, tabName TEXT NOT NULL CHECK "
                       "(tabName <> 'tb_alpha'), fieldName TEXT, status INTEGER)"));
    // The schema together with the number of profiles. A profile left behind by a creation that
    // failed halfway would raise that number.
    const QStringList before = test::DbHome::schema() + QStringList{QString::number(count("tb_profile_tabs_fields"))};
    State::StoreResult created = state.fnNuevoPerfilConRelacion(QStringLiteral("New"));
    EXPECT_FALSE(created.stored);
    EXPECT_EQ(created.notice, (ProfileNotice{AlertKind::Error, "An error occurred while creating the profile."}));
    State::StoreResult updated = state.fnActualizarPerfilConRelacion(id);
    EXPECT_FALSE(updated.stored);
    EXPECT_EQ(updated.notice, (ProfileNotice{AlertKind::Error, "An error occurred while updating the profile."}));
    EXPECT_EQ(test::DbHome::schema() + QStringList{QString::number(count("tb_profile_tabs_fields"))}, before);
    EXPECT_EQ(count(QStringLiteral("tb_rel_profile_tabs_fields")), 0);
    // The ticks survive both failures, so the user can try again without setting them anew.
    EXPECT_EQ(ticked(state), ticks);

    // A database that cannot be opened.
    blockDatabaseFolder();
    // Here the store fails at opening the database and not at a statement, and the user must get
    // the same notices.
    created = state.fnNuevoPerfilConRelacion(QStringLiteral("New"));
    EXPECT_FALSE(created.stored);
    EXPECT_EQ(created.notice.text, QStringLiteral("An error occurred while creating the profile."));
    updated = state.fnActualizarPerfilConRelacion(id);
    EXPECT_FALSE(updated.stored);
    EXPECT_EQ(updated.notice.text, QStringLiteral("An error occurred while updating the profile."));
    EXPECT_EQ(ticked(state), ticks);
}

TEST_F(ProfileEditorStateTest, ReadsTheUserIdFromTheStoredUserOrKeepsZero) {
    struct Case {
        const char* userInfo;  // nullptr: no entry
        qint64 id;
    };
    // The id must be text that is a whole number once the spaces around it are dropped, so " 40 "
    // gives 40. A bare JSON number, trailing letters, an array, a missing id and text that is not
    // JSON all leave 0.
    const Case cases[] = {
        {R"({"id":"12","name":"Ana"})", 12},
        {R"({"id":" 40 "})", 40},
        {nullptr, 0},
        {"not json", 0},
        {R"(["12"])", 0},
        {R"({"id":12})", 0},
        {R"({"id":"12a"})", 0},
        {R"({"name":"no id"})", 0},
    };
    for (const Case& c : cases) {
        PreferencesStore prefs;
        if (c.userInfo) {
            prefs.setString(PreferencesStore::kUserInfo, QString::fromUtf8(c.userInfo));
        } else {
            // The case before has left an entry in the store, which would otherwise be read here.
            prefs.remove(PreferencesStore::kUserInfo);
        }
        // A new state for each case, so that a 0 is never hidden by an id read earlier.
        State state(0, PageUi::none());
        state.readUserId();
        EXPECT_EQ(state.userId(), c.id) << (c.userInfo ? c.userInfo : "<none>");
    }
}

}  // namespace
}  // namespace kelmaro
