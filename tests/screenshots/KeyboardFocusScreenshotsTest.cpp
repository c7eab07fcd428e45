// Renders the focus as the keyboard moves it, to PNG under <build>/screenshots for a person to
// look at: a card of the collar options, a listed row of the lithology tab's data table, a
// pick-list of its form and its "ADD ROW" button, each reached by Tab and the arrows alone.
// Nothing here is asserted beyond reaching each control.

#include "pages/OptionsCollarPage.h"
#include "support/KeyDrive.h"
#include "support/TabHost.h"
#include "tabs/TabState.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/IconButton.h"
#include "widgets/KeyboardNet.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTableView>

namespace kelmaro::test {
namespace KeyboardFocusScreenshotsCases {

class KeyboardFocusScreenshots : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        KeyboardNet::install(qobject_cast<QApplication*>(QCoreApplication::instance()));
        AccessibleNames::install(qobject_cast<QApplication*>(QCoreApplication::instance()));
    }
    void showLithology() {
        loadCollar(kCollar, lithologyCatalogs(), {QStringLiteral("tb_lithology")});
        show(new LithologyTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
        ASSERT_TRUE(waitUntil([this] { return view_->state()->isReady() && table()->model()->rowCount() == 3; }));
    }
    void shot(const QString& name) {
        settle();
        saveScreenshot(window().window(), QStringLiteral("focus-") + name);
    }
};

TEST_F(KeyboardFocusScreenshots, ACardOfTheCollarOptions) {
    showPage(new OptionsCollarPage(101, 10));
    // The second card, so that the frame shows where Tab went, not where the page began.
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("localCollarsCard"), 10))
        << KeyDrive::describeFocused().toStdString();
    shot(QStringLiteral("card"));
}

TEST_F(KeyboardFocusScreenshots, ARowOfTheDataTableAndAPickList) {
    showLithology();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(KeyDrive::tabTo([this](QWidget* w) { return w == table()->view(); }, 120));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Down));
    shot(QStringLiteral("table-row"));

    ASSERT_TRUE(KeyDrive::tabTo([](QWidget* w) { return qobject_cast<SearchableSelect*>(w) != nullptr; }, 120, true));
    shot(QStringLiteral("pick-list"));

    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("addRowButton"), 10));
    shot(QStringLiteral("button"));
}

}  // namespace KeyboardFocusScreenshotsCases
}  // namespace kelmaro::test
