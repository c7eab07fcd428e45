// The downhole surveys tab's state without a window, on the demo collar DH-001 (dated 2024-03-05
// to 2024-03-19) in a real local database: the checks of ADD ROW, the stored numbers and ids, the
// survey date through saves and the edit fill, and the unchecked update.

#include "controllers/DBKelmaro.h"
#include "support/StandInData.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/DownholeSurveysTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace DownholeSurveysStateCases {

const QString kTable = QStringLiteral("tb_downholesurveys");
const QString kDate = QStringLiteral("Surv_Date");
const QString kStart = QStringLiteral("2024-03-05 00:00:00.000");
const QString kEnd = QStringLiteral("2024-03-19 00:00:00.000");
const QDateTime kStarted(QDate(2024, 3, 10), QTime(9, 30, 15, 250));

class DownholeState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        StandInData::copyTables({QStringLiteral("cat_surveytype"), QStringLiteral("cat_azimuthtype")});
        StandInData::copyCollar(kCollar, {kTable});
    }
    DownholeSurveysTabState& open(double depth = 250.5, const QString& dateStart = kStart) {
        state = std::make_unique<DownholeSurveysTabState>(CollarContext{kCollar, depth, kEnd, dateStart},
                                                          [this](bool value) { calls.push_back(value); });
        state->setClock([] { return kStarted; });
        state->start();
        return *state;
    }
    void fill(const std::vector<std::pair<const char*, const char*>>& texts) {
        for (const auto& [key, text] : texts) state->setText(QString::fromLatin1(key), QString::fromUtf8(text));
    }
    Row newest() {
        return db()->query(QStringLiteral("SELECT * FROM tb_downholesurveys ORDER BY Id DESC LIMIT 1")).front();
    }

    std::unique_ptr<DownholeSurveysTabState> state;
    std::vector<bool> calls;
};

TEST_F(DownholeState, AddRowNeedsBothTypesAndADateWithinTheCollars) {
    struct Case {
        const char* survType;
        const char* azimuthType;
        const char* date;  // nullptr: untouched
        const char* dateStart;
        const char* refused;
    };
    const Case cases[] = {
        {"", "1", nullptr, "2024-03-05 00:00:00.000", "Please enter the Survey Type OR Select No Data"},
        {"", "", "03/30/2024", "2024-03-05 00:00:00.000", "Please enter the Survey Type OR Select No Data"},
        {"1", "", nullptr, "2024-03-05 00:00:00.000", "Please enter the Azimuth Type OR Select No Data"},
        {"1", "1", "03/04/2024", "2024-03-05 00:00:00.000", "The date is before the Date of the collar"},
        {"1", "1", "03/20/2024", "2024-03-05 00:00:00.000", "The date is After the Date of the collar"},
        {"1", "1", nullptr, "2024-03-05 00:00:00.000", ""},
        {"1", "1", "", "2024-03-05 00:00:00.000", ""},
        // The collar's start day passes unless its start carries a later time of that day.
        {"1", "1", "03/05/2024", "2024-03-05 00:00:00.000", ""},
        {"1", "1", "03/05/2024", "2024-03-05 07:00:00.000", "The date is before the Date of the collar"},
    };
    for (const Case& c : cases) {
        open(250.5, QString::fromLatin1(c.dateStart));
        fill({{"Survtype", c.survType}, {"Azimuthtype", c.azimuthType}});
        if (c.date) {
            state->setText(kDate, QStringLiteral("01/01/2024"));
            state->setText(kDate, QString::fromLatin1(c.date));
        }
        const Verdict verdict = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(verdict.hardText, QString::fromLatin1(c.refused)) << c.survType << "/" << c.azimuthType;
        EXPECT_TRUE(verdict.errorList.isEmpty());
    }
}

