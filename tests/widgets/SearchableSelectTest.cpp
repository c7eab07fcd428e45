/*
 * Tests a field that opens a searchable dialog of choices and keeps the chosen value in a text
 * holder. The holder stores the value as text, and the field looks up the label for it among its
 * items, so it can be filled by a pick or by the program. Only a pick in the dialog is reported.
 * The tests drive the whole path from the tap through the search to the holder, and check the list
 * model, the painted colour and the item conversions separately.
 */
#include "support/KitHarness.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/Glyphs.h"
#include "widgets/PickListModel.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <QAbstractItemModelTester>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace kelmaro::test {
namespace SearchableSelectCases {

// The names are chosen for the search "ana": it starts one label, sits inside "Mariana" and is in
// capitals in "ANAHI", while "Bob Stone" does not match. The values follow the row order from 1 to
// 4.
PickList geologists() {
    return PickListItem::fromRows({
        Row{{"value", qint64(1)}, {"label", "Bob Stone"}, {"icon", "list"}},
        Row{{"value", qint64(2)}, {"label", "Ana Ruiz"}, {"icon", "list"}},
        Row{{"value", qint64(3)}, {"label", "Mariana Lopez"}, {"icon", "list"}},
        Row{{"value", qint64(4)}, {"label", "ANAHI Cruz"}, {"icon", "list"}},
    });
}

QStringList labels(const PickList& items) {
    QStringList out;
    for (const PickListItem& item : items) out << item.label;
    return out;
}

// Puts a filled select on a page of its own, above the home page. The navigator's depth is
// therefore 2 while no dialog is open.
struct SelectPage {
    NavWindow window;
    TextHolder holder;
    SearchableSelect* select = nullptr;

    explicit SelectPage(SearchableSelect::Options options = SearchableSelect::Options(QStringLiteral("Geologist"))) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tabPage"));
        select = new SearchableSelect(options, &holder, page);
        select->setObjectName(QStringLiteral("geologistSelect"));
        select->setGeometry(20, 20, 320, 44);
        select->setItems(geologists());
        window.navigator()->push(page);
    }
    // Null while the top page is not a choice dialog, so it can be polled until the dialog opens.
    ChoiceDialog* dialog() const { return qobject_cast<ChoiceDialog*>(window.navigator()->top()); }
};

TEST(PickListModel, PassesTheModelTester) {
    PickListModel model;
    // Checks the model's signals and indexes on each change and aborts on the first violation.
    // Filling, emptying and refilling exercises both directions of change.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setItems(geologists());
    model.setItems({});
    model.setItems(geologists());
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(model.index(1).data(PickListModel::ValueRole).toLongLong(), 2);
    // The item's icon name is drawn as the kit's glyph; a name it has no glyph for still shows one.
    EXPECT_EQ(Glyphs::forIconName(PickListItem::listIcon()), Glyphs::Name::List);
    EXPECT_EQ(Glyphs::forIconName(PickListItem::tabIcon()), Glyphs::Name::Tab);
    EXPECT_EQ(Glyphs::forIconName(QStringLiteral("no-such-icon")), std::nullopt);
    // The first item names no icon and the second an unknown one. The lookup has no glyph for the
    // unknown name, yet both rows must still return an icon to draw.
    model.setItems({PickListItem{qint64(7), QStringLiteral("Tuff")},
                    PickListItem{qint64(8), QStringLiteral("Chert"), QStringLiteral("no-such-icon")}});
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(model.index(row).data(Qt::DecorationRole).value<QIcon>().isNull()) << row;
    }
}

TEST(SearchableSelect, SearchNarrowsIgnoringCaseAndThePickIsReported) {
    SelectPage p;
    QSignalSpy picked(p.select, &SearchableSelect::picked);
    EXPECT_EQ(p.select->findChild<QLabel*>(QStringLiteral("selectTextLabel"))->text(), QStringLiteral("Geologist"));

    tap(p.select);
    ASSERT_TRUE(waitUntil([&] { return p.dialog() != nullptr; }));
    ChoiceDialog* dialog = p.dialog();
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Choose a Geologist"));
    EXPECT_EQ(dialog->searchEdit()->placeholderText(), QStringLiteral("Search option"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("choiceCancelButton"))->text(), QStringLiteral("CANCEL"));
    EXPECT_EQ(dialog->shownItems().size(), 4);

    QTest::keyClicks(dialog->searchEdit(), QStringLiteral("aNa"));
    EXPECT_EQ(labels(dialog->shownItems()), QStringList({"Ana Ruiz", "Mariana Lopez", "ANAHI Cruz"}));
    // Adds to the text already typed, making "aNah", which only "ANAHI Cruz" contains.
    QTest::keyClicks(dialog->searchEdit(), QStringLiteral("h"));
    EXPECT_EQ(labels(dialog->shownItems()), QStringList({"ANAHI Cruz"}));

    QListView* list = dialog->listView();
    // An item view receives its mouse events on the viewport, and visualRect is given in the
    // viewport's coordinates. Row 0 is counted in the narrowed list; in the full one it would be
    // "Bob Stone".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return picked.count() == 1; }));
    EXPECT_EQ(picked.at(0).at(0).value<PickListItem>().label, QStringLiteral("ANAHI Cruz"));
    // The holder gets the item's value as text, not its label; the label is what the field shows
    // for it.
    EXPECT_EQ(p.holder.text(), QStringLiteral("4"));
    EXPECT_EQ(p.select->shownLabel(), QStringLiteral("ANAHI Cruz"));
    EXPECT_EQ(p.window.navigator()->depth(), 2);
}

