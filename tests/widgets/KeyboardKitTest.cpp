// The kit by keyboard alone: every key goes to the widget that has the focus, as a user without
// a mouse presses it. The data table, the drop-downs and their choice dialog, the date field,
// buttons, the side menu and the routes of the navigator; and the names a screen reader reads.
#include "support/KeyDrive.h"
#include "support/KitHarness.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"
#include "support/UnnamedControls.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/DialogRoute.h"
#include "widgets/IconButton.h"
#include "widgets/KeyboardNet.h"
#include "widgets/OverlayLoader.h"
#include "widgets/SearchableSelect.h"
#include "widgets/SideMenu.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro::test {
namespace KeyboardKitCases {

// Null if the running instance is not a QApplication, since the cast checks the real type.
QApplication* app() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The nets the application frame installs on every screen.
void installNets() {
    // Several tests call this on the one application object, so a repeated install must not add
    // up: the button tests below expect exactly one click for one Enter.
    KeyboardNet::install(app());
    AccessibleNames::install(app());
}

// Row i runs from i * 10 to i * 10 + 10 and has the key 100 + i: row 2 reads "20.000", "30.000",
// "GR" and has the key 102. The tests work out the expected key from the row number by this rule.
QList<DataRow> rows(int count, bool tappable = true) {
    QList<DataRow> out;
    for (int i = 0; i < count; ++i) {
        out << DataRow{
            {{QString::number(i * 10.0, 'f', 3), {}}, {QString::number(i * 10.0 + 10, 'f', 3), {}}, {"GR", {}}},
            QVariant::fromValue<qint64>(100 + i),
            tappable};
    }
    return out;
}

// A page with a field before a data table, so that Tab reaches the table as a user does.
struct TablePage {
    // The signal spy is declared after the window, so it is destroyed before the window and the
    // table it watches.
    NavWindow window;
    QLineEdit* before = nullptr;
    DataTable* table = nullptr;
    std::unique_ptr<QSignalSpy> tapped;

    explicit TablePage(int count, bool tappable = true) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tablePage"));
        auto* column = new QVBoxLayout(page);
        before = new QLineEdit;
        before->setObjectName(QStringLiteral("beforeEdit"));
        column->addWidget(before);
        table = new DataTable;
        table->setColumns({"GeolFrom", "GeolTo", "Lithology"});
        table->setRows(rows(count, tappable));
        column->addWidget(table);
        window.navigator()->push(page);
        tapped = std::make_unique<QSignalSpy>(table, &DataTable::rowTapped);
        // The focus is set last, once the page is in the window, so that a test's first Tab starts
        // from the field and lands on the table.
        before->setFocus();
    }
    // Gives -1 while the table has no current row.
    int current() const { return table->view()->currentIndex().row(); }
    // The second argument of the signal is the row's key. It may be called only after at least one
    // tap, because the spy's list has no last entry before that.
    qint64 lastKey() const { return tapped->last().at(1).toLongLong(); }
};

TEST(DataTableKeys, TabReachesTheTableArrowsMoveTheRowAndEnterOrSpaceOpenIt) {
    TablePage p(4);
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    ASSERT_EQ(KeyDrive::focused(), p.table->view());
    EXPECT_EQ(p.current(), 0);  // the first row is current once the table is reached

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int current;  // the current row after the key
        bool opens;
    };
    // The cases form one sequence on one table, each starting at the row the one before left. From
    // row 0, down goes to 1 and Enter opens it with the key 101; down goes to 2, which Space and
    // the keypad's Enter both open; Ctrl+End goes to 3, where another down stays. Reordering or
    // removing a case changes the rows expected after it.
    const Case cases[] = {
        {"down", Qt::Key_Down, Qt::NoModifier, 1, false},
        {"enter", Qt::Key_Return, Qt::NoModifier, 1, true},
        {"down again", Qt::Key_Down, Qt::NoModifier, 2, false},
        {"space", Qt::Key_Space, Qt::NoModifier, 2, true},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, 2, true},
        {"ctrl+end", Qt::Key_End, Qt::ControlModifier, 3, false},
        {"down past the last", Qt::Key_Down, Qt::NoModifier, 3, false},
        {"up", Qt::Key_Up, Qt::NoModifier, 2, false},
        {"ctrl+home", Qt::Key_Home, Qt::ControlModifier, 0, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, 0, false},
        {"shift+enter is no tap", Qt::Key_Return, Qt::ShiftModifier, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The taps add up over the whole sequence, so each case is measured against the count just
        // before its key.
        const int before = static_cast<int>(p.tapped->count());
        ASSERT_TRUE(KeyDrive::key(c.key, c.modifiers));
        EXPECT_EQ(p.current(), c.current);
        ASSERT_EQ(p.tapped->count(), before + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(p.tapped->last().at(0).toInt(), c.current);
            EXPECT_EQ(p.lastKey(), 100 + c.current);
        }
        // Opening a row must not move the focus, or the next case's key would go elsewhere.
        EXPECT_EQ(KeyDrive::focused(), p.table->view());
    }
    // A key held down opens the row once.
    QTest::keyPress(p.table->view(), Qt::Key_Return, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat, which is how Qt reports a key that is
    // held down. It is sent by hand because a simulated press is a fresh one.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(p.table->view(), &repeat);
    // Three taps came from the cases and the fourth from the press above; a fifth would mean that
    // the repeat opened the row again.
    EXPECT_EQ(p.tapped->count(), 4);

    // Tab leaves the table (no walk from cell to cell), Shift+Tab comes back to its row.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    EXPECT_NE(KeyDrive::focused(), p.table->view());
    ASSERT_TRUE(KeyDrive::tabTo([&](QWidget* w) { return w == p.table->view(); }, 4, true));
    // Ctrl+Home had left row 0 current, and losing the focus must not clear or move it.
    EXPECT_EQ(p.current(), 0);
}