TEST_F(DownholeState, StoresNumbersAndIdsAndTheSurveyDateThroughSaves) {
    open();
    fill({{"Depth", "12.34567"}, {"Survtype", "2"}, {"Dip", ""}, {"Azimuth", "-10"}, {"Azimuthtype", "3"}});
    const Row map = state->buildRowMap(MapMode::Save);
    EXPECT_EQ(map.keys(), (QStringList{"IdCollar", "Depth", "Survtype", "Dip", "Azimuth", "Azimuthtype", "Surv_Date",
                                       "Survey_Comment", "status", "status_sync"}));
    EXPECT_FALSE(state->buildRowMap(MapMode::Update).contains(QStringLiteral("status_sync")));
    QCoro::waitFor(state->save());
    Row row = newest();
    EXPECT_EQ(row.value(QStringLiteral("Depth")), QVariant(12.34567));
    EXPECT_EQ(row.value(QStringLiteral("Survtype")), QVariant::fromValue<qint64>(2));
    EXPECT_TRUE(row.value(QStringLiteral("Dip")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("Azimuth")), QVariant(-10.0));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // Untouched, the date is the moment the tab started.
    EXPECT_EQ(row.value(kDate), QVariant(QStringLiteral("2024-03-10 09:30:15.250")));
    // Listed by depth with three decimals; a NULL shows 0.000; the date as stored.
    ASSERT_EQ(state->rows().size(), 5);
    const DataRow& listed = state->rows()[1];
    EXPECT_EQ(listed.cells[0].text, QStringLiteral("12.346"));
    EXPECT_EQ(listed.cells[1].text, QStringLiteral("Multishot"));
    EXPECT_EQ(listed.cells[2].text, QStringLiteral("0.000"));
    EXPECT_EQ(listed.cells[4].text, QStringLiteral("Grid North"));
    EXPECT_EQ(listed.cells[5].text, QStringLiteral("2024-03-10 09:30:15.250"));
    // Every input is emptied; a field that showed no date leaves the tab's date as it was.
    for (const char* key : {"Depth", "Survtype", "Dip", "Azimuth", "Azimuthtype", "Surv_Date", "Survey_Comment"}) {
        EXPECT_EQ(state->text(QString::fromLatin1(key)), QString()) << key;
    }
    EXPECT_EQ(state->dateTime(kDate), kStarted);

    // A picked date is stored at midnight; emptied after the save, the next survey has none.
    fill({{"Survtype", "1"}, {"Azimuthtype", "1"}, {"Surv_Date", "03/12/2024"}});
    QCoro::waitFor(state->save());
    EXPECT_EQ(newest().value(kDate), QVariant(QStringLiteral("2024-03-12 00:00:00.000")));
    fill({{"Survtype", "1"}, {"Azimuthtype", "1"}});
    QCoro::waitFor(state->save());
    EXPECT_EQ(newest().value(kDate), QVariant(QStringLiteral("")));
    EXPECT_EQ(state->rows().size(), 7);
}

TEST_F(DownholeState, TheUpdateStoresTheFormUncheckedAndTheFillTakesTheDayOfTheDate) {
    StandInSchema::insert(kTable, Row{{QStringLiteral("Id"), qint64(7)},
                                      {QStringLiteral("IdCollar"), kCollar},
                                      {QStringLiteral("Depth"), 20.0},
                                      {QStringLiteral("Survtype"), qint64(1)},
                                      {QStringLiteral("Dip"), -60.0},
                                      {QStringLiteral("Azimuth"), 135.0},
                                      {QStringLiteral("Azimuthtype"), qint64(1)},
                                      {kDate, QStringLiteral("2024-01-15 14:00:00.000")},
                                      {QStringLiteral("Survey_Comment"), QStringLiteral("check shot")},
                                      {QStringLiteral("status"), qint64(1)},
                                      {QStringLiteral("status_sync"), qint64(4)}});
    open();
    calls.clear();
    state->_getSelectedRowInfo(7);
    state->chooseEdit();
    ASSERT_TRUE(state->editMode());
    EXPECT_EQ(state->text(QStringLiteral("Depth")), QStringLiteral("20.0"));
    EXPECT_EQ(state->text(QStringLiteral("Survtype")), QStringLiteral("1"));
    EXPECT_EQ(state->text(kDate), QStringLiteral("01/15/2024"));
    EXPECT_EQ(state->text(QStringLiteral("Survey_Comment")), QStringLiteral("check shot"));
    EXPECT_FALSE(calls.empty());
    // No type and a date before the collar's: the update stores them all the same.
    fill({{"Survtype", ""}, {"Depth", "abc"}});
    QCoro::waitFor(state->update());
    const Row row = db()->query(QStringLiteral("SELECT * FROM tb_downholesurveys WHERE Id = 7")).front();
    EXPECT_EQ(row.value(kDate), QVariant(QStringLiteral("2024-01-15 00:00:00.000")));
    EXPECT_TRUE(row.value(QStringLiteral("Survtype")).isNull());
    EXPECT_TRUE(row.value(QStringLiteral("Depth")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));
    EXPECT_FALSE(state->editMode());
    // Nothing is cleared by an update; a survey whose type names no catalog row is not listed.
    EXPECT_EQ(state->text(QStringLiteral("Survey_Comment")), QStringLiteral("check shot"));
    EXPECT_EQ(state->rows().size(), 4);
    // A stored date that is no date empties the field; the update then stores none.
    db()->exec(QStringLiteral("UPDATE tb_downholesurveys SET Surv_Date = 'soon' WHERE Id = 1001"));
    ASSERT_TRUE(state->editFill(7));
    ASSERT_TRUE(state->editFill(1001));
    EXPECT_EQ(state->text(kDate), QString());
    EXPECT_EQ(state->text(QStringLiteral("Survey_Comment")), QStringLiteral("Collar set-up"));
    EXPECT_EQ(state->buildRowMap(MapMode::Update).value(kDate), QVariant(QStringLiteral("")));
}

}  // namespace
}  // namespace kelmaro::test
