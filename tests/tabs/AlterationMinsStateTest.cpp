// The alteration minerals tab's rules without a window: the slot items its viewing profile
// gives, its hard-only checks, row maps, list and the values its flows store, on the demo collar
// DH-001 in a real local database.

#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/AlterationMinsTabState.h"
#include "tabs/IntervalRules.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace AlterationMinsStateCases {

const QString kTable = QStringLiteral("tb_alterationmins");

// Drives the tab's state object directly. A test calls open once to load the collar and its rows,
// then works through state; reopen changes only the profile.
class AlterationMinsState : public TabCollarHome {
protected:
    // The order matters: catalogs and rows are in the database before reopen starts the state,
    // which reads them at that point.
    AlterationMinsTabState& open(double depth, const Rows& rows, const QStringList& profileFields = {}) {
        loadCollar(kCollar, GeologyRows::alterationMinsCatalogs(), {kTable});
        GeologyRows::replaceRows(kTable, rows);
        return reopen(depth, profileFields);
    }
    // A new state on the same collar, whose profile now names these fields.
    AlterationMinsTabState& reopen(double depth, const QStringList& profileFields) {
        GeologyRows::profile(kCollar, kTable, profileFields);
        // The new state replaces the old one, so a reference returned by an earlier open or reopen
        // is dead after this. The callback records its calls and their values; the list is not
        // emptied between states.
        state = std::make_unique<AlterationMinsTabState>(CollarContext{kCollar, depth, {}, {}},
                                                         [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    // Sets texts through setText, without the userEdited or userPicked calls that stand for a
    // person's input.
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    QStringList itemLabels() const {
        QStringList labels;
        for (const PickListItem& item : state->slotPicker()->slotItems()) labels << item.label;
        return labels;
    }
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }

    std::unique_ptr<AlterationMinsTabState> state;
    std::vector<bool> calls;
};

TEST_F(AlterationMinsState, TheProfileGivesTheSlotItemsAndNoBlockShowsAtFirst) {
    struct Case {
        QStringList fields;
        QStringList items;
        // The label follows the picker's own value, "1" at first, and not the selected slot, "0".
        // With items for minerals 2 and 3 nothing matches "1", so the label is empty although
        // items exist.
        QString shownLabel;  // what the picker shows at first
    };
    const Case cases[] = {
        {{QStringLiteral("AltMineral1"), QStringLiteral("AltMineral2"), QStringLiteral("AltMineral3")},
         {QStringLiteral("AltMineral1"), QStringLiteral("AltMineral2"), QStringLiteral("AltMineral3")},
         QStringLiteral("AltMineral1")},
        // One item per mineral the profile names (in the order it gives them, one name each);
        // the intensities and other fields offer nothing.
        {{QStringLiteral("AltMin3_Intensity"), QStringLiteral("AltMineral3"), QStringLiteral("GeolFrom"),
          QStringLiteral("AltMineral2")},
         {QStringLiteral("AltMineral2"), QStringLiteral("AltMineral3")},
         QString()},
        {{QStringLiteral("AltMineral2")}, {QStringLiteral("AltMineral2")}, QString()},
        // Names that differ in their capitals only are passed over.
        {{QStringLiteral("altmineral1"), QStringLiteral("ALTMINERAL2")}, {}, QString()},
        {{}, {}, QString()},
    };
    // Loads the collar once; the loop then needs only reopen, which writes the next profile and
    // builds a new state on it.
    open(150, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.join(',').toStdString());
        reopen(150, c.fields);
        // The second case names mineral 3 before mineral 2 and still expects 2 before 3.
        EXPECT_EQ(itemLabels(), c.items);
        // Slot "0" is none of the blocks 1 to 3, which is why all of them stay hidden below.
        EXPECT_EQ(state->slotPicker()->selectedSlot(), QStringLiteral("0"));
        EXPECT_EQ(state->slotPicker()->shownLabel(), c.shownLabel);
        for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(state->slotPicker()->isShown(slot));
        // The values are the slot numbers, as numbers.
        for (const PickListItem& item : state->slotPicker()->slotItems()) {
            // The number and the label have to agree: value 2 gives the text "2", and "AltMineral"
            // + "2" is the label of that item.
            EXPECT_EQ(item.value.typeId(), QMetaType::LongLong);
            EXPECT_EQ(QStringLiteral("AltMineral") + item.valueText(), item.label);
        }
    }
}

TEST_F(AlterationMinsState, ChecksAreHardOnlyWithTheDepthAmongThem) {
    struct Case {
        double depth;
        const char* from;
        const char* to;
        const char* hard;
    };
    // The limits themselves pass, as both comparisons are strict: 5-5 is accepted, and so is 0-150
    // at depth 150, while 151 is refused. A depth of 0 is a real limit and not "unknown": 0.5 is
    // already too deep.
    const Case cases[] = {
        {150, "", "5", "Please enter the GeolFrom (numeric)"},
        {150, "1", "abc", "Please enter the GeolTo (numeric)"},
        {150, "6", "5", "The value of GeolFrom cannot be greater than GeolTo."},
        {150, "140", "151", "The value of GeolTo cannot be greater than TotalDepth of Collar."},
        {0, "0", "0.5", "The value of GeolTo cannot be greater than TotalDepth of Collar."},
        {150, "5", "5", ""},
        {150, "0", "150", ""},
        // A gap and an overlap after the last GeolTo of 10 pass.
        {150, "40", "50", ""},
        {150, "2", "50", ""},
    };
    // The stored row 0-10 gives the last two cases something to clash with: 40-50 leaves 10-40
    // open, and 2-50 covers 2-10 a second time.
    open(150, {GeologyRows::intervalRow(1, 0, 10)});
    for (const Case& c : cases) {
        // The depth changes on the running state, without a reopen, and the next runChecks must
        // use the new one.
        state->setCollarContext(c.depth, QString(), QString());
        fill({{QStringLiteral("GeolFrom"), QString::fromUtf8(c.from)},
              {QStringLiteral("GeolTo"), QString::fromUtf8(c.to)}});
        // The checks read the row map and not the fields, so the map has to be built after the
        // texts are filled in.
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard)) << c.from << "-" << c.to;
        // The list stays empty for refused intervals too: a refusal is told through hardText
        // alone.
        EXPECT_TRUE(v.errorList.isEmpty());
    }
}

