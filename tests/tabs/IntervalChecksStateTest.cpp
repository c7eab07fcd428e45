// The interval checks of ADD ROW run from the tab's description whatever checks the tab adds:
// a small tab on tb_lostcore that adds a check at every stage, and the real tabs that add their
// own, each against the settings its description gives, on the demo collar DH-001.

#include "controllers/DBKelmaro.h"
#include "support/GeologyRows.h"
#include "support/SamplingRows.h"
#include "support/StandInData.h"
#include "support/TabCollarHome.h"
#include "tabs/GeoTechLostCoreTabState.h"
#include "tabs/Geotech1CoreRunsTabState.h"
#include "tabs/IntervalRules.h"
#include "tabs/LithologyTabState.h"
#include "tabs/LoggedByTabState.h"
#include "tabs/MineralisationTabState.h"
#include "tabs/SamplesTabState.h"
#include "tabs/StructureTabState.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kelmaro::test {
namespace IntervalChecksStateCases {

using Stage = int;  // a TabState::CheckStage, as a number: 0 First ... 4 Last
const char* const kStageNames[] = {"First", "AfterNumbers", "AfterOrder", "AfterDepth", "Last"};

// A tab whose own checks note each stage they are asked at and fail at one of them.
class StagedTabState : public TabState {
public:
    StagedTabState(TabDescription description, double depth, Stage failAt)
        : TabState(std::move(description), CollarContext{GeologyRows::kCollar, depth, {}, {}}, {}), failAt_(failAt) {}
    std::vector<Stage> reached;

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override {
        const Stage at = static_cast<Stage>(stage);
        reached.push_back(at);
        run.hard(at == failAt_, QStringLiteral("own check at ") + QString::fromLatin1(kStageNames[at]));
    }

private:
    Stage failAt_;
};

struct FrameCase {
    const char* name;
    std::function<void(IntervalSpec&)> settings;  // nothing: the description has no interval
    bool listed;                                  // a row from 0 to 10 is listed (last GeolTo 10)
    const char* from;
    const char* to;
    Stage failAt;  // -1: the own checks pass
    const char* hard;
    std::vector<const char*> warnings;  // "depthFrom", "depthTo", "gap", "overlap"
    std::vector<Stage> reached;
};

QString lines(const std::vector<const char*>& names, double lastGeolTo, const QString& from) {
    QString text;
    for (const QByteArray name : names) {
        if (name == "depthFrom") text += IntervalRules::depthLine(QStringLiteral("GeolFrom"), 150);
        if (name == "depthTo") text += IntervalRules::depthLine(QStringLiteral("GeolTo"), 150);
        if (name == "gap") text += IntervalRules::gapLine(lastGeolTo, from);
        if (name == "overlap") text += IntervalRules::overlapLine(lastGeolTo, from);
    }
    return text;
}

class IntervalChecks : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }
};

