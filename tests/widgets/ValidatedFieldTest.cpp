/*
 * Checks when ValidatedField runs its validators and whom it tells about a change of text. A
 * validator is called with the text and returns the message to show, or an empty string to accept;
 * the first message wins. The field and the TextHolder given to it take over each other's text,
 * while the edited signal stays silent when the program sets it through either.
 */
#include "support/KitHarness.h"
#include "support/TextHolder.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace kelmaro::test {
namespace ValidatedFieldCases {

struct FieldPage {
    NavWindow window;
    TextHolder holder;
    ValidatedField* field = nullptr;
    FieldPage() {
        field = new ValidatedField(QStringLiteral("GeolFrom"), &holder);
        window.navigator()->push(field);
    }
};

TEST(ValidatedField, FirstFailingValidatorSpeaksFromTheFirstDisplayWhenAutoValidating) {
    FieldPage p;
    p.field->setValidators({Validators::required(QStringLiteral("Please enter the GeolFrom (numeric)")),
                            Validators::numeric(QStringLiteral("Not a number"))});
    EXPECT_TRUE(p.field->errorText().isEmpty());  // not asked yet
    // Turning it on checks the text as it stands, with nothing typed.
    p.field->setAutoValidate(true);
    EXPECT_EQ(p.field->errorText(), QStringLiteral("Please enter the GeolFrom (numeric)"));
    EXPECT_TRUE(p.field->errorLabel()->isVisible());

    struct Case {
        const char* text;
        const char* message;
    };
    // NaN and 1e999, which overflows a double, are refused although they are written like numbers;
    // blanks round a number pass. The empty text comes last to show the message return after a
    // valid entry.
    for (const Case& c : {Case{"abc", "Not a number"}, Case{"NaN", "Not a number"}, Case{"1e999", "Not a number"},
                          Case{" 12.5 ", ""}, Case{"", "Please enter the GeolFrom (numeric)"}}) {
        p.field->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(p.field->errorText(), QString::fromUtf8(c.message)) << c.text;
    }
}

TEST(ValidatedField, OnlyTheUsersTypingIsReportedAndTheHolderFollowsBothWays) {
    FieldPage p;
    QSignalSpy edited(p.field, &ValidatedField::edited);
    p.holder.setText(QStringLiteral("10.0"));  // the prefill
    EXPECT_EQ(p.field->text(), QStringLiteral("10.0"));
    p.field->setText(QStringLiteral("11.0"));
    EXPECT_EQ(p.holder.text(), QStringLiteral("11.0"));
    EXPECT_EQ(edited.count(), 0);

    // The program empties the field through it; any other change of the widget's text counts
    // as the user's (an accessibility tool sets it that way).
    p.field->setText(QString());
    EXPECT_EQ(edited.count(), 0);
    // The field was emptied just before, so one key gives "5" and one signal.
    QTest::keyClicks(p.field->lineEdit(), QStringLiteral("5"));
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(p.holder.text(), QStringLiteral("5"));

    // Without auto-validation a check runs when asked.
    p.field->setValidators({Validators::numeric(QStringLiteral("Not a number"))});
    p.field->setText(QStringLiteral("x"));
    EXPECT_TRUE(p.field->errorText().isEmpty());
    EXPECT_FALSE(p.field->validate());
    EXPECT_EQ(p.field->errorText(), QStringLiteral("Not a number"));
}

TEST(Validators, RequiredLetsSpacesPass) {
    // The text is not trimmed: two spaces count as filled in, while the empty string is refused.
    EXPECT_TRUE(Validators::required(QStringLiteral("x"))(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(Validators::required(QStringLiteral("x"))(QString()), QStringLiteral("x"));
}

}  // namespace
}  // namespace kelmaro::test
