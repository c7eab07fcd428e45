// Viewing profiles: stored, updated and deleted with their fields in one transaction, and the
// tabs and fields that a collar's profiles name.
#include "models/CollarModel.h"
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "models/TablaSincroLocalModel.h"
#include "support/ConfigAsset.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/ProfileFixtures.h"
#include "support/StandInSchema.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace ProfileModelsCases {

using Rel = RelProfileTabsFieldsModal;
using Profile = ProfileTabsFieldsModel;
using test::addProfile;
using test::registerTable;
using test::StandInSchema;

// Writes a relation as tab.field, the spelling addProfile takes, and keeps the order of the list,
// so one comparison checks names, order and duplicates together.
QStringList pairs(const std::vector<Rel>& relations) {
    QStringList out;
    for (const Rel& r : relations) out << r.tabName + QLatin1Char('.') + r.fieldName;
    return out;
}

// Duplicates are kept on purpose of the comparison: a tab that two profiles share and the query
// failed to merge would show up twice.
QStringList tabsOf(const std::vector<Rel>& relations) {
    QStringList out;
    for (const Rel& r : relations) out << r.tabName;
    return out;
}

// For the merged fields of a tab, whose relations come back with an empty tabName and would make
// pairs() useless.
QStringList fieldsOf(const std::vector<Rel>& relations) {
    QStringList out;
    for (const Rel& r : relations) out << r.fieldName;
    return out;
}

// Two collars, DH-1 and DH-2, three registered logging tables, and tb_structure, which exists in
// the database without being in the registry. Profiles and their assignments are left to the
// tests.
class ProfileModelsTest : public test::DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        // The tables created next do not include those of the profiles or the registry, which
        // addProfile and registerTable write to.
        DBKelmaro().fnInitDataBaseLocal();
        StandInSchema::create({"tb_collar", "tb_lithology", "tb_sample", "tb_structure"});
        for (qint64 id : {1, 2}) {
            StandInSchema::insert("tb_collar",
                                  Row{{"id", id}, {"HoleId", QStringLiteral("DH-%1").arg(id)}, {"status", 1}});
        }
        // The tab order differs from the order of registration.
        registerTable(6, 2, QStringLiteral("tb_lithology"), 6);
        // The arguments are id, type, table and tab order. This one is registered after
        // tb_lithology but has order 1 against 6, so a list in order of registration would begin
        // with the wrong tab.
        registerTable(1, 2, QStringLiteral("tb_collar"), 1);
        registerTable(10, 2, QStringLiteral("tb_sample"), 10);
        // tb_structure exists but is not registered.
    }
};

TEST_F(ProfileModelsTest, StoresAProfileWithItsFieldsAndListsThem) {
    const qint64 a = addProfile("Geology", {"tb_lithology.Lith1Spec", "tb_collar.Campaign"});
    // The last two arguments are user 8 and status 0: the profile is stored and gets id 2, but
    // selectActivos must leave it out.
    const qint64 b = addProfile("Old", {"tb_sample.Lab"}, 8, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // The fields come back as they were given, lithology before collar, which is the reverse of
    // the tab order.
    EXPECT_EQ(pairs(Rel().fnObtenerFiltradoPorPerfil(a)),
              QStringList({"tb_lithology.Lith1Spec", "tb_collar.Campaign"}));
    // The listing of all relations does not look at the profile's status, so the field of the
    // inactive profile is there too. Its own status is 1, independent of the 0 of its profile.
    const auto all = Rel().fnObtenerTodos();
    EXPECT_EQ(pairs(all), QStringList({"tb_lithology.Lith1Spec", "tb_collar.Campaign", "tb_sample.Lab"}));
    EXPECT_EQ(all[2].profileId, b);
    EXPECT_EQ(all[2].status, 1);

    const auto active = Profile().selectActivos();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].id, a);
    EXPECT_EQ(active[0].userId, 7);
    EXPECT_EQ(active[0].profileName, "Geology");
    EXPECT_EQ(active[0].status, 1);

    // A name is taken for one user and in its exact spelling: another letter case, a trailing
    // space or another user id makes it free.
    EXPECT_TRUE(Profile().fnYaExisteElPerfil("Geology", 7));
    EXPECT_FALSE(Profile().fnYaExisteElPerfil("geology", 7));
    EXPECT_FALSE(Profile().fnYaExisteElPerfil("Geology ", 7));
    EXPECT_FALSE(Profile().fnYaExisteElPerfil("Geology", 8));
}

