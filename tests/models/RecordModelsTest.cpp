/*
 * Runs the same tests over fourteen models of the logging tables, each described by a ModelCase
 * that says which columns, catalog joins, order and kind of delete to expect. withModel adds the
 * calls to the model, so the test bodies need not know its type. The fixture builds the table and
 * its catalogs from the description and fills them with rows that should be listed, filtered out
 * or dropped by an inner join. Tests of single models follow, on conversions, refused values,
 * defaults and deletes, and at the end those on whether a sample or check id is taken.
 */
#include "models/AlterationMinsModel.h"
#include "models/AlterationTypeModel.h"
#include "models/DiameterModel.h"
#include "models/DownholeSurveyModel.h"
#include "models/Geotech1CoreRunsModel.h"
#include "models/GeotechCoreLogModel.h"
#include "models/GeotechLostCoreModel.h"
#include "models/LithologyModel.h"
#include "models/LoggedByModel.h"
#include "models/MineralisationModel.h"
#include "models/SamplesModel.h"
#include "models/SamplesQCModel.h"
#include "models/SpecificGravityModel.h"
#include "models/StructureModel.h"
#include "support/ExpectedErrors.h"
#include "support/QtPrinters.h"
#include "support/StandInSchema.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace kelmaro {
namespace RecordModelsCases {

using test::StandInSchema;

// Held as qint64, since sameStored compares the types too and a plain QVariant(0) would hold an
// int.
const QVariant kZero = QVariant::fromValue<qint64>(0);
const QVariant kZeroDecimal = QVariant(0.0);
// An empty text, which is not the same as the null variant QVariant().
const QVariant kEmpty = QVariant(QStringLiteral(""));

// A listed item, seen through its id and its fields by result key.
struct Listed {
    // Needed apart from the fields, because the tests pick out single rows by their id.
    qint64 id;
    std::function<QVariant(const QString&)> field;
};

// What the logging tables' layouts say of each model, written out independently of the models.
struct Join {
    QString column;
    QString catalog;
    QString nameColumn;
    QString key;
    // An inner join drops a row whose id the catalog lacks; a left join keeps it and its name
    // reads as nullName.
    bool inner = false;
    QVariant nullName = kEmpty;  // what a name reads as when the catalog lacks the id
};

// The members up to nullFields are written out by hand in modelCases; those after it are filled in
// by withModel. Keep the order of the members, as the cases are initialised by position.
struct ModelCase {
    std::string name;
    QString table;
    QString collarColumn;
    QString orderColumn;  // empty: no order
    // True where a delete removes the row itself, instead of setting its status to 0 and giving it
    // a delete code.
    bool hardDelete = false;
    std::vector<Join> joins;
    // The kept columns (not names) and what each reads as when NULL.
    std::vector<std::pair<QString, QVariant>> nullFields;
    // Holding the calls as std::function hides the model's type, which lets one test body serve
    // all the models.
    std::function<std::vector<Listed>(qint64)> list = {};
    std::function<int(qint64)> remove = {};
    std::function<Rows(qint64)> listFields = {};  // fnListarCampos
    QStringList keys = {};                        // the model's fields, in order
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it, a failure would
// show the bytes of the struct.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.name;
}

// Binds a description to model M. The case is taken by value and returned, so the literals in
// modelCases can be passed in directly.
template <class M>
ModelCase withModel(ModelCase c) {
    c.list = [](qint64 collarId) {
        std::vector<Listed> out;
        for (const M& m : M().fnObtenerRegistrosPorCollarId(collarId)) {
            // The model is captured by copy: the list it stands in is gone when the lambda
            // returns, while the field reader is used later by the tests.
            out.push_back({m.Id, [m](const QString& key) { return m.fieldValue(key); }});
        }
        return out;
    };
    c.remove = [](qint64 id) { return M().fnEliminarRegistro(id); };
    c.listFields = [](qint64 collarId) { return M().fnListarCampos(collarId); };
    // Taken from the model's own layout, as the order of the fields is compared with what
    // fnListarCampos gives, not with the hand-written description.
    for (const auto& field : M::layout().reader().fields()) c.keys << field.key;
    return c;
}

// The usual join: the row stays when the catalog lacks its id, and the name then reads as empty
// text. Joins that are inner, or read as something else, are written out in full.
Join left(const QString& column, const QString& catalog, const QString& nameColumn, const QString& key) {
    return {column, catalog, nameColumn, key, false, kEmpty};
}

// Puts the two depth columns that most tables share before the given ones:
// interval({{"DateLogged", kEmpty}}) gives GeolFrom, GeolTo and DateLogged.
std::vector<std::pair<QString, QVariant>> interval(std::vector<std::pair<QString, QVariant>> more = {}) {
    std::vector<std::pair<QString, QVariant>> fields{{"GeolFrom", kZeroDecimal}, {"GeolTo", kZeroDecimal}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

std::vector<ModelCase> modelCases() {
    std::vector<ModelCase> cases;
    // Both joins are inner, so the fixture adds two rows that must not be listed: 10 without a
    // known survey type and 11 without a known azimuth type.
    cases.push_back(
        withModel<DownholeSurveyModel>({"DownholeSurvey",
                                        "tb_downholesurveys",
                                        "IdCollar",
                                        "Depth",
                                        false,
                                        {{"Survtype", "cat_surveytype", "SurveyType", "SurvTypeName", true},
                                         {"Azimuthtype", "cat_azimuthtype", "AzimuthType", "AzimuthTypeName", true}},
                                        {{"Depth", kZeroDecimal},
                                         {"Dip", kZeroDecimal},
                                         {"Azimuth", kZeroDecimal},
                                         {"Surv_Date", kEmpty},
                                         {"Survey_Comment", kEmpty}}}));
    cases.push_back(withModel<DiameterModel>(
        {"Diameter",
         "tb_diameter",
         "IdCollar",
         "Startdepth",
         false,
         {left("DiameterType", "cat_diametertype", "diameterType", "diameterTypeName"),
          left("DrillType", "cat_drilltype", "drilltype", "drillTypeName"),
          left("CaseType", "cat_casetype", "Case_Type", "caseTypeName"),
          left("CaseDiameter", "cat_casediameter", "CaseDiameter", "caseDiameterName")},
         {{"Startdepth", kZeroDecimal}, {"Enddepth", kZeroDecimal}, {"DIameterComment", kEmpty}}}));
    cases.push_back(withModel<LoggedByModel>({"LoggedBy",
                                              "tb_loggedby",
                                              "IdCollar",
                                              "GeolFrom",
                                              false,
                                              {left("Geologist", "cat_geologist", "geologist", "geologistName")},
                                              interval({{"DateLogged", kEmpty}})}));
    // The one case with both an inner join and a hard delete.
    cases.push_back(
        withModel<StructureModel>({"Structure",
                                   "tb_structure",
                                   "IdCollar",
                                   "GeolFrom",
                                   true,
                                   {{"Structure_Type1", "cat_structype", "StrucType", "StructureType", true}},
                                   interval({{"Struc_Angle", kZeroDecimal}, {"Structure_Comment", kEmpty}})}));

    std::vector<Join> lithology{
        left("Lithology_Local", "cat_lithlocal", "LithLocal", "lithLocalName"),
        left("LithContact", "cat_lithcontact", "LithContact", "lithContactName"),
        left("Lithology_Category", "cat_lithology_category", "Lithology_Category", "lithologyCategoryName")};
    // Five joins for each of five positions, 28 with the three above. For n = 1, Lith1Abund is
    // read as lithAbund1Name. The catalog is cat_lith1abund for every position: its 1 belongs to
    // the name and does not follow n.
    for (int n = 1; n <= 5; ++n) {
        const QString s = QString::number(n);
        lithology.push_back(left("Lith" + s + "Abund", "cat_lith1abund", "LithAbund", "lithAbund" + s + "Name"));
        lithology.push_back(left("Lith" + s + "Spec", "cat_lithspec", "LithSpec", "lithSpec" + s + "Name"));
        lithology.push_back(left("Lith" + s + "Mod", "cat_lithmod", "LithMod", "lithMod" + s + "Name"));
        lithology.push_back(
            left("Lith" + s + "ColorMod", "cat_lithcolormod", "LithColorMod", "lithColorMod" + s + "Name"));
        lithology.push_back(left("Lith" + s + "Color", "cat_lithcolor", "LithColor", "lithColor" + s + "Name"));
    }
    cases.push_back(withModel<LithologyModel>({"Lithology", "tb_lithology", "IdCollar", "GeolFrom", false, lithology,
                                               interval({{"Geology_Comment", kEmpty}})}));

    std::vector<Join> alteration{
        left("Metallurgical_Type", "cat_metallurgial_type", "Metallurgical_Type", "metallurgicalTypeName")};
    // Type, intensity and style for five positions, 16 joins with the metallurgical type. The
    // place of the number differs: Alteration_Type1 is read as alteration_Type1Name, but
    // AltType1_Intensity as altType1_IntensityName.
    for (int n = 1; n <= 5; ++n) {
        const QString s = QString::number(n);
        alteration.push_back(
            left("Alteration_Type" + s, "cat_alteration_type", "Alteration_Type", "alteration_Type" + s + "Name"));
        alteration.push_back(left("AltType" + s + "_Intensity", "cat_alttype_intensity", "AltType_Intensity",
                                  "altType" + s + "_IntensityName"));
        alteration.push_back(
            left("AltType" + s + "_Style", "cat_alttype_style", "AltType_Style", "altType" + s + "_StyleName"));
    }
    cases.push_back(withModel<AlterationTypeModel>({"AlterationType", "tb_alterationtype", "IdCollar", "GeolFrom",
                                                    false, alteration, interval({{"Alteration_Comment", kEmpty}})}));

    std::vector<Join> altMins;
    // The letter case of the keys differs within one position: altMineral1Name begins with a small
    // letter and AltMin1IntensityName with a capital. Keys are matched with case, so neither may
    // be evened out.
    for (int n = 1; n <= 3; ++n) {
        const QString s = QString::number(n);
        altMins.push_back(left("AltMineral" + s, "cat_altmineral", "AltMineral", "altMineral" + s + "Name"));
        altMins.push_back(left("AltMin" + s + "_Intensity", "cat_altmin_intensity", "AltMin_Intensity",
                               "AltMin" + s + "IntensityName"));
    }
    cases.push_back(withModel<AlterationMinsModel>(
        {"AlterationMins", "tb_alterationmins", "IdCollar", "GeolFrom", false, altMins, interval()}));

    std::vector<Join> minerals;
    auto mineralFields = interval({{"Mineral_Comment", kEmpty}, {"No_Qtz_Veins", kEmpty}});
    // Adds 24 joins to two catalogs and twelve percentages. The percentages read as empty text
    // when NULL, not as 0.0 like the depths.
    for (int n = 1; n <= 12; ++n) {
        const QString s = QString::number(n);
        minerals.push_back(left("Mineral" + s, "cat_mineral", "Mineral", "Mineral" + s + "Name"));
        minerals.push_back(left("MineralStyle" + s, "cat_mineralstyle", "MineralStyle", "Mineral" + s + "StyleName"));
        mineralFields.emplace_back("Mineral" + s + "_Percent", kEmpty);
    }
    cases.push_back(withModel<MineralisationModel>(
        {"Mineralisation", "tb_mineralisation", "IdCollar", "GeolFrom", false, minerals, mineralFields}));

    // Lab differs from its neighbours in two ways: its name is kept under the column's own key,
    // and it reads as the integer 0 when the catalog lacks the id.
    std::vector<Join> sample{left("Aquifer", "cat_aquifer", "Aquifer", "AquiferName"),
                             {"Lab", "cat_lab", "Lab", "Lab", false, kZero},
                             left("Drill_SampleType", "cat_drillsamptype", "DrillSampType", "DrillSampTypeName"),
                             left("Sampler", "cat_geologist", "geologist", "SamplerName")};
    // Here catalog and key follow from the column: WaterSampType gives cat_watersamptype and
    // WaterSampTypeName.
    for (const char* water : {"WaterSampType", "WaterContainer", "WaterWellType", "WaterSampEquip", "WaterVolume",
                              "WaterColor", "WaterSmell"}) {
        const QString w = QString::fromLatin1(water);
        sample.push_back(left(w, "cat_" + w.toLower(), w, w + "Name"));
    }
    auto sampleFields = interval({{"idSample", kEmpty},
                                  {"Samp_Comments", kEmpty},
                                  {"DisparchID", kEmpty},
                                  {"DispatchDate", kEmpty},
                                  {"Samp_Date", kEmpty},
                                  {"Sample_Mass", kZeroDecimal}});
    for (const char* measure :
         {"Conductivity_Field", "TDS_Field", "Temp_Field", "pH_Field", "Eh_Field", "Density_Field", "NaCl_Field"}) {
        sampleFields.emplace_back(QString::fromLatin1(measure), kZeroDecimal);
    }
    cases.push_back(
        withModel<SamplesModel>({"Samples", "tb_sample", "IdCollar", "GeolFrom", false, sample, sampleFields}));

    // The order column is empty, so the fixture stores no depth and the tests sort the ids before
    // comparing them.
    cases.push_back(
        withModel<SamplesQCModel>({"SamplesQC",
                                   "tb_sampqc",
                                   "IdCollar",
                                   "",
                                   false,
                                   {{"QCType", "cat_qctype", "QCType", "QCType", false, kEmpty},
                                    {"StandardId", "cat_standarid", "StandarId", "StandardName", false, kEmpty},
                                    {"Lab", "cat_lab", "Lab", "Lab", false, kZero}},
                                   {{"CheckId", kEmpty}, {"SampleID", kEmpty}, {"QCComment", kEmpty}}}));

    std::vector<std::pair<QString, QVariant>> gravity{
        {"Depth", kZeroDecimal}, {"Length", kZeroDecimal}, {"WeightDryAir", kEmpty}};
    // These read as 0.0 when NULL, while WeightDryAir above reads as empty text although it is a
    // weight too.
    for (const char* measure : {"WeightWater", "WeigthWaterSealed", "FinalWeightNoSealed", "Chk1", "SpecificGravity_1",
                                "Vol_1", "Vol_2", "DifVol", "SpecificGravity_2"}) {
        gravity.emplace_back(QString::fromLatin1(measure), kZeroDecimal);
    }
    gravity.emplace_back("SpecificGravityComment", kEmpty);
    // Has no joins, so this case takes no part in the tests with a missing catalog.
    cases.push_back(withModel<SpecificGravityModel>(
        {"SpecificGravity", "tb_specificgravity", "IdCollar", "Depth", false, {}, gravity}));

    // Deleted outright, like Structure. RQD reads as the integer 0 when NULL, but RQDraw as the
    // decimal 0.0.
    cases.push_back(withModel<Geotech1CoreRunsModel>(
        {"Geotech1CoreRuns",
         "tb_geotechcorerun",
         "IdCollar",
         "GeolFrom",
         true,
         {left("Lith1Spec", "cat_lithspec", "LithSpec", "LithSpecName"),
          left("Rock_Strength", "cat_rock_strength", "Rock_Strength", "RockStrengthName"),
          left("Hardness", "cat_hardness", "Hardness", "HardnessName"),
          left("AlterationGrade", "cat_alterationgrade", "AlterationGrade", "AlterationGradeName"),
          left("Weathering", "cat_weathering", "Weathering", "WeatheringName")},
         interval({{"RQDraw", kZeroDecimal},
                   {"Recoveryraw", kZeroDecimal},
                   {"RECOVERY", kZeroDecimal},
                   {"RQD", kZero},
                   {"Longest_Piece", kZeroDecimal},
                   {"Comment", kEmpty}})}));
    // The collar column is spelt Id_Collar here and IdCollar in the other cases, which is why the
    // description carries it. Two catalogs keep their text in a column called name.
    cases.push_back(withModel<GeotechCoreLogModel>(
        {"GeotechCoreLog",
         "tb_geotechcorelog",
         "Id_Collar",
         "GeolFrom",
         false,
         {left("Roughness", "cat_roughness", "name", "RoughnessName"),
          left("CementType", "cat_cementtype", "name", "CementTypeName"),
          left("Alteration_Grade", "cat_alterationgrade", "AlterationGrade", "AlterationGradeName"),
          left("Weathering", "cat_weathering", "Weathering", "WeatheringName"),
          left("Rock_Strength", "cat_rock_strength", "Rock_Strength", "RockStrengthName"),
          left("Hardness", "cat_hardness", "Hardness", "HardnessName")},
         interval({{"JoinSets", kZero},
                   {"Type", kZero},
                   {"Opening", kZeroDecimal},
                   {"Location", kZeroDecimal},
                   {"Number_Structures", kZero},
                   {"Alpha", kEmpty},
                   {"Beta", kEmpty},
                   {"JCS", kZero},
                   {"Comments", kEmpty}})}));
    cases.push_back(withModel<GeotechLostCoreModel>(
        {"GeotechLostCore",
         "tb_lostcore",
         "IdCollar",
         "GeolFrom",
         false,
         {},
         interval({{"LostFrom", kZeroDecimal}, {"LostTo", kZeroDecimal}, {"LostCoreComments", kEmpty}})}));
    return cases;
}

// Same value and same kind (an integer 0 is not the decimal 0.0, nor the text "").
::testing::AssertionResult sameStored(const QVariant& actual, const QVariant& expected) {
    // The types are compared as well because QVariant's == promotes numbers: the integer 0 and the
    // decimal 0.0 would count as equal.
    if (actual.typeId() == expected.typeId() && actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.typeName() << " " << actual.toString().toStdString()
                                         << " instead of " << expected.typeName() << " "
                                         << expected.toString().toStdString();
}

// The text of a catalog's single row, such as "cat_lab one". It names the catalog, so a name read
// through the wrong join is noticed.
QString labelOf(const QString& catalog) {
    return catalog + QStringLiteral(" one");
}

constexpr qint64 kCollar = 7;
constexpr qint64 kKnown = 1;
// An id that no catalog holds, as each gets a single row with id 1.
constexpr qint64 kUnknown = 99;

class RecordModelsTest : public test::TempHome, public ::testing::WithParamInterface<ModelCase> {
protected:
    void SetUp() override {
        TempHome::SetUp();
        const ModelCase& c = GetParam();
        QStringList tables{c.table};
        for (const Join& join : c.joins) {
            // Several joins can share a catalog, cat_lithspec for instance serves five lithology
            // columns, but the table is created and filled once.
            if (!tables.contains(join.catalog)) tables << join.catalog;
        }
        StandInSchema::create(tables);
        // Starts at 1 to pass over the logging table at index 0. The other names came from the
        // joins, so the search finds one for each. Where joins share a catalog the first supplies
        // the name column, which means they must agree on it.
        for (int i = 1; i < tables.size(); ++i) {
            const auto join =
                std::find_if(c.joins.begin(), c.joins.end(), [&](const Join& j) { return j.catalog == tables[i]; });
            StandInSchema::insert(join->catalog, Row{{"Id", kKnown}, {join->nameColumn, labelOf(join->catalog)}});
        }
        // Inserted out of list order: ids 1, 2, 5 of the collar are live; 3 is deleted, 4 is of
        // another collar. Row 2 has ids its left-joined catalogs lack; each row from 10 up has one
        // id an inner-joined catalog lacks. Every kept column but the order column is left NULL.
        addRow(1, kCollar, 5.0, 1, 1, [](const Join&) { return kKnown; });
        // Its order value is NULL, which SQLite sorts before any number. The ids of inner joins
        // stay known, since an unknown one would drop the row from the list. Code 4 is needed
        // later, where the delete turns it into 6.
        addRow(2, kCollar, QVariant(), 1, 4, [](const Join& j) { return j.inner ? kKnown : kUnknown; });
        addRow(3, kCollar, 3.0, 0, 6, [](const Join&) { return kKnown; });
        addRow(4, kCollar + 1, 4.0, 1, 1, [](const Join&) { return kKnown; });
        addRow(5, kCollar, 2.0, 1, 1, [](const Join&) { return kKnown; });
        qint64 id = 10;
        for (const Join& inner : c.joins) {
            if (!inner.inner) continue;
            // Compares addresses, so exactly one join gets the unknown id. This works because
            // addRow goes through the same vector of the parameter; over a copy no address would
            // match and the row would be listed.
            addRow(id++, kCollar, 1.5, 1, 1, [&](const Join& j) { return &j == &inner ? kUnknown : kKnown; });
        }
    }

    // catalogId is asked once per join for the id to store, so a row can be given known and
    // unknown ids as its test needs. Columns not set here stay NULL.
    void addRow(qint64 id, qint64 collar, const QVariant& order, int status, int code,
                const std::function<qint64(const Join&)>& catalogId) {
        const ModelCase& c = GetParam();
        Row row{{"Id", id}, {c.collarColumn, collar}, {"status", status}, {"status_sync", code}};
        if (!c.orderColumn.isEmpty()) row.set(c.orderColumn, order);
        for (const Join& join : c.joins) row.set(join.column, catalogId(join));
        StandInSchema::insert(c.table, row);
    }

    // Gives the two columns a soft delete changes, or an empty Row when the id is gone, which is
    // how the tests recognise a hard delete.
    Row stored(qint64 id) const {
        const Rows rows = DBKelmaro().database()->query(
            QStringLiteral("SELECT status, status_sync FROM %1 WHERE Id = ?").arg(GetParam().table), {id});
        return rows.empty() ? Row{} : rows.front();
    }
};

TEST_P(RecordModelsTest, ListsTheCollarsLiveRowsInOrderWithTheirNames) {
    const ModelCase& c = GetParam();
    const std::vector<Listed> items = c.list(kCollar);

    std::vector<qint64> ids;
    for (const Listed& item : items) ids.push_back(item.id);
    // By order value: row 2 has NULL, row 5 has 2.0 and row 1 has 5.0. Row 3 has status 0, row 4
    // belongs to collar 8, and those from 10 up lack an inner-joined id.
    std::vector<qint64> expected{2, 5, 1};  // NULL sorts first
    if (c.orderColumn.isEmpty()) {
        std::sort(ids.begin(), ids.end());  // no order is promised
        std::sort(expected.begin(), expected.end());
    }
    ASSERT_EQ(ids, expected);

    for (const Listed& item : items) {
        SCOPED_TRACE("row " + std::to_string(item.id));
        for (const Join& join : c.joins) {
            // Only row 2 has unknown ids, and only in its left joins.
            const bool known = item.id != 2 || join.inner;
            EXPECT_TRUE(sameStored(item.field(join.key), known ? QVariant(labelOf(join.catalog)) : join.nullName))
                << join.key.toStdString();
        }
        for (const auto& [key, nullValue] : c.nullFields) {
            // The order column is NULL in row 2 alone; the other rows hold a depth there.
            if (key == c.orderColumn && item.id != 2) continue;
            EXPECT_TRUE(sameStored(item.field(key), nullValue)) << key.toStdString();
        }
        if (!c.orderColumn.isEmpty() && item.id == 1) {
            // Shows that the depth itself is read, since the loop above compares only what NULL
            // becomes.
            EXPECT_EQ(item.field(c.orderColumn).toDouble(), 5.0);
        }
    }
}

// A catalog that is not here yet (its first download has not run) leaves only the names it
// decodes empty: every row is listed, an inner join on it drops none, the other names read as
// ever, and the fields a tab lists come the same way.
class CatalogJoinsTest : public RecordModelsTest {};

TEST_P(CatalogJoinsTest, AMissingCatalogLeavesOnlyItsNamesEmpty) {
    const ModelCase& c = GetParam();
    // The first join of the case decides. Other joins to the same catalog lose their names with
    // it, while other catalogs stay in place.
    const QString missing = c.joins.front().catalog;
    StandInSchema::drop(missing);

    // The rows from 10 up each lack an id of one inner-joined catalog: listed when it is the one
    // missing. They stand at 1.5, between rows 2 (NULL) and 5.
    std::vector<qint64> expected{2};
    // Repeats the numbering of the fixture, so id moves on even when the row is not expected. For
    // DownholeSurvey without cat_surveytype, row 10 is now listed and row 11 is still dropped by
    // the azimuth join: 2, 10, 5, 1.
    qint64 id = 10;
    for (const Join& inner : c.joins) {
        if (!inner.inner) continue;
        if (inner.catalog == missing) expected.push_back(id);
        ++id;
    }
    expected.insert(expected.end(), {5, 1});
    const std::vector<Listed> items = c.list(kCollar);
    std::vector<qint64> ids;
    for (const Listed& item : items) ids.push_back(item.id);
    if (c.orderColumn.isEmpty()) {
        std::sort(ids.begin(), ids.end());
        std::sort(expected.begin(), expected.end());
    }
    ASSERT_EQ(ids, expected);
    // The field list has to keep the same rows as the models when the catalog is missing.
    EXPECT_EQ(c.listFields(kCollar).size(), expected.size());
    for (const Listed& item : items) {
        SCOPED_TRACE("row " + std::to_string(item.id));
        for (const Join& join : c.joins) {
            // A name is there if its catalog is and the row has a known id in it. Rows from 10 up
            // pass as known, because the one id they lack is in the missing catalog.
            const bool known = join.catalog != missing && (item.id != 2 || join.inner);
            EXPECT_TRUE(sameStored(item.field(join.key), known ? QVariant(labelOf(join.catalog)) : join.nullName))
                << join.key.toStdString();
        }
    }
}

// A tab lists the fields without an instance per row: the same rows, each field holding what
// the model's field holds, of the same type.
TEST_P(RecordModelsTest, ListsTheFieldsAsTheModelsHoldThem) {
    const ModelCase& c = GetParam();
    const std::vector<Listed> items = c.list(kCollar);
    const Rows fields = c.listFields(kCollar);
    ASSERT_EQ(fields.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(items[i].id));
        // Compares the order of the keys as well as their names.
        EXPECT_EQ(fields[i].keys(), c.keys);
        for (const QString& key : c.keys) {
            const QVariant held = items[i].field(key);
            const QVariant listed = fields[i].value(key);
            // Checked apart from the value, so that a failure says at once whether the type is
            // what differs.
            EXPECT_EQ(listed.typeId(), held.typeId()) << key.toStdString();
            EXPECT_TRUE(sameStored(listed, held)) << key.toStdString();
        }
    }
}

TEST_P(RecordModelsTest, DeletesSoftlyWithTheDeleteCodeOrOutright) {
    const ModelCase& c = GetParam();
    // The answer is the number of rows affected: 1 for an existing id and 0 for the unknown 404,
    // whichever kind of delete the table has.
    EXPECT_EQ(c.remove(1), 1);  // came from the server (code 1)
    EXPECT_EQ(c.remove(2), 1);  // created here (code 4)
    EXPECT_EQ(c.remove(404), 0);
    if (c.hardDelete) {
        EXPECT_TRUE(stored(1).isEmpty());
        EXPECT_TRUE(stored(2).isEmpty());
    } else {
        // The delete code depends on the code before it: 1 becomes 3 and 4 becomes 6. Each Row
        // holds just the two columns stored() selects, so the comparison is exact.
        EXPECT_EQ(stored(1), (Row{{"status", 0}, {"status_sync", 3}}));
        EXPECT_EQ(stored(2), (Row{{"status", 0}, {"status_sync", 6}}));
    }
    // The row that was not deleted keeps its status and its code.
    EXPECT_EQ(stored(5), (Row{{"status", 1}, {"status_sync", 1}}));
    std::vector<qint64> ids;
    for (const Listed& item : c.list(kCollar)) ids.push_back(item.id);
    // Either kind of delete takes a row off the list, so of 2, 5 and 1 only 5 remains.
    EXPECT_EQ(ids, std::vector<qint64>{5});
}

// The kept columns of the layouts above are the stand-in's own column names, letter case included
// (row maps match keys with case), so a model reading a misspelt key cannot go unnoticed.
TEST_P(RecordModelsTest, ReadsColumnsTheTableHas) {
    const ModelCase& c = GetParam();
    QStringList columns;
    for (const Row& row :
         DBKelmaro().database()->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {c.table})) {
        columns << row.valueAt(0).toString();
    }
    for (const auto& [key, nullValue] : c.nullFields) EXPECT_TRUE(columns.contains(key)) << key.toStdString();
    EXPECT_TRUE(columns.contains(c.collarColumn));
}

TEST_P(RecordModelsTest, ListsNothingForAnotherCollarOrAMissingTable) {
    const ModelCase& c = GetParam();
    EXPECT_TRUE(c.list(404).empty());
    StandInSchema::drop(c.table);
    // A logging table that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(c.list(kCollar).empty());
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. A new model is covered by all the tests of this suite once it has an
// entry in modelCases.
INSTANTIATE_TEST_SUITE_P(AllLoggingTables, RecordModelsTest, ::testing::ValuesIn(modelCases()),
                         [](const auto& info) { return info.param.name; });

// The missing-catalog test takes joins.front(), which is undefined on an empty vector.
// SpecificGravity and GeotechLostCore have no joins and are left out, which leaves twelve cases.
std::vector<ModelCase> casesWithJoins() {
    std::vector<ModelCase> cases = modelCases();
    cases.erase(std::remove_if(cases.begin(), cases.end(), [](const ModelCase& c) { return c.joins.empty(); }),
                cases.end());
    return cases;
}

// A separate instantiation is needed although the fixture is derived: the tests declared for
// RecordModelsTest do not run again under this suite.
INSTANTIATE_TEST_SUITE_P(TablesWithCatalogs, CatalogJoinsTest, ::testing::ValuesIn(casesWithJoins()),
                         [](const auto& info) { return info.param.name; });

class RecordModelTest : public test::TempHome {};

TEST_F(RecordModelTest, WithNoCatalogAtAllTheRowsAreStillListed) {
    StandInSchema::create({"tb_lithology"});
    StandInSchema::insert("tb_lithology",
                          Row{{"Id", 1}, {"IdCollar", kCollar}, {"GeolFrom", 2.5}, {"Lith1Spec", 44}, {"status", 1}});
    const std::vector<LithologyModel> listed = LithologyModel().fnObtenerRegistrosPorCollarId(kCollar);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().GeolFrom, 2.5);
    // None of the catalogs exist, so id 44 has no name. QString compares null and empty as equal,
    // so this holds for either.
    EXPECT_EQ(listed.front().lithSpec1Name, QString());
}

TEST_F(RecordModelTest, ReadsEveryExactConversionOfAnotherType) {
    LithologyModel m;
    // Text with a number is read into numeric fields, with or without a leading space, and an
    // integer into a decimal field. Numbers become text in text fields, where 150.0 keeps its
    // decimal and does not turn into "150".
    m.fromMap(Row{{"Id", "12"},
                  {"GeolFrom", " 12.5"},
                  {"GeolTo", QVariant::fromValue<qint64>(20)},
                  {"Geology_Comment", 42},
                  {"lithSpec1Name", 1.5},
                  {"lithSpec2Name", 150.0}});
    EXPECT_EQ(m.Id, 12);
    EXPECT_EQ(m.GeolFrom, 12.5);
    EXPECT_EQ(m.GeolTo, 20.0);
    EXPECT_EQ(m.Geology_Comment, "42");
    EXPECT_EQ(m.lithSpec1Name, "1.5");
    EXPECT_EQ(m.lithSpec2Name, "150.0");

    LoggedByModel integral;
    // A decimal is accepted for an integer field when it has no fraction; 2.5 is refused in a test
    // below.
    integral.fromMap(Row{{"Id", 3.0}});
    EXPECT_EQ(integral.Id, 3);
}

// A row whose columns come in another order than the model's fields (and lack some) still
// fills every field from its own column.
TEST_F(RecordModelTest, ReadsColumnsInAnyOrder) {
    LithologyModel m;
    m.fromMap(Row{{"lithSpec2Name", "second"},
                  {"GeolTo", 20.0},
                  {"Id", 7},
                  {"lithSpec1Name", "first"},
                  {"GeolFrom", 12.5}});
    EXPECT_EQ(m.Id, 7);
    EXPECT_EQ(m.GeolFrom, 12.5);
    EXPECT_EQ(m.GeolTo, 20.0);
    EXPECT_EQ(m.lithSpec1Name, "first");
    EXPECT_EQ(m.lithSpec2Name, "second");
    // Columns the row does not have leave their fields at the empty value.
    EXPECT_EQ(m.Geology_Comment, "");
    EXPECT_EQ(m.lithLocalName, "");
}

TEST_F(RecordModelTest, AValueWithNoReadingFailsTheWholeList) {
    // Refused are text that is no number, an empty text for a number (it does not count as 0), ids
    // with a fraction, whether as text or as a decimal, and bytes for a text field.
    for (const Row& row : {Row{{"GeolFrom", "abc"}}, Row{{"GeolTo", ""}}, Row{{"Id", "1.5"}}, Row{{"Id", 2.5}},
                           Row{{"Geology_Comment", QByteArray("\x01", 1)}}}) {
        LithologyModel m;
        EXPECT_THROW(m.fromMap(row), DatabaseError) << row.keyAt(0).toStdString();
    }

    StandInSchema::create({"tb_loggedby", "cat_geologist"});
    StandInSchema::insert("tb_loggedby", Row{{"Id", 1}, {"IdCollar", kCollar}, {"GeolFrom", 1.0}, {"status", 1}});
    // The first row is readable and this one is not. One bad row fails the whole list, so a caller
    // does not get a list that lacks a row without notice.
    StandInSchema::insert("tb_loggedby", Row{{"Id", 2}, {"IdCollar", kCollar}, {"GeolFrom", "two"}, {"status", 1}});
    // The models and the tab's list of their fields fail alike.
    const std::vector<std::function<void()>> lists{[] { LoggedByModel().fnObtenerRegistrosPorCollarId(kCollar); },
                                                   [] { LoggedByModel().fnListarCampos(kCollar); }};
    for (const auto& list : lists) {
        try {
            list();
            // FAIL leaves the test at once, so if the models did not throw, the field list would
            // not be tried.
            FAIL() << "a GeolFrom without a number listed";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::Type);
            // The message names table and column, which is what it takes to find the stored value.
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf("tb_loggedby.GeolFrom"), -1) << e.what();
        }
    }
}

