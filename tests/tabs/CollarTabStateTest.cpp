// The collar tab's state without a window, on the demo collar DH-001 (id 500) in a real local
// database: the checks of "SAVE COLLAR DATA" in their order and the row map's 29 columns.

#include "support/RecordingTabUi.h"
#include "support/TabCollarHome.h"
#include "tabs/CollarTabState.h"
#include "tabs/IntervalRules.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace CollarTabStateCases {

// Keeps one local database and one state per test. SetUp stores collar 500 with the tables that
// the tab needs, and open() must run before a test touches state, which is null until then. From
// there the tests drive the state through setText and read the results from its maps, its verdicts
// or the stored row.
class CollarTabRules : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        loadCollar(kCollar, collarTabTables(), {});
    }
    // Starts the state at once and stops if the collar row was not read. It returns void because
    // ASSERT_TRUE cannot stand in a function that returns a value. The callback does nothing,
    // since these tests do not look at the calls to the page.
    void open() {
        state = std::make_unique<CollarTabState>(CollarContext{kCollar, 0.0, {}, {}}, [](bool) {});
        state->start();
        ASSERT_TRUE(state->collarLoaded());
    }

    RecordingTabUi ui;  // outlives the state, which may show on it to its end
    std::unique_ptr<CollarTabState> state;
};

// One run of the checks: the texts that differ from a passing form, and the one message expected
// for them.
struct CheckCase {
    std::vector<std::pair<const char*, const char*>> texts;  // over Depth 100, Azimuth 10, Dip 5, East,
                                                             // North and Elevation 1
    const char* refused;                                     // "": passes
};

TEST_F(CollarTabRules, SaveChecksTheSixNumbersInOrder) {
    // A case with several bad fields fixes the order, as the first failing check gives the
    // message. With Depth, Azimuth, Dip and East all empty the answer is the one for Depth; with
    // both Elevation and North unusable it is the one for North. "NaN", "Infinity" and "1e400"
    // count as no number.
    const CheckCase cases[] = {
        {{{"Depth", ""}, {"Azimuth", ""}, {"Dip", ""}, {"East", ""}}, "Please enter the Total Depth (numeric)"},
        {{{"Depth", "NaN"}}, "Please enter the Total Depth (numeric)"},
        {{{"Azimuth", ""}}, "Azimuth value will be numeric."},
        {{{"Azimuth", "-1"}}, "Azimuth out of range (0 to 360)."},
        {{{"Azimuth", "360.5"}}, "Azimuth out of range (0 to 360)."},
        {{{"Azimuth", "360"}, {"Dip", "-90"}}, ""},
        {{{"Azimuth", "0"}, {"Dip", "90"}}, ""},
        // The checks read the numbers as typed, not the three-decimal texts stored.
        {{{"Azimuth", "360.0004"}}, "Azimuth out of range (0 to 360)."},
        {{{"Dip", "-90.0004"}}, "Dip out of range (0 to +- 90)."},
        {{{"Dip", ""}}, "Dip value will be numeric."},
        {{{"Dip", "-"}}, "Dip value will be numeric."},
        {{{"Dip", "-95"}}, "Dip out of range (0 to +- 90)."},
        {{{"Dip", "90.5"}}, "Dip out of range (0 to +- 90)."},
        {{{"East", ""}}, "Please enter the East (numeric)"},
        {{{"North", "x"}}, "Please enter the North (numeric)"},
        {{{"Elevation", " "}}, "Please enter the Elevation (numeric)"},
        {{{"Elevation", "Infinity"}, {"North", "1e400"}}, "Please enter the North (numeric)"},
        // Nothing else is tested.
        {{{"RLOrthometric", "abc"}, {"Campaign", ""}, {"WaterTable", "deep"}}, ""},
    };
    open();
    for (const CheckCase& c : cases) {
        // One state serves the whole loop, so each case first puts the six numbers back. Without
        // this the empty Depth of the first case would remain and answer for the cases after it.
        // The case's own texts must follow, or the base would overwrite them.
        const std::pair<const char*, const char*> base[] = {{"Depth", "100"}, {"Azimuth", "10"}, {"Dip", "5"},
                                                            {"East", "1"},    {"North", "1"},    {"Elevation", "1"}};
        for (const auto& [key, text] : base) state->setText(QString::fromLatin1(key), QString::fromLatin1(text));
        for (const auto& [key, text] : c.texts) state->setText(QString::fromLatin1(key), QString::fromUtf8(text));
        const Verdict verdict = state->runChecks(state->buildCheckMap(MapMode::Update));
        EXPECT_EQ(verdict.hardText, QString::fromUtf8(c.refused))
            << c.texts.front().first << "=" << c.texts.front().second;
        EXPECT_TRUE(verdict.errorList.isEmpty());
    }
}