TEST_F(ProfileModelsTest, AFailingFieldRollsTheWholeWriteBack) {
    // RAISE(ABORT) undoes the failing statement but leaves the transaction open with the earlier
    // rows in it. Those rows can disappear only if the model itself rolls back, which is what the
    // counts below test.
    db()->exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tb_rel_profile_tabs_fields WHEN NEW.fieldName = "
                       "'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const Profile profile(7, "Broken", 1);
    // The first relation is accepted and the second refused, so the profile and one field have
    // already been written when the error arises. The relations carry profile id 0, since the
    // profile has no id before it is stored.
    EXPECT_THROW(
        profile.fnInsertarPerfilConRelacion(profile, {Rel(0, "tb_collar", "Campaign"), Rel(0, "tb_collar", "boom")}),
        DatabaseError);
    EXPECT_EQ(count("tb_profile_tabs_fields"), 0);
    EXPECT_EQ(count("tb_rel_profile_tabs_fields"), 0);

    const qint64 id = addProfile("Kept", {"tb_collar.Campaign", "tb_collar.Country"});
    // An update replaces the stored fields, so a failure halfway must bring back the two old ones
    // as well as drop the new Lith1Spec.
    EXPECT_THROW(Rel().fnActualizarRelacion(id, {Rel(0, "tb_lithology", "Lith1Spec"), Rel(0, "tb_lithology", "boom")}),
                 DatabaseError);
    EXPECT_EQ(pairs(Rel().fnObtenerFiltradoPorPerfil(id)), QStringList({"tb_collar.Campaign", "tb_collar.Country"}));
    // SQLite refuses a BEGIN inside an open transaction; one left over from the failure would make
    // the next write on this connection fail.
    EXPECT_FALSE(db()->inTransaction());
}

TEST_F(ProfileModelsTest, UpdatingReplacesTheFieldsAndSucceedsOnceCommitted) {
    const qint64 withFields = addProfile("A", {"tb_collar.Campaign", "tb_lithology.Lith1Spec"});
    const qint64 other = addProfile("B", {"tb_sample.Lab"});
    // This profile has no rows to remove when it is updated below, so an update that judged its
    // success by the number of deleted rows would answer false for it.
    const qint64 empty = addProfile("C", {});

    Rel stale(other, "tb_lithology", "Lith2Spec", 1);  // the given profile id wins over the relation's
    // The first relation names profile B, yet it must be stored under A. Were its own id used, A
    // would end with one field and B with two.
    EXPECT_TRUE(Rel().fnActualizarRelacion(withFields, {stale, Rel(0, "tb_collar", "Country")}));
    EXPECT_EQ(pairs(Rel().fnObtenerFiltradoPorPerfil(withFields)),
              QStringList({"tb_lithology.Lith2Spec", "tb_collar.Country"}));
    // Replacing the fields of one profile leaves those of the others as they were.
    EXPECT_EQ(pairs(Rel().fnObtenerFiltradoPorPerfil(other)), QStringList({"tb_sample.Lab"}));

    // A profile that had no fields is updated all the same.
    EXPECT_TRUE(Rel().fnActualizarRelacion(empty, {Rel(0, "tb_sample", "Lab")}));
    EXPECT_EQ(pairs(Rel().fnObtenerFiltradoPorPerfil(empty)), QStringList({"tb_sample.Lab"}));
    // And emptied.
    EXPECT_TRUE(Rel().fnActualizarRelacion(empty, {}));
    EXPECT_TRUE(Rel().fnObtenerFiltradoPorPerfil(empty).empty());
}