// The rows here are made with the tappable flag off. Moving among them still works, so a user can
// read them by keyboard, but neither Enter nor Space may send the tap signal.
TEST(DataTableKeys, ALockedCollarsRowsAreWalkedButNotOpened) {
    TablePage p(3, false);
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) ASSERT_TRUE(KeyDrive::key(key));
    // One Down took the current row from 0 to 1; Enter and Space left it there.
    EXPECT_EQ(p.current(), 1);
    EXPECT_EQ(p.tapped->count(), 0);
}

TEST(DataTableKeys, TheCurrentRowFollowsItsRecordThroughANewList) {
    struct Case {
        const char* name;
        QList<qint64> keys;  // the new list's keys
        int expected;        // the current row after it
    };
    // Each case starts at row 2, whose key is 102. With 99 added on top that key lies at row 3, so
    // the current row moves along. With 102 gone from a list of three, row 2 now holds 103. With
    // only two rows left, row 2 no longer exists and the last one, row 1, takes its place.
    const Case cases[] = {
        {"same rows", {100, 101, 102, 103}, 2},
        {"a row added above", {99, 100, 101, 102, 103}, 3},
        {"its record gone: the row in its place", {100, 101, 103}, 2},
        {"its record gone at the end: the last row", {100, 101}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, since the list set below replaces the rows that the next case
        // would start from.
        TablePage p(4);
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Down));
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Down));
        ASSERT_EQ(p.current(), 2);
        QList<DataRow> fresh;
        // These rows have a single cell although the table has three columns; only the keys matter
        // for finding the record again.
        for (qint64 key : c.keys) fresh << DataRow{{{QString::number(key), {}}}, QVariant::fromValue(key), true};
        p.table->setRows(fresh);
        EXPECT_EQ(p.current(), c.expected);
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
        // Enter must open the record that now lies in the current row, not the one remembered from
        // the old list: in the third case that is 103.
        EXPECT_EQ(p.lastKey(), c.keys.at(c.expected));
    }
}

// Whether the row is drawn inside the focus frame: the kmOrangeDark line along its top.
bool framed(DataTable* table, int row) {
    QTableView* view = table->view();
    // Column 1 is the middle one of three, so the sampled point lies away from the left and right
    // ends of the row, where the frame's side lines would be.
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    const QImage picture = view->viewport()->grab().toImage();
    const qreal scale = picture.devicePixelRatio();
    // The cell is measured in logical pixels and the picture in device pixels. At a ratio of 2 the
    // point (100, 40) is read from the pixel (200, 80); without the scale a dense screen would
    // give the colour of another place.
    const QColor top = picture.pixelColor(QPoint(cell.center().x(), cell.top()) * scale);
    return top == KelmaroTheme::kmOrangeDark();
}

TEST(DataTableKeys, TheCurrentRowShowsInTheThemesFrameWhileTheTableHasTheFocus) {
    TablePage p(3);
    // The field before the table still has the focus here, so no row may be framed yet.
    EXPECT_FALSE(framed(p.table, 0));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    EXPECT_TRUE(framed(p.table, 0));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Down));
    EXPECT_FALSE(framed(p.table, 0));
    EXPECT_TRUE(framed(p.table, 1));
    // Qt reports Shift+Tab as a key of its own, Backtab, with Shift held. It takes the focus back
    // to the field, and the frame must go with it.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_FALSE(framed(p.table, 1));
}

TEST(DataTableKeys, TheAreaAroundATallTableScrollsTheCurrentRowIntoSight) {
    // The table's view gets a fixed height of 30 * 40 + 60 = 1260 pixels in a window 400 high.
    // Most of the table therefore lies outside the window, and row 20 can come into sight only if
    // the scroll area around it moves.
    NavWindow w(QSize(600, 400));
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("tabScrollArea"));
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* table = new DataTable;
    table->setColumns({"GeolFrom", "GeolTo", "Lithology"});
    table->setRows(rows(30));
    // As a tab shows it: all its rows, the column around it scrolls.
    table->view()->setFixedHeight(30 * 40 + 60);
    column->addWidget(table);
    area->setWidget(content);
    w.navigator()->push(area);
    table->view()->setFocus();
    // Lets the layout and the focus change take effect before the keys are sent; the geometry read
    // below depends on both.
    settle();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(KeyDrive::key(Qt::Key_Down));
    settle();
    QTableView* view = table->view();
    ASSERT_EQ(view->currentIndex().row(), 20);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    const QRect cell = view->visualRect(view->currentIndex());
    // The cell is given in the table's own coordinates, so it is mapped to the visible part of the
    // scroll area. Its top must not lie above that part nor its bottom below it, which means that
    // the whole row shows and not just an edge.
    const QPoint top = view->viewport()->mapTo(area->viewport(), cell.topLeft());
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + cell.height(), area->viewport()->height());
}

