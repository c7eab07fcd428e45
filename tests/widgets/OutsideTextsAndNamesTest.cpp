// The kit's handling of texts from outside (cut as they are shown and printed), of fields whose
// text changes without a key press, and of the names of icon-only buttons.
#include "support/ConsoleCapture.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/Log.h"
#include "support/OutsideText.h"
#include "support/TextHolder.h"
#include "widgets/Alert.h"
#include "widgets/EditBinding.h"
#include "widgets/ErrorView.h"
#include "widgets/IconButton.h"
#include "widgets/PickListModel.h"
#include "widgets/SearchCtrlWidget.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace OutsideTextsAndNamesCases {

// One UTF-16 unit long, so a cut text is its limit plus one: 1001 units when shown and 4001 when
// printed.
const QString kEllipsis = QStringLiteral("\u2026");

// The lengths are counted in UTF-16 units, as QString counts them, and the ellipsis is added on
// top of the limit instead of taking the place of a kept unit. A text of exactly the limit comes
// back unchanged.
TEST(OutsideTextTest, CutsLongTextsToTheirShownAndPrintedLengths) {
    const QString emoji = QStringLiteral("\U0001F600");  // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        int length;
        QString expected;
    };
    // The two emoji rows pin down the surrogate rule at a limit of 5. In "abcd" plus the emoji,
    // the pair fills units 5 and 6, so a plain cut would leave half a character; the whole pair is
    // dropped and 4 units stay. In "abc" plus the emoji, the pair ends exactly at unit 5 and is
    // kept.
    const Case cases[] = {
        {"short", "abc", 5, "abc"},
        {"exactly the length", "abcde", 5, "abcde"},
        {"one over", "abcdef", 5, "abcde" + kEllipsis},
        {"empty", "", 5, ""},
        {"a pair across the cut", "abcd" + emoji + "z", 5, "abcd" + kEllipsis},
        {"a pair before the cut", "abc" + emoji + "z", 5, "abc" + emoji + kEllipsis},
    };
    for (const Case& c : cases) EXPECT_EQ(OutsideText::cut(c.text, c.length), c.expected) << c.name;
    const QString huge(5000, QLatin1Char('m'));
    EXPECT_EQ(OutsideText::shown(huge), huge.left(1000) + kEllipsis);
    EXPECT_EQ(OutsideText::printed(huge), huge.left(4000) + kEllipsis);
    EXPECT_EQ(OutsideText::shown(huge.left(1000)), huge.left(1000));
}

// Callers hand over the full text and the widgets cut it themselves, so both the accessors and the
// label on screen are measured. The model cuts in its display role too, which keeps a huge catalog
// label out of the list's drawing.
TEST(OutsideTextTest, TheKitCutsWhatItShowsAndTheConsoleWhatItPrints) {
    const QString huge = QStringLiteral("start ") + QString(200000, QLatin1Char('y'));
    Alert alert(AlertOptions(AlertKind::Warning, huge).setTitle(huge));
    EXPECT_EQ(alert.text().size(), 1001);
    EXPECT_EQ(alert.title().size(), 1001);
    EXPECT_EQ(alert.findChild<QLabel*>("alertTextLabel")->text().size(), 1001);
    ErrorView view(huge, huge);
    EXPECT_EQ(view.message().size(), 1001);
    EXPECT_EQ(view.title().size(), 1001);
    PickListModel model;
    model.setItems({PickListItem{1, huge, QString()}});
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString().size(), 1001);

    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnLogin[error]"));
    errorLine(logUi(), "fnLogin", huge);
    // An assertion that ends the test, because the next checks index the first line and would read
    // past an empty list.
    ASSERT_EQ(console.lines().size(), 1);
    // The limit covers the complete line, prefix included. "fnLogin[error]: " takes 16 units, so
    // 3984 units of the message remain before the ellipsis; cutting the message alone would have
    // given 4017.
    EXPECT_EQ(console.lines()[0].size(), 4001);
    EXPECT_TRUE(console.lines()[0].startsWith("fnLogin[error]: start yyy"));
}

// How a field's text can change without a key press.
enum class Change { Typed, Accessibility, Pasted, Program };

// Makes one change by the given route. The first three act on the inner line edit, as a user or an
// assistive tool would, while Program goes through the field's own setter. That difference decides
// whether the field reports an edit.
void change(QLineEdit* edit, ValidatedField* field, Change how, const QString& text) {
    switch (how) {
        case Change::Typed:
            QTest::keyClicks(edit, text);
            break;
        case Change::Accessibility:
            // Qt carries this out with QLineEdit::setText, which emits textChanged but not
            // textEdited. A binding that listened to textEdited alone would leave the holder with
            // the old text.
            QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, text);
            break;
        case Change::Pasted:
            QApplication::clipboard()->setText(text);
            edit->paste();
            break;
        case Change::Program:
            field->setText(text);
            break;
    }
}

