/*
 * Fills small local tables with hand-picked rows and checks the pick lists and row sets that
 * DBKelmaro reads from them: order, labels, icons, and what comes back when a table, column or
 * linked row is missing. One fixture holds a single catalog, the other a chain from collar to
 * project to company to geologists and standards. Some tests drop a table between two calls and
 * rely on the second call seeing the change.
 */
#include "controllers/DBKelmaro.h"
#include "support/QtPrinters.h"
#include "support/StandInSchema.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace kelmaro {
namespace CatalogPickListsCases {

using test::StandInSchema;

// Reduces a list to its ids, in list order and with repeats kept, so one comparison covers both
// order and duplicates. A value that is not a number becomes 0.
std::vector<qint64> valuesOf(const PickList& items) {
    std::vector<qint64> out;
    for (const PickListItem& item : items) out.push_back(item.value.toLongLong());
    return out;
}

class CatalogPickListsTest : public test::TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        StandInSchema::create({"cat_lithspec"});
        // Inserted out of id order; the favourite is the middle id.
        StandInSchema::insert("cat_lithspec", Row{{"Id", 3}, {"LithSpec", "Granite"}, {"repetitions", 0}});
        StandInSchema::insert("cat_lithspec", Row{{"Id", 1}, {"LithSpec", "Andesite"}, {"repetitions", 0}});
        StandInSchema::insert("cat_lithspec", Row{{"Id", 2}, {"LithSpec", "Basalt"}, {"repetitions", 999}});
    }
};

// Granite and Andesite tie on 0 repetitions, so the test fixes just the first place of that list.
// Without an order column the ids come as 1, 2, 3 although they were inserted as 3, 1, 2.
TEST_F(CatalogPickListsTest, FavouritesComeFirstOnlyWithAnOrderColumn) {
    const DBKelmaro db;
    const PickList favouritesFirst = db.fnRegistrosValueLabelIcon("cat_lithspec", "repetitions");
    ASSERT_EQ(favouritesFirst.size(), 3u);
    EXPECT_EQ(favouritesFirst[0], (PickListItem{2, "Basalt"}));
    EXPECT_EQ(valuesOf(db.fnRegistrosValueLabelIcon("cat_lithspec")), (std::vector<qint64>{1, 2, 3}));
    for (const PickListItem& item : favouritesFirst) EXPECT_EQ(item.icon, PickListItem::listIcon());
}

TEST_F(CatalogPickListsTest, TheRowsKeepTheCatalogsColumnOrder) {
    const Rows rows = DBKelmaro().fnObtenerTodosLosRegistros("cat_lithspec", "repetitions");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].keys(), (QStringList{"Id", "LithSpec", "repetitions"}));
    EXPECT_EQ(rows[0].valueAt(2).toLongLong(), 999);
}

// A table that does not exist gives an empty list, even with an order column named, so a caller
// can't tell it from a catalog without rows. A bad column on an existing table throws instead.
TEST_F(CatalogPickListsTest, AMissingCatalogIsEmptyAndAMissingOrderColumnFails) {
    const DBKelmaro db;
    EXPECT_TRUE(db.fnRegistrosValueLabelIcon("cat_nosuch", "repetitions").empty());
    EXPECT_TRUE(db.fnObtenerDatosCatalogo("cat_nosuch").empty());
    EXPECT_THROW(db.fnRegistrosValueLabelIcon("cat_lithspec", "popularity"), DatabaseError);
}

// The keys are fixed names and not the catalog's own: Id comes back as id and LithSpec as valor.
// The favourite leads here although no order column is passed.
TEST_F(CatalogPickListsTest, TheFavouritesDialogGetsEveryCounter) {
    const Rows entries = DBKelmaro().fnObtenerDatosCatalogo("cat_lithspec");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (Row{{"id", 2}, {"valor", "Basalt"}, {"repetitions", 999}}));
    for (const Row& entry : entries) EXPECT_EQ(entry.keys(), (QStringList{"id", "valor", "repetitions"}));
}

// Ids 1, 1, 2 give the items 1, 2. Which of the two labels of id 1 is kept is left open.
TEST_F(CatalogPickListsTest, RowsSharingAnIdGiveOneItem) {
    // A catalog as a server could define it, without a key on its id.
    DBKelmaro().database()->exec("CREATE TABLE cat_loose (id INTEGER, label TEXT, repetitions INTEGER)");
    for (const auto& [id, label] : std::vector<std::pair<int, QString>>{{1, "a"}, {1, "a again"}, {2, "b"}}) {
        StandInSchema::insert("cat_loose", Row{{"id", id}, {"label", label}, {"repetitions", 0}});
    }
    EXPECT_EQ(valuesOf(DBKelmaro().fnRegistrosValueLabelIcon("cat_loose")), (std::vector<qint64>{1, 2}));
}