// The order is not alphabetical, so a list that sorted its items would fail the tests that count
// moves. "an" occurs in Andesite and Granite only, which the typing cases rely on.
PickList rocks() {
    return {PickListItem{qint64(1), QStringLiteral("Basalt")}, PickListItem{qint64(2), QStringLiteral("Andesite")},
            PickListItem{qint64(3), QStringLiteral("Granite")}, PickListItem{qint64(4), QStringLiteral("Gabbro")}};
}

// A form with a field before a drop-down.
struct SelectForm {
    NavWindow window;
    TextHolder holder;
    QLineEdit* before = nullptr;
    SearchableSelect* select = nullptr;

    explicit SelectForm(SearchableSelect::Options options = SearchableSelect::Options(QStringLiteral("Lithology"))) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("formPage"));
        auto* column = new QVBoxLayout(page);
        before = new QLineEdit;
        before->setObjectName(QStringLiteral("beforeEdit"));
        column->addWidget(before);
        select = new SearchableSelect(std::move(options), &holder);
        select->setObjectName(QStringLiteral("lithologySelect"));
        select->setItems(rocks());
        column->addWidget(select);
        column->addStretch(1);
        window.navigator()->push(page);
        // The focus starts in the field, so each test has to reach the drop-down by Tab or set the
        // focus itself.
        before->setFocus();
    }
    // Null whenever the top route is something else, such as the form itself. The tests use this
    // both to get the dialog and to check whether it is open.
    ChoiceDialog* dialog() const { return qobject_cast<ChoiceDialog*>(window.navigator()->top()); }
};

TEST(SearchableSelectKeys, EnterSpaceAltDownOrF4OpenTheChoicesWithTheSearchBoxFocused) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Case cases[] = {
        {"enter", Qt::Key_Return, Qt::NoModifier, true}, {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"space", Qt::Key_Space, Qt::NoModifier, true},  {"alt+down", Qt::Key_Down, Qt::AltModifier, true},
        {"f4", Qt::Key_F4, Qt::NoModifier, true},        {"down alone", Qt::Key_Down, Qt::NoModifier, false},
        {"a letter", Qt::Key_B, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectForm f;
        ASSERT_TRUE(KeyDrive::tabTo([&](QWidget* w) { return w == f.select; }, 3));
        ASSERT_TRUE(KeyDrive::key(c.key, c.modifiers));
        settle();
        // Checked in both directions: a key that should not open the choices must leave the form
        // on top.
        ASSERT_EQ(f.dialog() != nullptr, c.opens);
        if (!c.opens) continue;
        EXPECT_EQ(KeyDrive::focused(), f.dialog()->searchEdit());
        EXPECT_EQ(f.dialog()->currentRow(), 0);  // the first item is marked
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Escape));
        settle();
        EXPECT_EQ(f.dialog(), nullptr);
        // Escape must not choose the marked first item, so the holder stays empty.
        EXPECT_EQ(f.holder.text(), QString());
        EXPECT_EQ(KeyDrive::focused(), f.select);  // back where the user was
    }
}