TEST_F(RecordModelTest, StoredValuesListAsStored) {
    StandInSchema::create({"tb_structure", "cat_structype", "tb_lostcore", "tb_geotechcorelog", "cat_roughness",
                           "cat_cementtype", "cat_alterationgrade", "cat_weathering", "cat_rock_strength",
                           "cat_hardness"});
    StandInSchema::insert("cat_structype", Row{{"Id", 1}, {"StrucType", "Fault"}});
    StandInSchema::insert(
        "tb_structure",
        Row{{"Id", 1}, {"IdCollar", kCollar}, {"Structure_Type1", 1}, {"Struc_Angle", "steep"}, {"status", 1}});
    StandInSchema::insert("tb_lostcore",
                          Row{{"Id", 1}, {"IdCollar", kCollar}, {"GeolFrom", "x"}, {"GeolTo", 4}, {"status", 1}});
    StandInSchema::insert("tb_geotechcorelog", Row{{"Id", 1}, {"Id_Collar", kCollar}, {"Type", 3}, {"status", 1}});

    const auto structures = StructureModel().fnObtenerRegistrosPorCollarId(kCollar);
    ASSERT_EQ(structures.size(), 1u);
    // Text in a field that normally holds a number comes through unchanged, because this model
    // keeps the stored value as a variant.
    EXPECT_TRUE(sameStored(structures[0].Struc_Angle, QStringLiteral("steep")));
    EXPECT_EQ(structures[0].StructureType, "Fault");

    const auto lost = GeotechLostCoreModel().fnObtenerRegistrosPorCollarId(kCollar);
    ASSERT_EQ(lost.size(), 1u);
    // The same kind of value that makes LoggedBy throw is listed here. Which of the two happens
    // depends on how the model declares the field, not on the column's name.
    EXPECT_TRUE(sameStored(lost[0].GeolFrom, QStringLiteral("x")));
    EXPECT_TRUE(sameStored(lost[0].GeolTo, 4.0));  // REAL affinity stores the integer as a number

    const auto log = GeotechCoreLogModel().fnObtenerRegistrosPorCollarId(kCollar);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(sameStored(log[0].Type, QVariant::fromValue<qint64>(3)));  // the catalog id, not a name
}