TEST_F(AlterationMinsState, RowMapListAndNoLiveFlags) {
    // Row 1 has a mineral and an intensity the catalogs know, and mineral code 99, which they
    // lack. Row 2 starts at 12.25 where row 1 ended at 10, a gap of 2.25 that the colour check
    // below relies on.
    open(150, {GeologyRows::intervalRow(1, 0, 10, 1,
                                        Row{{QStringLiteral("AltMineral1"), qint64(1)},
                                            {QStringLiteral("AltMin1_Intensity"), qint64(3)},
                                            {QStringLiteral("AltMineral3"), qint64(99)}}),
               GeologyRows::intervalRow(2, 12.25, 20)});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("20")},
          {QStringLiteral("GeolTo"), QStringLiteral("25")},
          {QStringLiteral("AltMineral2"), QStringLiteral("4")},
          {QStringLiteral("AltMin3_Intensity"), QStringLiteral("2")}});
    const Row map = state->buildRowMap(MapMode::Save);
    // The map carries every field in this order, filled in or not. A field left alone, such as
    // AltMineral1, is present with an empty string, and typed values stay text until they are
    // stored; only status is already a number here.
    EXPECT_EQ(map.keys(), (QStringList{QStringLiteral("IdCollar"), QStringLiteral("GeolFrom"), QStringLiteral("GeolTo"),
                                       QStringLiteral("AltMineral1"), QStringLiteral("AltMin1_Intensity"),
                                       QStringLiteral("AltMineral2"), QStringLiteral("AltMin2_Intensity"),
                                       QStringLiteral("AltMineral3"), QStringLiteral("AltMin3_Intensity"),
                                       QStringLiteral("status")}));
    EXPECT_EQ(map.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("20")));
    EXPECT_EQ(map.value(QStringLiteral("AltMineral2")), QVariant(QStringLiteral("4")));
    EXPECT_EQ(map.value(QStringLiteral("AltMineral1")), QVariant(QStringLiteral("")));
    EXPECT_EQ(map.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    // An update sends the same keys as a save, so neither mode may drop a field the other has.
    EXPECT_EQ(state->buildRowMap(MapMode::Update).keys(), map.keys());

    // The intensity headings are texts of their own and not field names: the field
    // AltMin1_Intensity stands under AltMinera1_Intensity.
    EXPECT_EQ(state->columnHeaders(),
              (QStringList{QStringLiteral("GeolFrom"), QStringLiteral("GeolTo"), QStringLiteral("AltMineral1"),
                           QStringLiteral("AltMinera1_Intensity"), QStringLiteral("AltMineral2"),
                           QStringLiteral("AltMinera2_Intensity"), QStringLiteral("AltMineral3"),
                           QStringLiteral("AltMinera3_Intensity")}));
    const QList<DataRow>& rows = state->rows();
    ASSERT_EQ(rows.size(), 2);
    // GeolFrom and GeolTo print as doubles; a name the catalog lacks is empty.
    EXPECT_EQ(rows[0].cells[0].text, QStringLiteral("0.0"));
    EXPECT_EQ(rows[0].cells[1].text, QStringLiteral("10.0"));
    EXPECT_EQ(rows[1].cells[0].text, QStringLiteral("12.25"));
    EXPECT_FALSE(rows[0].cells[2].text.isEmpty());
    // After the two depths the cells run in pairs of mineral and intensity: 2 and 3 belong to
    // mineral 1, and 6 is mineral 3, whose code 99 has no name to print.
    EXPECT_FALSE(rows[0].cells[3].text.isEmpty());
    EXPECT_TRUE(rows[0].cells[6].text.isEmpty());
    EXPECT_EQ(rows[0].cells[0].color, IntervalRules::black());
    // Red marks the GeolFrom that does not continue the row above, 12.25 after 10; the first row
    // has none above it and is black.
    EXPECT_EQ(rows[1].cells[0].color, IntervalRules::red());

    // No live flags, and only pick-lists call the page back.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("30"));
    // With GeolFrom at 30 a GeolTo of 3 is plainly wrong, yet neither flag nor colour reacts while
    // typing; such an interval is refused only when the checks run.
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("3"));
    EXPECT_FALSE(state->geolToInvalid());
    EXPECT_FALSE(state->geolFromMismatch());
    EXPECT_EQ(state->fieldColor(*state->description().field(QStringLiteral("GeolTo"))), IntervalRules::white70());
    EXPECT_TRUE(calls.empty());
    state->userPicked(QStringLiteral("AltMineral1"), QStringLiteral("2"));
    // Exactly one call: the pick made it, the two edits before it did not.
    EXPECT_EQ(calls, std::vector<bool>{true});
}