TEST(SearchableSelectKeys, ArrowsMoveTheMarkWhileTypingNarrowsAndEnterPicksTheMarkedItem) {
    struct Case {
        const char* name;
        QString typed;
        std::vector<Qt::Key> moves;
        QString picked;  // the label chosen by Enter, empty when nothing is
    };
    // The moves start at the marked item, Basalt at first. Typing "an" leaves Andesite and Granite
    // and marks Andesite, so one Down then reaches Granite. All four items fit on one page, so
    // Page Down lands on the last, Gabbro. The mark stops at both ends and does not wrap round.
    const Case cases[] = {
        {"the first item", "", {}, "Basalt"},
        {"two down", "", {Qt::Key_Down, Qt::Key_Down}, "Granite"},
        {"down past the end stays on the last", "", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "Gabbro"},
        {"down then up", "", {Qt::Key_Down, Qt::Key_Up}, "Basalt"},
        {"up above the first stays on it", "", {Qt::Key_Up}, "Basalt"},
        {"page down", "", {Qt::Key_PageDown}, "Gabbro"},
        {"typing narrows and marks the first match", "an", {}, "Andesite"},
        {"typing then down", "an", {Qt::Key_Down}, "Granite"},
        {"a text nothing matches", "zz", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectForm f;
        // The spy is connected before the dialog opens, so that a pick made too early would be
        // counted as well.
        QSignalSpy picked(f.select, &SearchableSelect::picked);
        ASSERT_TRUE(KeyDrive::tabTo([&](QWidget* w) { return w == f.select; }, 3));
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
        settle();
        ASSERT_NE(f.dialog(), nullptr);
        ASSERT_TRUE(KeyDrive::type(c.typed));
        for (Qt::Key key : c.moves) ASSERT_TRUE(KeyDrive::key(key));
        EXPECT_EQ(KeyDrive::focused(), f.dialog()->searchEdit());  // the typing stays in the box
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
        settle();
        if (c.picked.isEmpty()) {
            // Enter with an empty list must neither close the dialog nor report a pick.
            EXPECT_NE(f.dialog(), nullptr);  // nothing to pick: the dialog stays
            EXPECT_EQ(picked.count(), 0);
            continue;
        }
        EXPECT_EQ(f.dialog(), nullptr);
        ASSERT_EQ(picked.count(), 1);
        // The drop-down shows the label of the item picked, not its key.
        EXPECT_EQ(f.select->shownLabel(), c.picked);
        EXPECT_EQ(KeyDrive::focused(), f.select);
    }
}

TEST(SearchableSelectKeys, TabWalksTheChoiceDialogAndEnterInTheListPicks) {
    SelectForm f;
    f.select->setFocus();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Space));
    settle();
    ASSERT_NE(f.dialog(), nullptr);
    // Tab stays inside the dialog: its search box, its list and its cancel button.
    const QStringList walk = KeyDrive::tabWalk(6);
    // Six steps from the search box make two full rounds of the three controls, so a Tab that
    // escaped to the form behind would show up in the names.
    EXPECT_EQ(walk, QStringList({"choiceListView", "choiceCancelButton", "choiceSearchEdit", "choiceListView",
                                 "choiceCancelButton", "choiceSearchEdit"}));
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("choiceListView")));
    // The mark stands on the first item when the list takes the focus, so one Down reaches
    // Andesite.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Down));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    settle();
    EXPECT_EQ(f.dialog(), nullptr);
    // The holder keeps the item's key as text: 2 is the key of Andesite in the list above.
    EXPECT_EQ(f.holder.text(), QStringLiteral("2"));
    // Enter on the cancel button cancels.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    settle();
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("choiceCancelButton")));
    // The nets are in place before Enter is pressed on the cancel button, as they are under the
    // application's frame; the button tests below check that Enter then clicks the focused button.
    installNets();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    settle();
    EXPECT_EQ(f.dialog(), nullptr);
    // The dialog was opened a second time and cancelled, so the first pick must still stand.
    EXPECT_EQ(f.holder.text(), QStringLiteral("2"));
}

TEST(SearchableSelectAccessibility, AComboBoxNamedByItsCaptionOrHintWhoseValueIsTheChosenLabel) {
    SearchableSelect::Options captioned(QStringLiteral("Choose a rock"));
    captioned.caption = QStringLiteral("Lithology");
    struct Case {
        const char* name;
        SearchableSelect::Options options;
        QString accessibleName;
        QString expected;
    };
    // The captioned case has a hint as well, "Choose a rock", so it shows that the caption goes
    // before the hint. The hint is next, and the dialog's title serves only when neither is there.
    // A name set on the widget itself wins over the title.
    const Case cases[] = {
        {"its caption", captioned, QString(), "Lithology"},
        {"its hint", SearchableSelect::Options(QStringLiteral("Geologist")), QString(), "Geologist"},
        {"a name given", SearchableSelect::Options(QString(), QStringLiteral("Pick a tab to show")), "Choose a tab",
         "Choose a tab"},
        {"nothing but its dialog's title", SearchableSelect::Options(QString(), QStringLiteral("Pick a tab to show")),
         QString(), "Pick a tab to show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectForm f(c.options);
        if (!c.accessibleName.isEmpty()) f.select->setAccessibleName(c.accessibleName);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(f.select);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.expected);
        EXPECT_EQ(accessible->text(QAccessible::Value), QString());
        // The value is set by its key, 3, but a screen reader must be told the label, "Granite";
        // the key means nothing to a listener.
        f.select->setValueText(QStringLiteral("3"));
        EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Granite"));
        EXPECT_TRUE(accessible->state().focusable);
    }
    // The reader's press opens the choices.
    SelectForm f;
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(f.select)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // This reaches the widget through the accessibility interface alone, with no key or mouse
    // event, so the drop-down has to answer the action itself.
    actions->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_NE(f.dialog(), nullptr);
}