TEST_F(RecordModelTest, ABareInstanceHoldsEmptyValuesAndItsTable) {
    const SpecificGravityModel gravity;
    EXPECT_EQ(gravity.tableName(), "tb_specificgravity");
    EXPECT_EQ(gravity.Id, 0);
    // The defaults of a new instance are the values a NULL column reads as: empty text here, 0.0
    // for the other weight and the integer 0 for Lab.
    EXPECT_TRUE(sameStored(gravity.WeightDryAir, kEmpty));
    EXPECT_TRUE(sameStored(gravity.WeightWater, kZeroDecimal));
    // The member is spelt length, while the key in the layout above is Length.
    EXPECT_TRUE(sameStored(gravity.length, kZeroDecimal));
    const SamplesModel sample;
    EXPECT_TRUE(sameStored(sample.Lab, kZero));
    EXPECT_EQ(GeotechCoreLogModel().tableName(), "tb_geotechcorelog");
}

TEST_F(RecordModelTest, SoftDeleteWithoutADecidedCodeStillHidesTheRow) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnObtenerStatusSincro[error]"));
    StandInSchema::create({"tb_lostcore"});
    StandInSchema::insert("tb_lostcore", Row{{"Id", 1}, {"IdCollar", kCollar}, {"status", 1}, {"status_sync", "odd"}});
    // With "odd" as the stored code no delete code can be chosen. The row still gets status 0 and
    // counts as deleted, and its code is left as it was.
    EXPECT_EQ(GeotechLostCoreModel().fnEliminarRegistro(1), 1);
    const Row stored = DBKelmaro().fnObtenerRegistro("Id", "tb_lostcore", 1);
    EXPECT_EQ(stored.value("status").toLongLong(), 0);
    EXPECT_EQ(stored.value("status_sync").toString(), "odd");
}