TEST_F(ProfileModelsTest, ACollarShowsTheTabsAndFieldsOfAllItsProfilesMergedInTabOrder) {
    const qint64 a = addProfile("A", {"tb_sample.Lab", "tb_lithology.Lith1Spec", "tb_lithology.Geology_Comment"});
    // Shares tb_lithology.Lith1Spec with the first profile, so merging has a duplicate tab and a
    // duplicate field to remove. Its Struc_Angle belongs to the table that is not registered.
    const qint64 b = addProfile(
        "B", {"tb_lithology.Lith1Spec", "tb_collar.Campaign", "tb_structure.Struc_Angle", "tb_lithology.Chk"});
    const qint64 unassigned = addProfile("C", {"tb_collar.Country"});
    const CollarModel collars;
    // Profile, collar, user. Collar 1 gets both profiles and collar 2 only the second, so the two
    // collars must give different lists.
    ASSERT_TRUE(collars.fnAsignadoPerfilTab(a, 1, 7));
    ASSERT_TRUE(collars.fnAsignadoPerfilTab(b, 1, 7));
    ASSERT_TRUE(collars.fnAsignadoPerfilTab(b, 2, 7));
    ASSERT_TRUE(collars.fnAsignadoPerfilTab(a, 99, 7));  // no such collar
    db()->exec(QStringLiteral("UPDATE tb_rel_profile_collars SET status = 0 WHERE profileId = ?"),
               {b});  // status is not read

    // Registered tables only (tb_structure is not), each once, by order_table.
    EXPECT_EQ(tabsOf(Rel().fnObtenerPestanasActivas(1)), QStringList({"tb_collar", "tb_lithology", "tb_sample"}));
    EXPECT_EQ(tabsOf(Rel().fnObtenerPestanasActivas(2)), QStringList({"tb_collar", "tb_lithology"}));
    // Collar 99 has an assignment but no row in tb_collar, collar 3 has neither. Both give an
    // empty list rather than an error.
    EXPECT_TRUE(Rel().fnObtenerPestanasActivas(99).empty());
    EXPECT_TRUE(Rel().fnObtenerPestanasActivas(3).empty());

    const auto fields = Rel().fnObtenerCamposActivas(1, "tb_lithology");
    // The first profile gives Lith1Spec and Geology_Comment, the second Lith1Spec and Chk. Merged,
    // they are three names in alphabetical order, with Lith1Spec once.
    EXPECT_EQ(fieldsOf(fields), QStringList({"Chk", "Geology_Comment", "Lith1Spec"}));
    for (const Rel& f : fields) {
        // A merged field can come from several profiles at once, so just fieldName is filled in
        // and the other members keep their defaults.
        EXPECT_EQ(f.profileId, 0);
        EXPECT_EQ(f.tabName, "");
        EXPECT_EQ(f.status, 0);
    }
    EXPECT_EQ(fieldsOf(Rel().fnObtenerCamposActivas(2, "tb_lithology")), QStringList({"Chk", "Lith1Spec"}));
    // tb_sample is named by the first profile, which collar 2 does not have.
    EXPECT_TRUE(Rel().fnObtenerCamposActivas(2, "tb_sample").empty());
    // The second profile names tb_structure.Struc_Angle, but a table missing from the registry
    // gives no fields, just as it gives no tab.
    EXPECT_TRUE(Rel().fnObtenerCamposActivas(1, "tb_structure").empty());
    // The whole text is compared as one table name. Spliced into the statement, its OR 1=1 would
    // let fields of other tabs through.
    EXPECT_TRUE(Rel().fnObtenerCamposActivas(1, "tb_lithology' OR 1=1 --").empty());
    (void)unassigned;
}

TEST_F(ProfileModelsTest, ADeletedProfileTakesItsFieldsAndANewOneNeverInheritsItsCollars) {
    const qint64 old = addProfile("Old", {"tb_lithology.Lith1Spec", "tb_collar.Campaign"});
    const qint64 kept = addProfile("Kept", {"tb_sample.Lab"});
    ASSERT_TRUE(CollarModel().fnAsignadoPerfilTab(old, 1, 7));
    ASSERT_TRUE(CollarModel().fnAsignadoPerfilTab(kept, 2, 7));

    EXPECT_TRUE(Profile().fnEliminarPerfilCompleto(old));
    // The answer tells whether a profile was there to delete, so a repeated call and an unknown id
    // both give false.
    EXPECT_FALSE(Profile().fnEliminarPerfilCompleto(old));
    EXPECT_FALSE(Profile().fnEliminarPerfilCompleto(404));
    EXPECT_TRUE(Rel().fnObtenerFiltradoPorPerfil(old).empty());
    EXPECT_EQ(pairs(Rel().fnObtenerFiltradoPorPerfil(kept)), QStringList({"tb_sample.Lab"}));
    EXPECT_EQ(CollarModel().fnPerfilTabAsignado(1).size(), 1u);  // the assignment stays
    // Although the assignment is still stored, the deleted profile has no fields left that could
    // name a tab.
    EXPECT_TRUE(Rel().fnObtenerPestanasActivas(1).empty());

    // Deleting the newest profile must not free its id for the next one.
    EXPECT_TRUE(Profile().fnEliminarPerfilCompleto(kept));
    const qint64 fresh = addProfile("Fresh", {"tb_lithology.Lith1Spec", "tb_sample.Lab"});
    // Both profiles are gone, so a plain INTEGER PRIMARY KEY would start again at 1. The
    // assignments of ids 1 and 2 are still stored, and a reused id would show the new profile's
    // tabs on a collar it was not assigned to.
    EXPECT_GT(fresh, kept);
    EXPECT_TRUE(Rel().fnObtenerPestanasActivas(1).empty());
    EXPECT_TRUE(Rel().fnObtenerPestanasActivas(2).empty());
    EXPECT_TRUE(Rel().fnObtenerCamposActivas(2, "tb_sample").empty());
}

