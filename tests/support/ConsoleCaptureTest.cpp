/*
 * Follows two nested captures through one sequence of lines, to check what each sees, the filter
 * by category, the counting and the clearing.
 */
#include "support/ConsoleCapture.h"
#include "support/ExpectedErrors.h"
#include "support/Log.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace ConsoleCaptureCases {

TEST(ConsoleCapture, RecordsTheLinesWrittenWhileItLivesByCategory) {
    consoleLine(logDb(), QStringLiteral("before"));
    test::ConsoleCapture outer;
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("fnExiste[error]"), QStringLiteral("fnDescargarYCrearTablaLocal[error]")});
    errorLine(logDb(), "fnExiste", QStringLiteral("disk I/O error"));
    {
        test::ConsoleCapture inner;
        errorLine(logApi(), "fnDescargarYCrearTablaLocal", QString());
        // The inner capture holds just the line written during its own life, and an empty error
        // text still leaves the colon and blank.
        EXPECT_EQ(inner.lines(), QStringList{QStringLiteral("fnDescargarYCrearTablaLocal[error]: ")});
    }
    consoleLine(logDb(), QStringLiteral("after"));
    // The three are the fnExiste error, the error written inside the inner capture and "after";
    // "before" came too early. Two of them carry "[error]".
    EXPECT_EQ(outer.lines().size(), 3);
    EXPECT_EQ(outer.lines(QStringLiteral("kelmaro.api")),
              QStringList{QStringLiteral("fnDescargarYCrearTablaLocal[error]: ")});
    EXPECT_TRUE(outer.contains(QStringLiteral("disk I/O")));
    EXPECT_EQ(outer.count(QStringLiteral("[error]")), 2);
    EXPECT_FALSE(outer.contains(QStringLiteral("before")));
    outer.clear();
    EXPECT_TRUE(outer.lines().isEmpty());
}

}  // namespace
}  // namespace kelmaro