TEST_F(AlterationMinsState, SaveShowsBlockOneAndUpdateClearsGeolTo) {
    // The profile offers only mineral 2, so that block 1, shown after a save, is one the picker
    // has no item for.
    open(150, {GeologyRows::intervalRow(1, 0, 10)}, {QStringLiteral("AltMineral2")});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")},
          {QStringLiteral("GeolTo"), QStringLiteral("20")},
          {QStringLiteral("AltMineral2"), QStringLiteral("5")},
          {QStringLiteral("AltMin2_Intensity"), QStringLiteral("2")}});
    // Chosen so that the label is AltMineral2 before the save; the check after the save needs a
    // label that could have changed.
    state->chooseSlot(QStringLiteral("2"));
    ASSERT_EQ(state->slotPicker()->shownLabel(), QStringLiteral("AltMineral2"));
    QCoro::waitFor(state->insertLithology());
    const Row added = stored(2);
    // The added row carries status_sync 4. The same row goes to 5 when it is updated and to 6 when
    // it is deleted further down.
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(QStringLiteral("GeolTo")), QVariant(20.0));
    // The texts became numbers on the way into the table: "5" is stored as the integer 5 and "20"
    // as 20.0.
    EXPECT_EQ(added.value(QStringLiteral("AltMineral2")), QVariant::fromValue<qint64>(5));
    // The next interval is prefilled to start where the saved one ended, so GeolTo 20 comes back
    // as GeolFrom "20.0".
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("20.0"));
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QString());
    EXPECT_EQ(state->text(QStringLiteral("AltMineral2")), QString());
    EXPECT_EQ(state->text(QStringLiteral("AltMin2_Intensity")), QString());
    // Block 1 shows, although the profile offers only mineral 2; the picker, whose value "1"
    // no item has, keeps the label it showed before the save.
    EXPECT_TRUE(state->slotPicker()->isShown(1));
    EXPECT_FALSE(state->slotPicker()->isShown(2));
    EXPECT_EQ(state->slotPicker()->pickerValue(), QStringLiteral("1"));
    EXPECT_EQ(state->slotPicker()->shownLabel(), QStringLiteral("AltMineral2"));

    // The row has to be selected before chooseEdit, which fills the form from the selected row.
    state->_getSelectedRowInfo(2);
    state->chooseEdit();
    EXPECT_EQ(state->text(QStringLiteral("AltMineral2")), QStringLiteral("5"));
    EXPECT_EQ(state->text(QStringLiteral("AltMineral1")), QString());
    state->setText(QStringLiteral("AltMineral1"), QStringLiteral("3"));
    // 200 lies beyond the collar's depth of 150, so the first update is refused and edit mode must
    // survive it. The same edit then goes through with 25, without selecting the row again.
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("200"));
    QCoro::waitFor(state->actualizarAlterationMins());
    EXPECT_TRUE(state->editMode());
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("25"));
    QCoro::waitFor(state->actualizarAlterationMins());
    EXPECT_FALSE(state->editMode());
    const Row edited = stored(2);
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(25.0));
    EXPECT_EQ(edited.value(QStringLiteral("AltMineral1")), QVariant::fromValue<qint64>(3));
    // GeolTo is cleared, GeolFrom holds the reload's prefill, the pick-lists keep their values.
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QString());
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("25.0"));
    EXPECT_EQ(state->text(QStringLiteral("AltMineral1")), QStringLiteral("3"));

    EXPECT_TRUE(state->fnEliminarAlterationMins(2));
    // Deleting keeps the row in the table with status 0; it only leaves the list, which goes from
    // two rows to one.
    EXPECT_EQ(stored(2).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(stored(2).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(6));
    EXPECT_EQ(state->rows().size(), 1);
}

TEST_F(AlterationMinsState, AnInsertThatStoresNothingClearsNothing) {
    ExpectedErrors expectedErrors(QStringLiteral("register[error]: nothing was stored"));
    open(150, {});
    // The table is dropped after the state has started, so loading succeeds and it is the insert
    // that finds no table.
    StandInSchema::drop(kTable);
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("0")},
          {QStringLiteral("GeolTo"), QStringLiteral("5")},
          {QStringLiteral("AltMineral1"), QStringLiteral("2")}});
    QCoro::waitFor(state->insertLithology());
    // What was typed stays in the form, so nothing has to be entered again after the failure.
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QStringLiteral("5"));
    EXPECT_EQ(state->text(QStringLiteral("AltMineral1")), QStringLiteral("2"));
    // The switch to block 1 belongs to a successful save; here the slot stays at "0".
    EXPECT_EQ(state->slotPicker()->selectedSlot(), QStringLiteral("0"));
}

}  // namespace
}  // namespace kelmaro::test