TEST_F(ProfileModelsTest, FromMapTakesDefaultsForNullAndRefusesOtherKinds) {
    Profile p;
    // userId is present but NULL and status is absent; both are read as 0.
    p.fromMap(Row{{"id", qint64(4)}, {"userId", QVariant()}, {"profileName", "Field"}});
    EXPECT_EQ(p.id, 4);
    EXPECT_EQ(p.userId, 0);
    EXPECT_EQ(p.profileName, "Field");
    EXPECT_EQ(p.status, 0);
    // No conversion is tried: the text "4" is refused for an id although it reads as a number, and
    // so is a number for a name.
    EXPECT_THROW(p.fromMap(Row{{"id", "4"}}), DatabaseError);
    EXPECT_THROW(p.fromMap(Row{{"profileName", qint64(3)}}), DatabaseError);
    EXPECT_EQ(p.id, 4);  // a refused row changes nothing

    Rel r;
    r.fromMap(Row{{"id", qint64(9)}, {"profileId", qint64(2)}, {"tabName", "tb_sample"}, {"fieldName", "Lab"}});
    EXPECT_EQ(r.profileId, 2);
    EXPECT_EQ(r.tabName, "tb_sample");
    EXPECT_EQ(r.fieldName, "Lab");
    EXPECT_EQ(r.status, 0);
    // A decimal is refused for an integer column even when it has no fraction.
    EXPECT_THROW(r.fromMap(Row{{"status", 1.0}}), DatabaseError);
}

TEST_F(ProfileModelsTest, CreateTableRunsTheConfiguredTextAndNeedsTheConfiguration) {
    StandInSchema::drop("tb_rel_profile_tabs_fields");
    StandInSchema::drop("tb_profile_tabs_fields");
    // Both tables were dropped just before, so their existence below can come only from these two
    // calls.
    Profile().fnCreateTable();
    Rel().fnCreateTable();
    EXPECT_TRUE(DBKelmaro().fnExiste("tb_profile_tabs_fields"));
    EXPECT_TRUE(DBKelmaro().fnExiste("tb_rel_profile_tabs_fields"));
    // The tables exist by now, so the errors below show that the configuration is asked for even
    // when there is nothing left to create.
    ConfigAsset::instance().unload();
    EXPECT_THROW(Profile().fnCreateTable(), ConfigNotLoadedError);
    EXPECT_THROW(Rel().fnCreateTable(), ConfigNotLoadedError);
}

// Starts with an empty registry and without logging tables; the tests add what they need, because
// the default profile is derived from the registered tables and their columns.
class DefaultProfileTest : public test::DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }
};

