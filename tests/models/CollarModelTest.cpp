/*
 * Checks how collars are read, inserted and tied to viewing profiles, against a local database in
 * a temporary home. One fixture seeds projects, sub-projects, catalogs and five collars before
 * each of its tests, so a test may add rows or drop a table without touching the next. The other
 * fixture starts without those seeds, because its test counts ids from 1. Reads and inserts on a
 * dropped table are expected to throw, while the profile assignment calls are expected to answer
 * false or an empty list.
 */
#include "models/CollarModel.h"
#include "support/ExpectedErrors.h"
#include "support/QtPrinters.h"
#include "support/StandInSchema.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace CollarModelCases {

using test::StandInSchema;

// Sub-project 10 of project 1 holds collars 3 and 7 (and 8 belongs to sub-project 12); collar 5
// lies in sub-project 11, whose project row is missing, collar 6 in sub-project 13, which has no row.
class CollarModelTest : public test::TempHome {
protected:
    // The order matters: the base set-up, then the local database, then the tables, and the rows
    // last, since each insert needs its table. The catalogs for coordinate system, ellipsoid and
    // grid name stay empty on purpose of the list test: collars must be listed even when those
    // lookups match nothing.
    void SetUp() override {
        TempHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        StandInSchema::create({"tb_collar", "tb_subprojects", "tb_projects", "cat_campaign", "cat_country",
                               "cat_geologist", "cat_coordsyst", "cat_ellipsoid", "cat_gridname"});
        StandInSchema::insert("tb_projects",
                              Row{{"id", 1}, {"name", "Project North"}, {"id_company", 3}, {"status", 1}});
        StandInSchema::insert("tb_subprojects", Row{{"id", 10}, {"name", "Area 1"}, {"id_project", 1}, {"status", 1}});
        // No project 99 is inserted, so the chain from collar 5 through this sub-project breaks at
        // its last step.
        StandInSchema::insert("tb_subprojects", Row{{"id", 11}, {"name", "Orphan"}, {"id_project", 99}, {"status", 1}});
        StandInSchema::insert("tb_subprojects", Row{{"id", 12}, {"name", "Area 2"}, {"id_project", 1}, {"status", 1}});
        StandInSchema::insert("cat_campaign", Row{{"id", 2}, {"campaign", "2024-A"}});
        StandInSchema::insert("cat_country", Row{{"Id", 1}, {"country", "Chile"}});
        StandInSchema::insert("cat_geologist", Row{{"Id", 4}, {"geologist", "A. Perez"}});
        // Geologist 0 and, on the next collar, geologist 9 both miss the only catalog row, which
        // has Id 4; columns not named here, such as Country of collar 7, stay NULL.
        addCollar(3, "DH-003", 10, Row{{"Campaign", 2}, {"Country", 1}, {"Geologist", 0}, {"Depth", 250.5}});
        addCollar(7, "DH-007", 10, Row{{"Campaign", 2}, {"Geologist", 9}});
        addCollar(8, "DH-008", 12, Row{});
        addCollar(5, "DH-005", 11, Row{});
        addCollar(6, "DH-006", 13, Row{});
    }

    // Takes the row by value, so the caller's columns are extended in a copy. The columns set here
    // win over the same names in the passed row. Project is 1 for each collar, even for those in
    // sub-projects 11 and 13.
    static void addCollar(qint64 id, const QString& holeId, qint64 subProject, Row more) {
        more.set("id", id);
        more.set("HoleId", holeId);
        more.set("project", 1);
        more.set("subproject", subProject);
        more.set("status", 1);
        more.set("status_sync", 1);
        StandInSchema::insert("tb_collar", more);
    }
};

TEST_F(CollarModelTest, ListsTheSubProjectsCollarsNewestFirstWithTheirNames) {
    const auto collars = CollarModel().getAll(10);
    // Of the five seeded collars only 3 and 7 lie in sub-project 10; the higher id comes first.
    ASSERT_EQ(collars.size(), 2u);
    EXPECT_EQ(collars[0].id, 7);
    EXPECT_EQ(collars[1].id, 3);

    const CollarModel& c3 = collars[1];
    EXPECT_EQ(c3.HoleId, "DH-003");
    EXPECT_EQ(c3.subProjectName, "Area 1");
    EXPECT_EQ(c3.projectName, "Project North");
    EXPECT_EQ(c3.campaignName, "2024-A");
    EXPECT_EQ(c3.countryName, "Chile");
    EXPECT_EQ(c3.geologistName, "N/D");  // Geologist 0
    EXPECT_EQ(c3.Depth.toDouble(), 250.5);
    EXPECT_EQ(collars[0].geologistName, "N/D");  // an id the catalog lacks
    EXPECT_EQ(collars[0].countryName, "N/D");    // NULL
}