TEST(DateFieldKeys, AltDownOpensThePickerTypedDatesAreTakenAndTheFieldIsNamed) {
    installNets();
    NavWindow w;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("datePage"));
    auto* field = new DateField(QStringLiteral("Logged Date"), page);
    field->setObjectName(QStringLiteral("loggedDateField"));
    // The page has no layout, so the field is placed by hand.
    field->setGeometry(20, 20, 300, 40);
    w.navigator()->push(page);
    field->lineEdit()->setFocus();
    // The name is asked of the inner line edit, not of the field around it, because the inner one
    // takes the focus and is what a screen reader announces.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field->lineEdit())->text(QAccessible::Name),
              QStringLiteral("Logged Date"));

    ASSERT_TRUE(KeyDrive::type(QStringLiteral("05/01/2024")));
    // The text is read month first: 05/01/2024 is the first of May, not the fifth of January. The
    // time of day is midnight.
    EXPECT_EQ(field->date(), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Down, Qt::AltModifier));
    settle();
    auto* picker = qobject_cast<DatePickerDialog*>(w.navigator()->top());
    ASSERT_NE(picker, nullptr);
    // The description of an empty list of finds is an empty string, so on failure the message
    // names the controls that lack a name.
    EXPECT_EQ(UnnamedControls::describe(UnnamedControls::find(picker)), QString());
    // The calendar may hand the focus to the day grid inside it, so either of the two is accepted.
    EXPECT_TRUE(picker->calendar()->isAncestorOf(KeyDrive::focused()) || KeyDrive::focused() == picker->calendar());
    // The arrows walk the days; Enter picks the day.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Right));
    // The picker opened on the typed date, 1 May, so one step right and Enter give 05/02/2024.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    settle();
    EXPECT_EQ(w.navigator()->top()->content(), page);
    EXPECT_EQ(field->text(), QStringLiteral("05/02/2024"));
    EXPECT_EQ(KeyDrive::focused(), field->lineEdit());
    // Escape leaves the picker and the date as they were.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Down, Qt::AltModifier));
    settle();
    ASSERT_NE(qobject_cast<DatePickerDialog*>(w.navigator()->top()), nullptr);
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Escape));
    settle();
    // The text still carries the day picked before, which shows that Escape handed nothing back to
    // the field.
    EXPECT_EQ(field->text(), QStringLiteral("05/02/2024"));
}

TEST(KeyboardNet, EnterOnTheFocusedButtonClicksItOnceAsSpaceDoes) {
    installNets();
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool enabled;
        int clicks;
    };
    // Ctrl+Enter is listed so that the net takes a plain Enter only and leaves combinations to
    // others. The keypad's Enter is a separate key code in Qt and comes with its own modifier, so
    // it needs a case of its own.
    const Case keys[] = {
        {"enter", Qt::Key_Return, Qt::NoModifier, true, 1},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, true, 1},
        {"space", Qt::Key_Space, Qt::NoModifier, true, 1},
        {"ctrl+enter", Qt::Key_Return, Qt::ControlModifier, true, 0},
        {"a disabled button", Qt::Key_Return, Qt::NoModifier, false, 0},
    };
    // The three kinds are run through the same keys, because Qt's button classes do not treat
    // Enter alike while Space clicks each of them.
    for (const char* kind : {"QPushButton", "QToolButton", "QCheckBox"}) {
        for (const Case& c : keys) {
            SCOPED_TRACE(std::string(kind) + ", " + c.name);
            NavWindow w;
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* edit = new QLineEdit;
            column->addWidget(edit);
            QAbstractButton* button = nullptr;
            if (QString::fromLatin1(kind) == "QPushButton") button = new QPushButton(QStringLiteral("Save"));
            if (QString::fromLatin1(kind) == "QToolButton") button = new QToolButton;
            if (QString::fromLatin1(kind) == "QCheckBox") button = new QCheckBox(QStringLiteral("Tick"));
            // Set for each kind, because their default policies differ and the Tab below has to
            // stop on the button.
            button->setFocusPolicy(Qt::StrongFocus);
            button->setEnabled(c.enabled);
            column->addWidget(button);
            w.navigator()->push(page);
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            edit->setFocus();
            // Enter in a field next to the button presses nothing.
            ASSERT_TRUE(KeyDrive::key(c.key, c.modifiers));
            EXPECT_EQ(clicked.count(), 0);
            if (c.enabled) {
                ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
                ASSERT_EQ(KeyDrive::focused(), button);
            } else {
                // Qt refuses the focus to a disabled widget, so the key below goes to the field
                // once more and the button must stay unclicked.
                button->setFocus();
            }
            ASSERT_TRUE(KeyDrive::key(c.key, c.modifiers));
            // The spy has counted since before the first key, so a click caused from the field
            // would show here too.
            EXPECT_EQ(clicked.count(), c.clicks);
        }
    }
    // An Enter held down clicks once.
    NavWindow w;
    auto* button = new QPushButton(QStringLiteral("Save"));
    w.navigator()->push(button);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    button->setFocus();
    QTest::keyPress(button, Qt::Key_Return);
    // The repeat is sent between the press and the release, as happens when a key is held; the net
    // must pass over it.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeat);
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(KeyboardNet, APlainScrollAreaIsNoStopOfTabButItsControlsAre) {
    installNets();
    NavWindow w;
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("bodyScrollArea"));
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* first = new QLineEdit;
    first->setObjectName(QStringLiteral("firstEdit"));
    auto* notes = new QPlainTextEdit;
    notes->setObjectName(QStringLiteral("notesEdit"));
    // A plain text edit otherwise takes Tab as a character to insert, and the walk below would end
    // in it.
    notes->setTabChangesFocus(true);
    column->addWidget(first);
    column->addWidget(notes);
    area->setWidget(content);
    w.navigator()->push(area);
    settle();
    // A QScrollArea is a Tab stop by default, so this value comes from the net. Without it, the
    // user would have to press Tab once more at a place where nothing can be entered.
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    // The text areas, which scroll themselves, keep theirs.
    EXPECT_EQ(notes->focusPolicy(), Qt::StrongFocus);
    first->setFocus();
    // Two steps bring the walk back to where it started, so the scroll area is not a stop on
    // either step.
    EXPECT_EQ(KeyDrive::tabWalk(2), QStringList({"notesEdit", "firstEdit"}));
}