TEST_F(IntervalChecks, EverySettingTakesEffectAroundTheOwnChecks) {
    const auto keep = [](IntervalSpec&) {};
    const std::vector<Stage> all{0, 1, 2, 3, 4};
    const FrameCase cases[] = {
        {"the defaults", keep, true, "12", "160", -1, "", {"depthTo", "gap"}, all},
        {"no depth checks",
         [](IntervalSpec& i) { i.depth = IntervalSpec::Depth::None; },
         true,
         "152",
         "160",
         -1,
         "",
         {"gap"},
         all},
        {"a hard depth limit",
         [](IntervalSpec& i) { i.depth = IntervalSpec::Depth::HardGeolTo; },
         true,
         "152",
         "160",
         -1,
         "The value of GeolTo cannot be greater than TotalDepth of Collar.",
         {},
         {0, 1, 2}},
        {"no gap", [](IntervalSpec& i) { i.gap = IntervalSpec::Gap::None; }, true, "12", "20", -1, "", {}, all},
        {"a gap from 0", keep, false, "5", "8", -1, "", {"gap"}, all},
        {"no gap while the last is 0",
         [](IntervalSpec& i) { i.gap = IntervalSpec::Gap::WhenLastAboveZero; },
         false,
         "5",
         "8",
         -1,
         "",
         {},
         all},
        {"a gap after 10",
         [](IntervalSpec& i) { i.gap = IntervalSpec::Gap::WhenLastAboveZero; },
         true,
         "12",
         "20",
         -1,
         "",
         {"gap"},
         all},
        {"an overlap", keep, true, "8", "20", -1, "", {"overlap"}, all},
        {"no overlap", [](IntervalSpec& i) { i.overlap = false; }, true, "8", "20", -1, "", {}, all},
        // The own checks at their places among the hard checks.
        {"first before the numbers", keep, true, "", "20", 0, "own check at First", {}, {0}},
        {"numbers before the rest", keep, true, "", "20", -1, "Please enter the GeolFrom (numeric)", {}, {0}},
        {"after the numbers, before the order", keep, true, "12", "11", 1, "own check at AfterNumbers", {}, {0, 1}},
        {"the order before the next stage",
         keep,
         true,
         "12",
         "11",
         2,
         "The value of GeolFrom cannot be greater than GeolTo.",
         {},
         {0, 1}},
        // Before the gap: its warning is not gathered; last: the warnings were.
        {"after the depth", keep, true, "12", "160", 3, "own check at AfterDepth", {"depthTo"}, {0, 1, 2, 3}},
        {"last", keep, true, "12", "160", 4, "own check at Last", {"depthTo", "gap"}, all},
        // Without an interval only the own checks run.
        {"no interval", nullptr, true, "", "x", -1, "", {}, all},
    };
    loadCollar(kCollar, {}, {QStringLiteral("tb_lostcore")});
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        GeologyRows::replaceRows(QStringLiteral("tb_lostcore"),
                                 c.listed ? Rows{GeologyRows::intervalRow(1, 0, 10)} : Rows{});
        TabDescription d = GeoTechLostCoreTabState::described();
        if (c.settings) {
            d.interval = IntervalSpec{};
            c.settings(*d.interval);
        } else {
            d.interval.reset();
        }
        StagedTabState state(d, 150, c.failAt);
        state.start();
        state.setText(QStringLiteral("GeolFrom"), QString::fromLatin1(c.from));
        state.setText(QStringLiteral("GeolTo"), QString::fromLatin1(c.to));
        const Verdict verdict = state.runChecks(state.buildCheckMap(MapMode::Save));
        EXPECT_EQ(verdict.hardText, QString::fromUtf8(c.hard));
        EXPECT_EQ(verdict.errorList, lines(c.warnings, state.lastGeolTo(), QString::fromLatin1(c.from)));
        EXPECT_EQ(state.reached, c.reached);
    }
}

// The real tabs that add checks of their own keep the depth, gap and overlap behaviour each one
// is given, written out here tab by tab: after a listed row from 0 to 10 on a collar 150 deep,
// the interval that follows it (10 to 12), one after a gap (12 to 14), one that overlaps it (8 to
// 14) and one that ends beyond the collar (10 to 160).
const char* const kGap =
    "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n";
const char* const kOverlap =
    "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"8\", therefore you are overlapping values.\n";
const char* const kBeyond = "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n";

struct Outcome {
    const char* hard;
    const char* warnings;
};

struct TabCase {
    const char* name;
    QString table;
    QStringList catalogs;
    std::function<Row()> listedRow;  // from 0 to 10
    std::function<std::unique_ptr<TabState>()> make;
    std::function<void(TabState&)> passOwnChecks;  // fills the form so that the tab's own checks pass
    std::array<Outcome, 4> outcomes;               // follows, gap, overlap, beyond
};