// The sample tables: ids of collar 7 are "S-1" (live), "S-2" (deleted) and "" (live); "S-9" is
// of collar 8. The checks "Q-1", "Q-2" and "" mirror them in the quality-control table.
class SampleChecksTest : public test::TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        StandInSchema::create({"tb_sample", "tb_sampqc"});
        // Shared by both tables, whose id columns have different names: idSample for samples and
        // CheckId for the checks.
        const auto add = [](const QString& table, const QString& column, qint64 id, qint64 collar, const QString& value,
                            int status) {
            StandInSchema::insert(table, Row{{"Id", id}, {"IdCollar", collar}, {column, value}, {"status", status}});
        };
        add("tb_sample", "idSample", 1, 7, "S-1", 1);
        add("tb_sample", "idSample", 2, 7, "S-2", 0);
        add("tb_sample", "idSample", 3, 7, "", 1);
        add("tb_sample", "idSample", 4, 8, "S-9", 1);
        add("tb_sampqc", "CheckId", 1, 7, "Q-1", 1);
        add("tb_sampqc", "CheckId", 2, 7, "Q-2", 0);
        add("tb_sampqc", "CheckId", 3, 7, "", 1);
    }
};

TEST_F(SampleChecksTest, AnswersWhetherTheIdIsTaken) {
    struct Case {
        const char* check;
        QString id;
        qint64 collar;
        bool expected;
    };
    const SamplesModel samples;
    const SamplesQCModel checks;
    // The lambdas refer to the two models above, which live until the end of the test. The cases
    // select a check by its name, which then also appears in the failure message.
    const std::map<std::string, std::function<bool(const QString&, qint64)>> run{
        {"SamplesModel::existeSample",
         [&](const QString& id, qint64 collar) { return samples.existeSample(id, collar); }},
        {"SamplesQCModel::existeSample",
         [&](const QString& id, qint64 collar) { return checks.existeSample(id, collar); }},
        {"SamplesQCModel::existeSampleQC",
         [&](const QString& id, qint64 collar) { return checks.existeSampleQC(id, collar); }},
    };
    // S-2 is deleted: SamplesModel still counts it as taken, while SamplesQCModel::existeSample
    // looks at live samples only. existeSampleQC applies the same rule to the checks, so Q-2 is
    // free. An empty id is compared like any other, and an id is taken only within its own collar,
    // as S-9 shows.
    const Case cases[] = {
        {"SamplesModel::existeSample", "S-1", 7, true},     {"SamplesModel::existeSample", "S-2", 7, true},
        {"SamplesModel::existeSample", "", 7, true},        {"SamplesModel::existeSample", "S-9", 7, false},
        {"SamplesModel::existeSample", "S-9", 8, true},     {"SamplesQCModel::existeSample", "S-1", 7, true},
        {"SamplesQCModel::existeSample", "S-2", 7, false},  {"SamplesQCModel::existeSample", "", 7, true},
        {"SamplesQCModel::existeSampleQC", "Q-1", 7, true}, {"SamplesQCModel::existeSampleQC", "Q-2", 7, false},
        {"SamplesQCModel::existeSampleQC", "", 7, true},    {"SamplesQCModel::existeSampleQC", "Q-1", 8, false},
    };
    for (const Case& c : cases) {
        // at() throws on a name that is not in the map, so a misspelt case fails instead of being
        // skipped.
        EXPECT_EQ(run.at(c.check)(c.id, c.collar), c.expected)
            << c.check << " " << c.id.toStdString() << " " << c.collar;
    }
}

TEST_F(SampleChecksTest, AMissingTableFailsTheCheck) {
    StandInSchema::drop("tb_sample");
    // Throwing keeps a missing table from being read as the answer that the id is free.
    EXPECT_THROW(SamplesModel().existeSample("S-1", 7), DatabaseError);
}

}  // namespace
}  // namespace kelmaro