TEST(AccessibleNamesNet, ATextFieldGivenNoNameIsNamedByItsHint) {
    installNets();
    NavWindow w;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* hinted = new QPlainTextEdit;
    hinted->setPlaceholderText(QStringLiteral("Comments..."));
    auto* line = new QLineEdit;
    line->setPlaceholderText(QStringLiteral("Hole Id..."));
    auto* named = new QLineEdit;
    named->setPlaceholderText(QStringLiteral("Enter the name of the new profile..."));
    named->setAccessibleName(QStringLiteral("Profile name"));
    for (QWidget* field : std::initializer_list<QWidget*>{hinted, line, named}) column->addWidget(field);
    w.navigator()->push(page);
    // The names are read only after pending events have run, when the page has been shown and the
    // net has had its chance to act on the fields.
    settle();
    auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    EXPECT_EQ(name(hinted), QStringLiteral("Comments..."));
    EXPECT_EQ(name(line), QStringLiteral("Hole Id..."));
    // This field has both a hint and a name, and the given name must not be overwritten by the
    // hint.
    EXPECT_EQ(name(named), QStringLiteral("Profile name"));
    EXPECT_EQ(UnnamedControls::describe(UnnamedControls::find(page)), QString());
    // A field with neither a name nor a hint is what the walk reports.
    auto* bare = new QLineEdit;
    bare->setObjectName(QStringLiteral("bareEdit"));
    column->addWidget(bare);
    settle();
    const auto unnamed = UnnamedControls::find(page);
    // The field is added after the page was shown and has no hint, so there is nothing to take a
    // name from. It must be the one find; the three fields above have names by now.
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].objectName, QStringLiteral("bareEdit"));
    // The second argument lists object names to leave out, so a known exception does not fail a
    // check of a whole page.
    EXPECT_TRUE(UnnamedControls::find(page, {QStringLiteral("bareEdit")}).empty());
}

// The home shell as the side menu meets it: a field of the screen behind the open menu.
struct MenuShell {
    NavWindow window;
    QWidget* shell = nullptr;
    QToolButton* menuButton = nullptr;
    QLineEdit* behind = nullptr;
    SideMenu* menu = nullptr;

    MenuShell() {
        // With no slide the menu is open or closed as soon as the key is handled, so the tests can
        // check it without waiting. The setting is static and stays in force for later menus in
        // the same process.
        SideMenu::setSlideDuration(0);
        shell = new QWidget;
        shell->setObjectName(QStringLiteral("homeShell"));
        auto* column = new QVBoxLayout(shell);
        menuButton = new QToolButton;
        menuButton->setObjectName(QStringLiteral("menuButton"));
        menuButton->setFocusPolicy(Qt::StrongFocus);
        behind = new QLineEdit;
        behind->setObjectName(QStringLiteral("behindEdit"));
        column->addWidget(menuButton);
        column->addWidget(behind);
        menu = new SideMenu(shell);
        auto* entries = new QWidget;
        auto* list = new QVBoxLayout(entries);
        for (const char* name : {"dashboardEntryButton", "projectListEntryButton", "settingsEntryButton"}) {
            // Cuts the 11 letters of "EntryButton" off the object name to get the caption:
            // "dashboardEntryButton" becomes "dashboard".
            auto* entry = new QPushButton(QString::fromLatin1(name).chopped(11));
            entry->setObjectName(QString::fromLatin1(name));
            list->addWidget(entry);
        }
        menu->setContent(entries);
        window.navigator()->push(shell);
        QObject::connect(menuButton, &QToolButton::clicked, menu, &SideMenu::toggle);
        // The menu button has the focus when the menu opens, so it is the place to which closing
        // must return it.
        menuButton->setFocus();
    }
};

TEST(SideMenuKeys, TheOpenMenuKeepsTabInsideAndEscapeGivesTheFocusBack) {
    installNets();
    MenuShell s;
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(s.menu->isOpen());
    // Opening moves the focus to the first entry, not to the menu's close button, so Enter at once
    // acts on an entry.
    EXPECT_EQ(KeyDrive::focused()->objectName(), QStringLiteral("dashboardEntryButton"));
    // Round the menu's controls, forwards and backwards, never to the screen behind it.
    EXPECT_EQ(KeyDrive::tabWalk(4), QStringList({"projectListEntryButton", "settingsEntryButton", "sideMenuCloseButton",
                                                 "dashboardEntryButton"}));
    // The walk above ended on the first entry, so one step back wraps round to the close button
    // and the next reaches the last entry.
    EXPECT_EQ(KeyDrive::tabWalk(2, true), QStringList({"sideMenuCloseButton", "settingsEntryButton"}));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Escape));
    EXPECT_FALSE(s.menu->isOpen());
    EXPECT_EQ(KeyDrive::focused(), s.menuButton);
    // Closed, Tab reaches the screen again.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    // The field lies right after the menu button, so a single Tab from there shows that the closed
    // menu no longer holds the keys.
    EXPECT_EQ(KeyDrive::focused(), s.behind);

    // The close button, by Enter, does as Escape does.
    s.menuButton->setFocus();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Space));
    ASSERT_TRUE(s.menu->isOpen());
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("sideMenuCloseButton"), 5));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    EXPECT_FALSE(s.menu->isOpen());
    EXPECT_EQ(KeyDrive::focused(), s.menuButton);
}