// SAVE itself: a number that its stored three decimals would bring into range is refused as
// typed, with its alert, and the row keeps its values; the bounds themselves are stored.
TEST_F(CollarTabRules, SaveRefusesTheTypedNumberThatItsStoredTextWouldBringIntoRange) {
    struct SaveCase {
        const char* key;
        const char* typed;
        const char* refused;  // "": stored
        double stored;        // the column's value afterwards
    };
    // The refused cases stand first because the cases share one row: it still holds Azimuth 135
    // and Dip -60 when they look for untouched values. From the third case on, Azimuth is stored
    // as 360.
    const SaveCase cases[] = {
        {"Azimuth", "360.0004", "Azimuth out of range (0 to 360).", 135.0},
        {"Dip", "-90.0004", "Dip out of range (0 to +- 90).", -60.0},
        {"Azimuth", "360", "", 360.0},
        {"Dip", "-90", "", -90.0},
    };
    open();
    state->attachUi(&ui);
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.typed);
        // Leaves the alerts of this case alone in the list, so that the size of 1 below means one
        // alert per SAVE.
        ui.alerts.clear();
        state->setText(QStringLiteral("Azimuth"), QStringLiteral("135"));
        state->setText(QStringLiteral("Dip"), QStringLiteral("-60"));
        const QString key = QString::fromLatin1(c.key);
        state->setText(key, QString::fromLatin1(c.typed));
        // Blocks until the coroutine has ended, so the alert, the overlay and the row are final
        // when they are read.
        QCoro::waitFor(state->updateCollarData());
        ASSERT_EQ(ui.alerts.size(), 1u);
        if (*c.refused) {
            EXPECT_EQ(ui.alerts.front().kind, AlertKind::Error);
            EXPECT_EQ(ui.alerts.front().title, QStringLiteral("Incorrect data"));
            EXPECT_EQ(ui.alerts.front().text, QString::fromLatin1(c.refused));
            // The form keeps what was refused.
            EXPECT_EQ(state->text(key), QString::fromLatin1(c.typed));
        } else {
            EXPECT_EQ(ui.alerts.front().kind, AlertKind::Success);
        }
        const Rows collar = db()->query(QStringLiteral("SELECT * FROM tb_collar WHERE id=?"), {kCollar});
        ASSERT_EQ(collar.size(), 1u);
        EXPECT_EQ(collar.front().value(key).toDouble(), c.stored);
        // Holds after a refusal as well as after a success: whichever way SAVE ends, no overlay
        // may stay up.
        EXPECT_EQ(ui.overlayDepth, 0);
    }
}

TEST_F(CollarTabRules, TheRowMapHoldsTheTwentyNineColumnsConverted) {
    open();
    // Numbers become texts with three decimals, and what is no number becomes null. 0.0625 lies
    // exactly between 0.062 and 0.063 and must go up, which rounding to the even digit would not
    // do.
    const std::pair<const char*, QVariant> numbers[] = {
        {"12", QStringLiteral("12.000")},
        {"-45.5", QStringLiteral("-45.500")},
        {"10.12345", QStringLiteral("10.123")},
        {"1234567.891234", QStringLiteral("1234567.891")},
        {"0.0625", QStringLiteral("0.063")},
        {"", QVariant()},
        {"abc", QVariant()},
    };
    for (const auto& [typed, expected] : numbers) {
        state->setText(QStringLiteral("Depth"), QString::fromLatin1(typed));
        EXPECT_EQ(state->buildRowMap(MapMode::Update).value(QStringLiteral("Depth")), expected) << typed;
    }
    // RLOrthometric is passed on as typed, unlike Depth, which turns "abc" into null. A date is
    // typed month first and leaves as year, month and day with a midnight time; an empty date
    // leaves as null.
    state->setText(QStringLiteral("RLOrthometric"), QStringLiteral("about 2845"));
    state->setText(QStringLiteral("DateStart"), QStringLiteral("01/15/2024"));
    state->setText(QStringLiteral("DateEnd"), QString());
    const Row map = state->buildRowMap(MapMode::Update);
    // Compares the order of the columns as well as their names.
    EXPECT_EQ(map.keys(), collarTabKeys());
    EXPECT_EQ(map.value(QStringLiteral("RLOrthometric")), QVariant(QStringLiteral("about 2845")));
    EXPECT_EQ(map.value(QStringLiteral("Campaign")), QVariant(QStringLiteral("2")));
    EXPECT_EQ(map.value(QStringLiteral("DateStart")), QVariant(QStringLiteral("2024-01-15 00:00:00.000")));
    EXPECT_TRUE(map.value(QStringLiteral("DateEnd")).isNull());
}

}  // namespace
}  // namespace kelmaro::test