TEST_F(DefaultProfileTest, TakesEveryColumnOfTheLoggingTablesButIdsIntervalsAndStatus) {
    test::ExpectedErrors expectedErrors(QStringLiteral("This profile name already exists."));
    // Built by hand so that its columns are known: Id and IdCollar fall to "id", GeolFrom and
    // GeolTo to the interval rule, status and status_sync to "status". Aquifer is the one left.
    db()->exec(
        QStringLiteral("CREATE TABLE tb_aquifer (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, "
                       "GeolTo REAL, Aquifer INTEGER, status INTEGER, status_sync INTEGER)"));
    StandInSchema::create({"tb_collar", "cat_aquifer"});
    registerTable(3, 2, "tb_aquifer", 2);
    registerTable(1, 2, "tb_collar", 1);
    registerTable(50, 1, "cat_aquifer", 0);  // catalogs give no fields

    test::ConsoleCapture console;
    EXPECT_TRUE(Profile().fnCrearPerfilDefault(7));
    EXPECT_TRUE(console.contains("Profile created successfully."));
    const auto profiles = Profile().selectActivos();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].id, 1);
    EXPECT_EQ(profiles[0].profileName, "Default");
    EXPECT_EQ(profiles[0].userId, 7);

    // The first profile in an empty table has id 1, which the check above has confirmed.
    const QStringList fields = pairs(Rel().fnObtenerFiltradoPorPerfil(1));
    // In the registry's stored order (by id, not by tab order), then column order; names spelt
    // as the table spells them.
    EXPECT_EQ(fields.mid(0, 5), QStringList({"tb_collar.project", "tb_collar.subproject", "tb_collar.Campaign",
                                             "tb_collar.Country", "tb_collar.Geologist"}));
    // tb_aquifer has registry id 3 and tb_collar id 1, so the one aquifer field closes the list.
    EXPECT_EQ(fields.last(), "tb_aquifer.Aquifer");
    EXPECT_EQ(fields.filter("tb_aquifer.").size(), 1);
    // The rule looks for parts of a name, so GridName is left out for the "id" inside "Grid", and
    // RigID for its ending.
    for (const char* excluded : {"tb_collar.id", "tb_collar.HoleId", "tb_collar.GridName", "tb_collar.RigID",
                                 "tb_collar.status", "tb_collar.status_sync"}) {
        EXPECT_FALSE(fields.contains(excluded)) << excluded;
    }
    EXPECT_TRUE(fields.contains("tb_collar.candado"));
    EXPECT_TRUE(fields.contains("tb_collar.Collar_Comment"));

    // Empties the captured text, so that the next message cannot be mistaken for one written by
    // the first call.
    console.clear();
    // The name Default is already taken for user 7: the call answers false with a message, and the
    // two counts show that it wrote neither a profile nor fields.
    EXPECT_FALSE(Profile().fnCrearPerfilDefault(7));
    EXPECT_TRUE(console.contains("This profile name already exists."));
    EXPECT_EQ(count("tb_profile_tabs_fields"), 1);
    EXPECT_EQ(count("tb_rel_profile_tabs_fields"), fields.size());

    EXPECT_TRUE(Profile().fnCrearPerfilDefault(8));  // another user gets one of their own
    // The second user's profile has id 2, directly after the first: the refused call in between
    // stored no profile.
    EXPECT_EQ(pairs(Rel().fnObtenerFiltradoPorPerfil(2)), fields);
}

TEST_F(DefaultProfileTest, SelectionRuleIsASubstringTestOnTheTrimmedLowerCasedName) {
    struct Case {
        const char* column;
        bool selected;
    };
    // " GEOLFROM " is trimmed and lower-cased to geolfrom, "MyGeolToX" holds geolto, "Liquid" ends
    // in id and "Status_Sync" holds status, so they are refused. "I D" passes, since the space
    // splits the two letters, and an empty name holds none of the parts.
    for (const Case& c :
         {Case{"Aquifer", true}, Case{" GEOLFROM ", false}, Case{"MyGeolToX", false}, Case{"Liquid", false},
          Case{"Status_Sync", false}, Case{"Comment", true}, Case{"I D", true}, Case{"", true}}) {
        EXPECT_EQ(Profile::isSelectableField(QString::fromLatin1(c.column)), c.selected) << c.column;
    }
}

TEST_F(DefaultProfileTest, WithoutLoggingTablesTheProfileIsStoredWithoutFields) {
    // An empty registry is no error: there are no fields to take, but the profile itself is stored
    // and the answer is true.
    EXPECT_TRUE(Profile().fnCrearPerfilDefault(7));
    EXPECT_EQ(count("tb_profile_tabs_fields"), 1);
    EXPECT_EQ(count("tb_rel_profile_tabs_fields"), 0);
}

TEST_F(DefaultProfileTest, AnUnreadableRegistryAnswersFalseAndWritesNothing) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCrearPerfilDefault: "));
    db()->exec(
        QStringLiteral("INSERT INTO tb_sincronizacion_local_app VALUES (1, 1, 2, 'tb_collar', 1, 1, NULL, NULL)"));
    test::ConsoleCapture console;
    // The failure reaches the caller as false and a console message that begins with the method's
    // name, not as an exception.
    EXPECT_FALSE(Profile().fnCrearPerfilDefault(7));
    EXPECT_TRUE(console.contains("fnCrearPerfilDefault: ")) << console.text().toStdString();
    // Unlike the empty registry, which gives a profile without fields, a registry that cannot be
    // read leaves no profile behind.
    EXPECT_EQ(count("tb_profile_tabs_fields"), 0);
}

}  // namespace
}  // namespace kelmaro