// Whatever the route, the line edit, the holder and the validation must agree on the new text;
// only the report through edited depends on who made the change. Each case builds a new holder and
// field, so nothing carries over from the case before.
TEST(EditBindingTest, TheHolderAlwaysHoldsWhatTheFieldShows) {
    struct Case {
        const char* name;
        Change how;
        bool reported;
    };
    const Case cases[] = {
        {"typed", Change::Typed, true},
        {"through the accessibility interface", Change::Accessibility, true},
        {"pasted", Change::Pasted, true},
        {"by the program", Change::Program, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextHolder holder;
        ValidatedField field(QString(), &holder);
        // With this validator and automatic validation on, a check made against the old, empty
        // text would leave "Required." behind. The empty error text below therefore also shows
        // that validation works on the new text.
        field.setValidators({Validators::required(QStringLiteral("Required."))});
        field.setAutoValidate(true);
        QStringList edits;
        QObject::connect(&field, &ValidatedField::edited, [&](const QString& text) { edits << text; });
        change(field.lineEdit(), &field, c.how, QStringLiteral("geo1"));
        EXPECT_EQ(field.lineEdit()->text(), "geo1");
        EXPECT_EQ(holder.text(), "geo1");
        EXPECT_EQ(field.errorText(), "");
        // Typing sends one key at a time and may report several intermediate texts, so the test
        // asks whether anything was reported and compares only the last report.
        EXPECT_EQ(!edits.isEmpty(), c.reported);
        if (c.reported) {
            EXPECT_EQ(edits.last(), "geo1");
        }
    }
    // The holder's own changes show in the field without being reported.
    TextHolder holder(QStringLiteral("first"));
    ValidatedField field(QString(), &holder);
    EXPECT_EQ(field.text(), "first");
    int reported = 0;
    QObject::connect(&field, &ValidatedField::edited, [&] { ++reported; });
    holder.setText(QStringLiteral("second"));
    EXPECT_EQ(field.text(), "second");
    EXPECT_EQ(reported, 0);
}

TEST(EditBindingTest, ASearchBoxFiltersOnATextSetThroughAccessibility) {
    QStringList filtered;
    SearchCtrlWidget box([&](const QString& text) { filtered << text; }, QStringLiteral("Search..."));
    // The whole text arrives in one step, so the filter runs once with "nor" and not once for each
    // letter as it does when typing.
    QAccessible::queryAccessibleInterface(box.lineEdit())->setText(QAccessible::Value, QStringLiteral("nor"));
    EXPECT_EQ(filtered, QStringList({"nor"}));
    EXPECT_EQ(box.textHolder()->text(), "nor");
    EXPECT_TRUE(box.showsClear());
    box.clearButton()->click();
    EXPECT_EQ(filtered, QStringList({"nor", ""}));  // the clear calls the filter once
    EXPECT_EQ(box.lineEdit()->text(), "");
}

TEST(AccessibleNamesTest, IconOnlyButtonsGetANameThatSaysWhatTheyDo) {
    struct Case {
        const char* objectName;
        const char* expected;
    };
    // The trailing "Button" or "Action" is dropped, the rest is split at its capitals, and only
    // the first word keeps a capital: deleteRowButton becomes "Delete row". The last row is the
    // exception, since dropping the suffix there would leave an empty name.
    const Case cases[] = {
        {"addRowButton", "Add row"},
        {"deleteRowButton", "Delete row"},
        {"favouriteStarButton", "Favourite star"},
        {"closeButton", "Close"},
        {"eyeAction", "Eye"},
        {"Button", "Button"},
    };
    for (const Case& c : cases) EXPECT_EQ(AccessibleNames::fromObjectName(c.objectName), c.expected) << c.objectName;

    // The names are read only after the window is shown. They follow an order of preference: a
    // name given explicitly, then the tooltip, then the object name. For the second button the
    // tooltip wins over the "X" that xButton would give.
    AccessibleNames::install(qobject_cast<QApplication*>(QCoreApplication::instance()));
    QWidget window;
    auto* bin = new QToolButton(&window);
    bin->setObjectName("deleteRowButton");
    auto* tipped = new QToolButton(&window);
    tipped->setObjectName("xButton");
    tipped->setToolTip("Mark as favourite");
    auto* named = iconButton(Glyphs::Name::Close, Qt::black, 20, "Close the dialog", "dialogCloseButton", &window);
    auto* texted = new QPushButton("Save", &window);
    window.show();
    EXPECT_EQ(bin->accessibleName(), "Delete row");
    EXPECT_EQ(tipped->accessibleName(), "Mark as favourite");
    EXPECT_EQ(named->accessibleName(), "Close the dialog");
    EXPECT_EQ(named->toolTip(), "Close the dialog");
    EXPECT_EQ(texted->accessibleName(), "");  // a button with a text is read by its text
}

}  // namespace
}  // namespace kelmaro