TEST_F(IntervalChecks, TheTabsOwnChecksLeaveTheirIntervalSettingsInForce) {
    const auto interval = [] { return GeologyRows::intervalRow(1, 0, 10); };
    const auto nothing = [](TabState&) {};
    const Outcome passes{"", ""};
    const TabCase tabs[] = {
        // Depth warnings and the gap warning; no overlap warning.
        {"lithology",
         QStringLiteral("tb_lithology"),
         lithologyCatalogs(),
         interval,
         [] {
             return std::make_unique<LithologyTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
         },
         nothing,
         {passes, {"", kGap}, passes, {"", kBeyond}}},
        // Depth warnings and the overlap warning; no gap warning.
        {"mineralisation",
         QStringLiteral("tb_mineralisation"),
         GeologyRows::mineralisationCatalogs(),
         interval,
         [] {
             return std::make_unique<MineralisationTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
         },
         nothing,
         {passes, passes, {"", kOverlap}, {"", kBeyond}}},
        // Depth warnings, the gap and the overlap warning.
        {"samples",
         QStringLiteral("tb_sample"),
         SamplingRows::samplesCatalogs(),
         [] { return SamplingRows::sample(1, 0, 10, QStringLiteral("S-1")); },
         [] {
             return std::make_unique<SamplesTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
         },
         [](TabState& s) {
             s.setText(QStringLiteral("idSample"), QStringLiteral("S-900"));
             s.setText(QStringLiteral("Samp_Date"), QStringLiteral("03/12/2024"));
         },
         {passes, {"", kGap}, {"", kOverlap}, {"", kBeyond}}},
        // Depth warnings and the gap warning; no overlap warning.
        {"logged by",
         QStringLiteral("tb_loggedby"),
         {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")},
         interval,
         [] {
             return std::make_unique<LoggedByTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
         },
         [](TabState& s) { s.setText(QStringLiteral("DateLogged"), QStringLiteral("03/12/2024")); },
         {passes, {"", kGap}, passes, {"", kBeyond}}},
        // The gap and the overlap warning; the depth is a hard limit of the tab's own.
        {"structure",
         QStringLiteral("tb_structure"),
         {QStringLiteral("cat_structype")},
         // The list shows only rows whose type is a catalog entry.
         [] {
             return GeologyRows::intervalRow(1, 0, 10, 1, Row{{QStringLiteral("Structure_Type1"), qint64(1)}});
         },
         [] {
             return std::make_unique<StructureTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
         },
         [](TabState& s) {
             s.setText(QStringLiteral("Structure_Type1"), QStringLiteral("1"));
             s.setText(QStringLiteral("Struc_Angle"), QStringLiteral("45"));
         },
         {passes, {"", kGap}, {"", kOverlap}, {"The value of GeolTo cannot be greater than 150.0", ""}}},
        // Depth warnings, the gap and the overlap warning.
        {"core runs",
         QStringLiteral("tb_geotechcorerun"),
         {QStringLiteral("cat_lithspec"), QStringLiteral("cat_rock_strength"), QStringLiteral("cat_hardness"),
          QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_weathering")},
         interval,
         [] {
             return std::make_unique<Geotech1CoreRunsTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
         },
         [](TabState& s) { s.setText(QStringLiteral("Longest_Piece"), QStringLiteral("1")); },
         {passes, {"", kGap}, {"", kOverlap}, {"", kBeyond}}},
    };
    struct Typed {
        const char* name;
        const char* from;
        const char* to;
    };
    const Typed typed[] = {
        {"follows", "10", "12"}, {"gap", "12", "14"}, {"overlap", "8", "14"}, {"beyond", "10", "160"}};
    QStringList catalogs;
    QStringList tables;
    for (const TabCase& tab : tabs) {
        for (const QString& name : tab.catalogs) {
            if (!catalogs.contains(name)) catalogs.append(name);
        }
        tables.append(tab.table);
    }
    loadCollar(kCollar, catalogs, tables);
    for (const TabCase& tab : tabs) {
        GeologyRows::replaceRows(tab.table, {tab.listedRow()});
        for (size_t i = 0; i < std::size(typed); ++i) {
            const Typed& t = typed[i];
            SCOPED_TRACE(std::string(tab.name) + ", " + t.name);
            std::unique_ptr<TabState> state = tab.make();
            state->start();
            ASSERT_EQ(state->lastGeolTo(), 10);
            tab.passOwnChecks(*state);
            state->setText(QStringLiteral("GeolFrom"), QString::fromLatin1(t.from));
            state->setText(QStringLiteral("GeolTo"), QString::fromLatin1(t.to));
            const Verdict verdict = state->runChecks(state->buildCheckMap(MapMode::Save));
            const Outcome& expected = tab.outcomes[i];
            EXPECT_EQ(verdict.hardText, QString::fromUtf8(expected.hard));
            EXPECT_EQ(verdict.errorList, QString::fromUtf8(expected.warnings));
        }
    }
}

}  // namespace IntervalChecksStateCases
}  // namespace kelmaro::test