TEST(SearchableSelect, CancelOrTapBesidePicksNothing) {
    SelectPage p;
    // Starts from an existing choice, so the test can tell that cancelling keeps the old value
    // instead of emptying it.
    p.select->setValueText(QStringLiteral("2"));
    QSignalSpy picked(p.select, &SearchableSelect::picked);
    runDetached(p.select->openChoices(), QStringLiteral("test"));
    tap(p.dialog()->findChild<QPushButton*>(QStringLiteral("choiceCancelButton")));
    runDetached(p.select->openChoices(), QStringLiteral("test"));
    ASSERT_TRUE(waitUntil([&] { return p.dialog() != nullptr; }));
    // A point in the corner of the dialog's page, outside the box with the choices.
    tapAt(p.dialog(), QPoint(3, 3));
    settle();
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(p.holder.text(), QStringLiteral("2"));
    EXPECT_EQ(p.window.navigator()->depth(), 2);
}

TEST(SearchableSelect, ProgramChoicesShowTheirLabelWithoutReporting) {
    SelectPage p;
    QSignalSpy picked(p.select, &SearchableSelect::picked);
    p.holder.setText(QStringLiteral("3"));  // the edit fill
    EXPECT_EQ(p.select->shownLabel(), QStringLiteral("Mariana Lopez"));
    p.holder.clear();  // the clear after a save
    // An empty holder means no chosen label, and the text label falls back to the hint. The two
    // are read separately because the hint is not a choice.
    EXPECT_EQ(p.select->shownLabel(), QString());
    EXPECT_EQ(p.select->findChild<QLabel*>(QStringLiteral("selectTextLabel"))->text(), QStringLiteral("Geologist"));
    // A value set before its catalog arrived shows once the items come.
    p.select->setItems({});
    p.holder.setText(QStringLiteral("1"));
    EXPECT_EQ(p.select->shownLabel(), QString());
    p.select->setItems(geologists());
    EXPECT_EQ(p.select->shownLabel(), QStringLiteral("Bob Stone"));
    EXPECT_EQ(picked.count(), 0);
}

// What the field shows is painted grey (0x80) while it is the hint and in the theme's black
// (0x33) once an item is chosen.
TEST(SearchableSelect, PaintsTheHintGreyAndAChosenLabelBlack) {
    SelectPage p;  // shown
    auto* text = p.select->findChild<QLabel*>(QStringLiteral("selectTextLabel"));
    // The darkest pixel of the shown text, as the sum of its three channels.
    const auto darkest = [text] {
        const QImage picture = text->grab().toImage();
        int least = 3 * 255;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                least = std::min(least, qRed(pixel) + qGreen(pixel) + qBlue(pixel));
            }
        }
        return least;
    };
    // The limits lie between the two colours. The grey sums to 3 * 128 = 384 and must stay at or
    // above 336; the black sums to 3 * 51 = 153 and must stay at or below 192, which leaves room
    // for smoothing.
    EXPECT_GE(darkest(), 3 * 0x70) << "the hint";
    p.holder.setText(QStringLiteral("2"));
    EXPECT_EQ(text->text(), QStringLiteral("Ana Ruiz"));
    EXPECT_LE(darkest(), 3 * 0x40) << "the chosen label";
    p.holder.clear();
    EXPECT_GE(darkest(), 3 * 0x70) << "the hint again";
}

TEST(SearchableSelect, NamedDialogAndCentredLabel) {
    // The three texts are the hint, the dialog's title and the search field's placeholder. With
    // the hint alone, the title is made from it, as in "Choose a Geologist".
    SearchableSelect::Options options(QStringLiteral("Choose a tab"), QStringLiteral("Pick a tab to show"),
                                      QStringLiteral("Search tab name"));
    options.centerLabel = true;
    SelectPage p(options);
    // The alignment is a set of flags that may also hold a vertical part, so only the horizontal
    // bit is tested.
    EXPECT_TRUE(p.select->findChild<QLabel*>(QStringLiteral("selectTextLabel"))->alignment() & Qt::AlignHCenter);
    runDetached(p.select->openChoices(), QStringLiteral("test"));
    EXPECT_EQ(p.dialog()->titleLabel()->text(), QStringLiteral("Pick a tab to show"));
    EXPECT_EQ(p.dialog()->searchEdit()->placeholderText(), QStringLiteral("Search tab name"));
}

// The value text is what ends up in the holder, so each kind of value needs a plain form: 12
// without decimals, 2.5 with its one decimal, and a text unchanged.
TEST(PickListItem, ValueTextAndFilter) {
    PickListItem whole{qint64(12), QStringLiteral("a")};
    PickListItem real{2.5, QStringLiteral("b")};
    PickListItem text{QStringLiteral("GR"), QStringLiteral("c")};
    EXPECT_EQ(whole.valueText(), QStringLiteral("12"));
    EXPECT_EQ(real.valueText(), QStringLiteral("2.5"));
    EXPECT_EQ(text.valueText(), QStringLiteral("GR"));
    EXPECT_EQ(labels(PickListItem::filter(geologists(), QStringLiteral("RUIZ"))), QStringList({"Ana Ruiz"}));
    // An empty search text keeps every item, which is how the dialog can open with the full list.
    EXPECT_EQ(PickListItem::filter(geologists(), QString()).size(), 4u);
}

}  // namespace
}  // namespace kelmaro::test
