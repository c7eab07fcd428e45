/*
 * Checks what reaches the console when a text holds control characters. Outside text goes through
 * consoleLine and errorLine, which escape every control character in these cases, while
 * ownConsoleText lets tabs and line feeds through. ConsoleCapture is set up before anything is
 * printed, and its lines are then compared in printing order.
 */
#include "support/ConsoleCapture.h"
#include "support/ExpectedErrors.h"
#include "support/Log.h"
#include "support/OutsideText.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace LogCases {

struct EscapeCase {
    const char* name;
    QString given;
    QString line;  // as consoleLine prints it
    QString own;   // as ownConsoleText prints it
};

// GoogleTest finds this by the argument's type and shows the case by its name, so raw control
// characters stay out of the test output.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kEsc = QString(QChar(0x1b));

// The layout case sets the two forms apart: a tab and a line feed stay in our own text, but a
// carriage return is escaped to \x0d in both.
std::vector<EscapeCase> escapeCases() {
    return {
        {"plain", QStringLiteral("fnCrearTabla: ok é ✓"), QStringLiteral("fnCrearTabla: ok é ✓"),
         QStringLiteral("fnCrearTabla: ok é ✓")},
        {"escapeSequence", kEsc + QStringLiteral("[2J") + kEsc + QStringLiteral("]0;title\a"),
         QStringLiteral("\\x1b[2J\\x1b]0;title\\x07"), QStringLiteral("\\x1b[2J\\x1b]0;title\\x07")},
        {"layout", QStringLiteral("a\tb\r\nc"), QStringLiteral("a\\x09b\\x0d\\x0ac"), QStringLiteral("a\tb\\x0d\nc")},
        {"nulAndDel", QString(QChar(0)) + QStringLiteral("x") + QChar(0x7f), QStringLiteral("\\x00x\\x7f"),
         QStringLiteral("\\x00x\\x7f")},
        {"c1", QString(QChar(0x9b)) + QStringLiteral("31m") + QChar(0x85) + QChar(0x80) + QChar(0x9f),
         QStringLiteral("\\x9b31m\\x85\\x80\\x9f"), QStringLiteral("\\x9b31m\\x85\\x80\\x9f")},
        // Next to the control ranges, printable.
        {"edges", QStringLiteral(" ~") + QChar(0xa0) + QChar(0x2028),
         QStringLiteral(" ~") + QChar(0xa0) + QChar(0x2028), QStringLiteral(" ~") + QChar(0xa0) + QChar(0x2028)},
    };
}

class LogEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscapes, OutsideControlCharactersAreEscapedAndOurLayoutStays) {
    const EscapeCase& c = GetParam();
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnContext[error]"));
    consoleLine(logDb(), c.given);
    errorLine(logDb(), "fnContext", c.given);
    ownConsoleText(logDb(), c.given);
    EXPECT_EQ(console.lines(), (QStringList{c.line, QStringLiteral("fnContext[error]: ") + c.line, c.own}));
}

INSTANTIATE_TEST_SUITE_P(Texts, LogEscapes, ::testing::ValuesIn(escapeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A line is cut at its printed length before it is escaped, so no escape is cut in two and a line
// of control characters still ends in the ellipsis.
TEST(LogEscapes, ALongLineIsCutBeforeItsEscapes) {
    test::ConsoleCapture console;
    consoleLine(logDb(), QString(OutsideText::kPrintedLength + 10, QChar(0x1b)));
    ASSERT_EQ(console.lines().size(), 1);
    const QString line = console.lines().front();
    // Each kept character grows to the four of \x1b and the ellipsis adds one: a printed length of
    // 100 would give 401. Cutting after the escaping would give a shorter line.
    EXPECT_EQ(line.size(), OutsideText::kPrintedLength * 4 + 1);
    EXPECT_TRUE(line.endsWith(QStringLiteral("\\x1b") + OutsideText::kEllipsis)) << line.right(20).toStdString();
}

}  // namespace LogCases
}  // namespace kelmaro