// The possible orders differ: by name 2, 1, 3, by id 1, 2, 3, and by repetitions 3 would lead. The
// result 2, 1, 3 shows that the 999 has no effect here.
TEST_F(CatalogPickListsTest, RockStrengthsComeInTheirNamesOrder) {
    StandInSchema::create({"cat_rock_strength"});
    StandInSchema::insert("cat_rock_strength", Row{{"Id", 1}, {"Rock_Strength", "R2 Weak"}, {"repetitions", 0}});
    StandInSchema::insert("cat_rock_strength",
                          Row{{"Id", 2}, {"Rock_Strength", "R0 Extremely weak"}, {"repetitions", 0}});
    StandInSchema::insert("cat_rock_strength", Row{{"Id", 3}, {"Rock_Strength", "R5 Strong"}, {"repetitions", 999}});
    const PickList items = DBKelmaro().fnRegistrosValueLabelIconRockStrength();
    EXPECT_EQ(valuesOf(items), (std::vector<qint64>{2, 1, 3}));
    EXPECT_EQ(items[0].label, "R0 Extremely weak");
    StandInSchema::drop("cat_rock_strength");
    EXPECT_TRUE(DBKelmaro().fnRegistrosValueLabelIconRockStrength().empty());
}

// Collars: 1 of project 10 (company 3), 2 of project 13 (company 4, no geologist linked), 3 of
// project 99 (no row), 4 of project 16 (no company). Company 3 links geologists 1 and 2, 2 twice.
class CompanyListsTest : public test::TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        StandInSchema::create({"tb_collar", "tb_projects", "tb_company_geologist", "cat_geologist", "cat_standarid"});
        for (const auto& [collar, project] : std::vector<std::pair<int, int>>{{1, 10}, {2, 13}, {3, 99}, {4, 16}}) {
            StandInSchema::insert(
                "tb_collar",
                Row{{"id", collar}, {"HoleId", QStringLiteral("DH-%1").arg(collar)}, {"project", project}});
        }
        StandInSchema::insert("tb_projects", Row{{"id", 10}, {"name", "North"}, {"id_company", 3}});
        StandInSchema::insert("tb_projects", Row{{"id", 13}, {"name", "South"}, {"id_company", 4}});
        StandInSchema::insert("tb_projects", Row{{"id", 16}, {"name", "Nowhere"}});
        for (const auto& [id, name] :
             std::vector<std::pair<int, QString>>{{1, "A. Perez"}, {2, "B. Soto"}, {3, "C. Diaz"}}) {
            StandInSchema::insert("cat_geologist", Row{{"Id", id}, {"geologist", name}});
        }
        qint64 link = 1;
        // The counter gives the repeated pair {3, 2} two rows of its own, ids 2 and 3. Company 5
        // belongs to no project here, so geologist 3 must not turn up for a collar.
        for (const auto& [company, geologist] : std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 2}, {5, 3}}) {
            StandInSchema::insert("tb_company_geologist",
                                  Row{{"id", link++}, {"id_company", company}, {"id_geologist", geologist}});
        }
        const std::tuple<int, int, QString> standards[] = {
            {1, 3, "STD-A"}, {2, 3, "STD-A"}, {3, 3, "STD-B"}, {4, 4, "STD-C"}};
        for (const auto& [id, company, name] : standards) {
            StandInSchema::insert("cat_standarid", Row{{"Id", id}, {"id_company", company}, {"StandarId", name}});
        }
    }
};

// Collar 1 leads to project 10, company 3 and its links 1, 2, 2. The test does not fix an order,
// so the ids are sorted before comparing.
TEST_F(CompanyListsTest, GeologistsFollowTheCollarsProject) {
    const DBKelmaro db;
    std::vector<qint64> ids = valuesOf(db.fnRegistrosValueGeolog(1));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<qint64>{1, 2, 2}));  // linked twice, listed twice
    EXPECT_TRUE(db.fnRegistrosValueGeolog(2).empty());
    const PickList one = db.fnRegistrosValueGeolog(1);
    EXPECT_EQ(one[0].label, one[0].value == 1 ? "A. Perez" : "B. Soto");
}

TEST_F(CompanyListsTest, GeologistsOfACollarWithoutACompanyFail) {
    const DBKelmaro db;
    EXPECT_THROW(db.fnRegistrosValueGeolog(3), DatabaseError);    // no project row
    EXPECT_THROW(db.fnRegistrosValueGeolog(4), DatabaseError);    // no company
    EXPECT_THROW(db.fnRegistrosValueGeolog(404), DatabaseError);  // no collar
    // The order of the drops matters: with cat_geologist present a missing link table throws, and
    // once cat_geologist is gone too the same call gives an empty list.
    StandInSchema::drop("tb_company_geologist");
    EXPECT_THROW(db.fnRegistrosValueGeolog(1), DatabaseError);
    StandInSchema::drop("cat_geologist");
    EXPECT_TRUE(db.fnRegistrosValueGeolog(1).empty());
}

// Ids 1, 2 and 3 belong to company 3, but two share a name, so two items are left. Labels are
// compared instead of ids because the id kept for STD-A is left open.
TEST_F(CompanyListsTest, StandardsFollowTheCollarsCompanyOncePerName) {
    const DBKelmaro db;
    const PickList items = db.fnRegistrosValueLabelIcon3(1);
    QStringList labels;
    for (const PickListItem& item : items) labels << item.label;
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"STD-A", "STD-B"}));
    EXPECT_EQ(valuesOf(db.fnRegistrosValueLabelIcon3(2)), std::vector<qint64>{4});
    EXPECT_TRUE(db.fnRegistrosValueLabelIcon3(3).empty());  // no project row: nothing joins
    StandInSchema::drop("cat_standarid");
    EXPECT_TRUE(db.fnRegistrosValueLabelIcon3(1).empty());
}

}  // namespace
}  // namespace kelmaro
