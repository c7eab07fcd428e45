// The binding of a one-line and a multi-line input (the logging tabs' forms use both) to a
// state's text holder: the holder holds what the input shows however the text came, each such
// change is reported once, and the program's changes are reported never.
#include "support/TextHolder.h"
#include "widgets/EditBinding.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace kelmaro::test {
namespace EditBindingCases {

// One input of either kind, bound to a holder, counting the reports.
struct Bound {
    explicit Bound(bool multiLine) {
        if (multiLine) {
            plain = new QPlainTextEdit(&window);
            input = plain;
            binding = new EditBinding(plain, &holder, [this](const QString& text) { report(text); });
        } else {
            line = new QLineEdit(&window);
            input = line;
            binding = new EditBinding(line, &holder, [this](const QString& text) { report(text); });
        }
        window.show();
        input->setFocus();
    }
    QString shown() const { return line ? line->text() : plain->toPlainText(); }
    void report(const QString& text) {
        reports.push_back(text);
        if (reaction) reaction(text);
    }

    QWidget window;
    TextHolder holder;
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QWidget* input = nullptr;
    EditBinding* binding = nullptr;
    std::vector<QString> reports;
    std::function<void(const QString&)> reaction;  // what the state does with a report
};

struct Way {
    const char* name;
    std::function<void(Bound&)> put;  // puts "12.5" into the empty input
};

const std::vector<Way>& ways() {
    static const std::vector<Way> all{
        {"typed", [](Bound& b) { QTest::keyClicks(b.input, QStringLiteral("12.5")); }},
        {"screen reader",
         [](Bound& b) {
             QAccessible::queryAccessibleInterface(b.input)->setText(QAccessible::Value, QStringLiteral("12.5"));
         }},
        // dictation sets the whole text
        {"set",
         [](Bound& b) {
             if (b.line) b.line->setText(QStringLiteral("12.5"));
             if (b.plain) b.plain->setPlainText(QStringLiteral("12.5"));
         }},
        {"pasted",
         [](Bound& b) {
             QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
             if (b.line) b.line->paste();
             if (b.plain) b.plain->paste();
         }},
        // an input method commits the text without a key event
        {"committed",
         [](Bound& b) {
             QInputMethodEvent event;
             event.setCommitString(QStringLiteral("12.5"));
             QCoreApplication::sendEvent(b.input, &event);
         }},
    };
    return all;
}

TEST(EditBindingInputs, EveryWayTheUserPutsATextReachesTheHolderAndIsReported) {
    for (const bool multiLine : {false, true}) {
        for (const Way& way : ways()) {
            SCOPED_TRACE(std::string(multiLine ? "multi-line " : "one-line ") + way.name);
            Bound b(multiLine);
            way.put(b);
            EXPECT_EQ(b.shown(), QStringLiteral("12.5"));
            EXPECT_EQ(b.holder.text(), QStringLiteral("12.5"));
            ASSERT_FALSE(b.reports.empty());
            EXPECT_EQ(b.reports.back(), QStringLiteral("12.5"));
            // Each report is a new text: none repeats the one before.
            for (size_t i = 1; i < b.reports.size(); ++i) EXPECT_NE(b.reports[i], b.reports[i - 1]);
        }
    }
}

TEST(EditBindingInputs, TheProgramsChangesShowButAreNotReported) {
    for (const bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "one-line");
        Bound b(multiLine);
        b.holder.setText(QStringLiteral("10.0"));  // the state's prefill
        EXPECT_EQ(b.shown(), QStringLiteral("10.0"));
        b.binding->setText(QStringLiteral("11.0"));
        EXPECT_EQ(b.shown(), QStringLiteral("11.0"));
        EXPECT_EQ(b.holder.text(), QStringLiteral("11.0"));
        b.holder.clear();  // the clears after a save
        EXPECT_EQ(b.shown(), QString());
        EXPECT_TRUE(b.reports.empty());
        // A reaction that changes the holder while the user's change is reported (a live limit
        // emptying the input) shows in the input, and is not reported again.
        b.reaction = [&b](const QString& text) {
            if (text == QStringLiteral("999")) b.holder.clear();
        };
        if (b.line) b.line->setText(QStringLiteral("999"));
        if (b.plain) b.plain->setPlainText(QStringLiteral("999"));
        EXPECT_EQ(b.shown(), QString());
        EXPECT_EQ(b.holder.text(), QString());
        EXPECT_EQ(b.reports, std::vector<QString>{QStringLiteral("999")});
    }
}

}  // namespace EditBindingCases
}  // namespace kelmaro::test