// The modal routes: each keeps Tab inside it, and Escape closes it as a tap beside does.
TEST(ModalRouteKeys, TabStaysInsideAndEscapeClosesAsATapBesideDoes) {
    installNets();
    struct Case {
        const char* name;
        std::function<Route*()> make;
        QStringList walk;  // where Tab goes, from the route's first control
        bool escapeCloses;
    };
    // Each walk is one step longer than the route has controls, so that its last name proves the
    // return to the start: three controls in the dialog give four names, and the alert with a
    // single button gives that button twice. The alert that a tap beside does not close must
    // ignore Escape as well.
    const Case cases[] = {
        {"a dialog",
         [] {
             auto* d = new DialogRoute(QStringLiteral("New profile."));
             auto* edit = new QLineEdit;
             edit->setObjectName(QStringLiteral("nameEdit"));
             d->setContent(edit);
             d->addCloseButton(QStringLiteral("CANCEL"), QStringLiteral("cancelButton"));
             d->addCloseButton(QStringLiteral("OK"), QStringLiteral("okButton"), true);
             return d;
         },
         {"cancelButton", "okButton", "nameEdit", "cancelButton"},
         true},
        {"an alert with a cancel button",
         [] { return new Alert(AlertOptions(AlertKind::Confirm, QStringLiteral("Are you sure?")).setCancel()); },
         {"alertConfirmButton", "alertCancelButton", "alertConfirmButton"},
         true},
        {"an alert a tap beside does not close",
         [] { return new Alert(AlertOptions(AlertKind::Info, QStringLiteral("Wait.")).setBarrierDismissible(false)); },
         {"alertConfirmButton", "alertConfirmButton"},
         false},
        {"a bottom sheet",
         [] {
             auto* s = new BottomSheet(QStringLiteral("Actions to do"));
             s->addEntry(QIcon(), QStringLiteral("Edit record"), QStringLiteral("editRecordButton"), [] {});
             s->addEntry(QIcon(), QStringLiteral("Delete"), QStringLiteral("deleteRecordButton"), [] {});
             return s;
         },
         {"deleteRecordButton", "editRecordButton", "deleteRecordButton"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavWindow w;
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("belowPage"));
        auto* column = new QVBoxLayout(page);
        auto* behind = new QPushButton(QStringLiteral("Behind"));
        behind->setObjectName(QStringLiteral("behindButton"));
        column->addWidget(behind);
        w.navigator()->push(page);
        // The button behind has the focus before the route opens, so it is the place to come back
        // to, and a Tab that leaked out of the route could reach it.
        behind->setFocus();
        Route* route = c.make();
        // The result is awaited in the background, because the route closes only on a key that
        // this test still has to send.
        auto answer = awaitInBackground(w.navigator()->push(route));
        // The route may hold the focus itself instead of one of its controls, so both are accepted
        // here and the next step goes on to a control.
        ASSERT_TRUE(route->isAncestorOf(KeyDrive::focused()) || KeyDrive::focused() == route);
        // From the route's first control on.
        ASSERT_TRUE(KeyDrive::tabTo([&](QWidget* f) { return f != route && route->isAncestorOf(f); }, 2));
        EXPECT_EQ(KeyDrive::tabWalk(static_cast<int>(c.walk.size())), c.walk);
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Escape));
        settle();
        // True on both sides when the route should have stayed on top, and false on both when
        // Escape should have closed it.
        EXPECT_EQ(w.navigator()->top() == route, !c.escapeCloses);
        if (c.escapeCloses) {
            ASSERT_TRUE(answer.done());
            // An invalid value is how a caller tells a dismissed route from one that was answered.
            EXPECT_FALSE(answer.get().isValid());  // as a tap beside: no result
            EXPECT_EQ(KeyDrive::focused(), behind);
        }
    }
}