// Both collars carry project 1 in their own row, and that project exists. The empty lists
// therefore show that the project is reached through the sub-project's id_project, not through the
// collar's own column.
TEST_F(CollarModelTest, LeavesOutCollarsWhoseSubProjectOrProjectIsMissing) {
    EXPECT_TRUE(CollarModel().getAll(11).empty());
    EXPECT_TRUE(CollarModel().getAll(13).empty());
}

TEST_F(CollarModelTest, AMissingJoinedTableFailsTheList) {
    // No collar here names a grid, yet the list needs the table to exist: an empty catalog gives a
    // list, a dropped one an exception.
    StandInSchema::drop("cat_gridname");
    EXPECT_THROW(CollarModel().getAll(10), DatabaseError);
}

TEST_F(CollarModelTest, GetModelKeepsTheValuesAsStored) {
    StandInSchema::insert("tb_collar", Row{{"id", 20},
                                           {"HoleId", "DH-020"},
                                           {"subproject", 10},
                                           {"Depth_BedRock", "12.5"},
                                           {"Campaign", 2},
                                           {"candado", 1},
                                           {"status", 1}});
    const CollarModel collar = CollarModel().getModel(20);
    EXPECT_EQ(collar.id, 20);
    // The type is checked besides the value, because a QVariant comparison may convert between
    // text and number and hide a change of kind.
    EXPECT_EQ(collar.HoleId.typeId(), QMetaType::QString);
    EXPECT_EQ(collar.Depth_BedRock.typeId(), QMetaType::QString);  // a text column keeps the text
    EXPECT_EQ(collar.Campaign.typeId(), QMetaType::LongLong);
    EXPECT_EQ(collar.candado.toLongLong(), 1);
    // NULL columns read as their empty values, each of its kind.
    EXPECT_EQ(collar.Depth.typeId(), QMetaType::Double);
    EXPECT_EQ(collar.Depth.toDouble(), 0.0);
    EXPECT_EQ(collar.Country.typeId(), QMetaType::LongLong);
    EXPECT_EQ(collar.DateEnd, "");
    // Sub-project 10 does have a name, "Area 1", but a model read by id does not carry the joined
    // names; only the list fills them.
    EXPECT_EQ(collar.subProjectName, "");
}

// An unknown id does not throw, so a caller tells a missing collar by id 0.
TEST_F(CollarModelTest, GetModelOfAnUnknownIdIsTheEmptyModel) {
    const CollarModel collar = CollarModel().getModel(404);
    EXPECT_EQ(collar.id, 0);
    EXPECT_EQ(collar.HoleId, "");
    EXPECT_EQ(collar.tableName(), "tb_collar");
}

