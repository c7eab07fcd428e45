#include "support/DetachedWorkCheck.h"
#include "support/ErrorTripwire.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>
#include <QApplication>

// Every test binary with widgets runs with a real QApplication on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kelmaro::test::prepareTestProcess();
    QApplication app(argc, argv);
    kelmaro::test::nameTestApplication();
    ::testing::InitGoogleTest(&argc, argv);
    kelmaro::test::ErrorTripwire::install();
    kelmaro::test::DetachedWorkCheck::install();
    return RUN_ALL_TESTS();
}