TEST(ModalRouteKeys, AnOpenedRouteLeavesTheKeyboardInTheWindow) {
    // A part shown before it lies in its route would open as a window of its own for a moment and
    // take the keyboard away from the application's window.
    struct Case {
        const char* name;
        std::function<Route*()> make;
    };
    const Case cases[] = {
        {"a dialog with a title", [] { return new DialogRoute(QStringLiteral("New profile.")); }},
        {"an alert with a text", [] { return new Alert(AlertOptions(AlertKind::Error, QStringLiteral("Failed."))); }},
        {"a bottom sheet with a title", [] { return new BottomSheet(QStringLiteral("Actions to do")); }},
        {"a choice dialog",
         [] { return new ChoiceDialog(QStringLiteral("Choose a Rock"), QStringLiteral("Search option"), rocks()); }},
        {"a date picker", [] { return new DatePickerDialog(QDate(2024, 5, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavWindow w;
        auto* field = new QLineEdit;
        w.navigator()->push(field);
        field->setFocus();
        settle();
        Route* route = c.make();
        // Events run between making the route and pushing it, so a part that had wrongly been
        // shown as a window of its own would have time to appear and take the activation.
        settle();
        w.navigator()->push(route);
        settle();
        // Checked before the focus itself: if another window were active, keys typed by the user
        // would not arrive here, whatever this window's own focus widget is.
        EXPECT_EQ(QApplication::activeWindow(), w.window());
        ASSERT_NE(KeyDrive::focused(), nullptr);
        EXPECT_TRUE(KeyDrive::focused() == route || route->isAncestorOf(KeyDrive::focused()));
    }
}

TEST(BottomSheetKeys, TheFirstEntryTakesTheFocusAndEnterRunsIt) {
    installNets();
    NavWindow w;
    auto* below = new QPushButton(QStringLiteral("Row"));
    w.navigator()->push(below);
    below->setFocus();
    auto* sheet = new BottomSheet(QStringLiteral("Actions to do"));
    int edits = 0;
    int deletes = 0;
    sheet->addEntry(QIcon(), QStringLiteral("Edit record"), QStringLiteral("editRecordButton"), [&] { ++edits; });
    sheet->addEntry(QIcon(), QStringLiteral("Delete"), QStringLiteral("deleteRecordButton"), [&] { ++deletes; });
    w.navigator()->push(sheet);
    // The first entry has the focus as soon as the sheet is pushed, with no events run in between.
    ASSERT_EQ(KeyDrive::focused()->objectName(), QStringLiteral("editRecordButton"));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    EXPECT_EQ(edits, 1);
    // Running an entry leaves the sheet open here, so Tab goes on from the first entry to the
    // second.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Space));
    EXPECT_EQ(deletes, 1);
}

TEST(NavigatorFocus, APushedPageTakesTheFocusAndGivesItBackWhenItLeaves) {
    NavWindow w;
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("listPage"));
    auto* column = new QVBoxLayout(list);
    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("searchEdit"));
    auto* card = new QPushButton(QStringLiteral("Project North"));
    card->setObjectName(QStringLiteral("projectCard"));
    column->addWidget(search);
    column->addWidget(card);
    w.navigator()->push(list);
    // The card is the second control of the page. Had the search box been used, a return to the
    // page's first control would pass for a remembered focus.
    card->setFocus();

    auto* next = new QWidget;
    next->setObjectName(QStringLiteral("nextPage"));
    auto* nextColumn = new QVBoxLayout(next);
    auto* hidden = new QPushButton(QStringLiteral("Hidden"));
    // Hidden explicitly, so it does not show along with its page. It comes first in the layout,
    // and a search for the first control that ignored visibility would stop on it.
    hidden->hide();
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setFocusPolicy(Qt::StrongFocus);
    nextColumn->addWidget(hidden);
    nextColumn->addWidget(back);
    w.navigator()->push(next);
    // No events are run after the push, so the focus has to move within the push itself.
    EXPECT_EQ(KeyDrive::focused(), back);  // its first control that shows
    w.navigator()->pop();
    EXPECT_EQ(KeyDrive::focused(), card);

    // A page put in place of another gives the focus back where the one it replaced took it.
    w.navigator()->push(new QPushButton(QStringLiteral("First")));
    w.navigator()->replace(new QPushButton(QStringLiteral("Second")));
    // One pop is enough to reach the list again, since the second page took the first one's place
    // and did not go on top of it. The first page's button is gone by now, so the focus to restore
    // must be the one noted when the first page was pushed.
    w.navigator()->pop();
    EXPECT_EQ(KeyDrive::focused(), card);
}

TEST(NavigatorFocus, AnAlertOpenedUnderTheOverlayGivesTheFocusBackWhereTheUserWas) {
    NavWindow w;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("holeIdEdit"));
    column->addWidget(edit);
    w.navigator()->push(page);
    edit->setFocus();
    OverlayLoader* overlay = OverlayLoader::of(page);
    // The loader covers the page before the alert opens, so by then the focus may no longer be in
    // the field. What has to be restored later is the field the user was in, not whatever held the
    // focus under the loader.
    overlay->showLoader();
    auto alert = awaitInBackground(showAlert(page, AlertOptions(AlertKind::Error, QStringLiteral("Failed."))));
    // Hiding the loader while the alert is open must not pull the focus back to the page; the
    // check below expects it in the alert, so that Enter answers the alert.
    overlay->hideLoader();
    ASSERT_TRUE(qobject_cast<Alert*>(w.navigator()->top())->isAncestorOf(KeyDrive::focused()) ||
                KeyDrive::focused() == w.navigator()->top());
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    settle();
    ASSERT_TRUE(alert.done());
    // Only now, with both the loader and the alert gone, does the field get the focus back.
    EXPECT_EQ(KeyDrive::focused(), edit);
}

}  // namespace KeyboardKitCases
}  // namespace kelmaro::test