TEST_F(CollarModelTest, TheRowReadWithAllColumnsKeepsThePositionsTheTabsRead) {
    StandInSchema::insert("tb_collar", Row{{"id", 30},
                                           {"HoleId", "DH-030"},
                                           {"DateStart", "2024-03-05 00:00:00.000"},
                                           {"DateEnd", "2024-04-01 00:00:00.000"},
                                           {"Depth", 310.0},
                                           {"status", 1},
                                           {"candado", 1},
                                           {"status_sync", 1}});
    const Row row = DBKelmaro().fnObtenerRegistro("id", "tb_collar", 30);
    const std::pair<int, const char*> expected[] = {
        {CollarModel::posHoleId, "HoleId"},   {CollarModel::posDateStart, "DateStart"},
        {CollarModel::posDateEnd, "DateEnd"}, {CollarModel::posDepth, "Depth"},
        {CollarModel::posStatus, "status"},   {CollarModel::posCandado, "candado"}};
    // Ties each constant to its column name, so a column added or moved ahead of it in the table
    // shows up here. The literal numbers below then pin the constants themselves: changing table
    // and constants together still fails.
    for (const auto& [position, name] : expected) EXPECT_EQ(row.keyAt(position), name) << position;
    EXPECT_EQ(CollarModel::posHoleId, 1);
    EXPECT_EQ(CollarModel::posDateStart, 7);
    EXPECT_EQ(CollarModel::posDateEnd, 8);
    EXPECT_EQ(CollarModel::posDepth, 9);
    EXPECT_EQ(CollarModel::posCandado, 34);
    EXPECT_EQ(row.valueAt(CollarModel::posHoleId), "DH-030");
    EXPECT_EQ(row.valueAt(CollarModel::posDateStart), "2024-03-05 00:00:00.000");
    EXPECT_EQ(row.valueAt(CollarModel::posDateEnd), "2024-04-01 00:00:00.000");
    EXPECT_EQ(row.valueAt(CollarModel::posDepth).toDouble(), 310.0);
    EXPECT_EQ(row.valueAt(CollarModel::posCandado).toLongLong(), 1);
}

// Leaves out the seeded collars: with them in the table, the next id would not be 1.
class CollarInsertTest : public test::TempHome {};

TEST_F(CollarInsertTest, StoresANewLocalCollarWithTheNextId) {
    StandInSchema::create({"tb_collar"});
    EXPECT_EQ(CollarModel().insertarBase("DH-NEW", 1, 10, 2), 1);
    EXPECT_EQ(CollarModel().insertarBase("DH-NEXT", 1, 10, 2), 2);
    const Row row = DBKelmaro().fnObtenerRegistro("id", "tb_collar", 1);
    // Only the listed columns are compared. The unset catalog references are stored as 0, whereas
    // Depth stays NULL, and a new local collar starts with status_sync 4.
    const Row expected{{"HoleId", "DH-NEW"}, {"project", 1}, {"subproject", 10}, {"Campaign", 2},   {"Country", 0},
                       {"Geologist", 0},     {"RigID", 0},   {"status", 1},      {"status_sync", 4}};
    for (const auto& [key, value] : expected) EXPECT_EQ(row.value(key), value) << key.toStdString();
    EXPECT_TRUE(row.value("Depth").isNull());

    StandInSchema::drop("tb_collar");
    EXPECT_THROW(CollarModel().insertarBase("DH-LOST", 1, 10, 2), DatabaseError);
}

TEST_F(CollarModelTest, AssignsAViewingProfileOncePerProfile) {
    const CollarModel model;
    EXPECT_TRUE(model.fnPerfilTabAsignado(3).empty());
    EXPECT_TRUE(model.fnAsignadoPerfilTab(1, 3, 42));
    // The pair of profile 1 and collar 3 comes twice and must leave one row; profile 2 on the same
    // collar later adds a second, so assigning does not clear the collar's other profiles.
    EXPECT_TRUE(model.fnAsignadoPerfilTab(1, 3, 42));  // replaces the same assignment
    const Rows rows = model.fnPerfilTabAsignado(3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("profileId").toLongLong(), 1);
    EXPECT_EQ(rows[0].value("userId").toLongLong(), 42);
    EXPECT_EQ(rows[0].value("status").toLongLong(), 1);
    EXPECT_EQ(rows[0].value("created_at"), "");
    EXPECT_TRUE(model.fnAsignadoPerfilTab(2, 3, 42));
    EXPECT_EQ(model.fnPerfilTabAsignado(3).size(), 2u);
    EXPECT_TRUE(model.fnPerfilTabAsignado(7).empty());
}

TEST_F(CollarModelTest, AMissingAssignmentTableAnswersNothing) {
    // Names the two error messages before the calls below cause them. Unlike the list and the
    // insert, these methods report the database failure and return, so callers must look at the
    // result.
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("fnAsignadoPerfilTab[error]"), QStringLiteral("fnPerfilTabAsignado[error]")});
    StandInSchema::drop("tb_rel_profile_collars");
    EXPECT_TRUE(CollarModel().fnPerfilTabAsignado(3).empty());
    EXPECT_FALSE(CollarModel().fnAsignadoPerfilTab(1, 3, 42));
}

}  // namespace
}  // namespace kelmaro
