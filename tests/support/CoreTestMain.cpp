#include "support/DetachedWorkCheck.h"
#include "support/ErrorTripwire.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

// The main of the test binaries that link no widgets: a QCoreApplication, so that nothing in
// them can open a window.
int main(int argc, char** argv) {
    kelmaro::test::prepareTestProcess();
    QCoreApplication app(argc, argv);
    kelmaro::test::nameTestApplication();
    ::testing::InitGoogleTest(&argc, argv);
    kelmaro::test::ErrorTripwire::install();
    kelmaro::test::DetachedWorkCheck::install();
    return RUN_ALL_TESTS();
}
