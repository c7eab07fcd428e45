// Renders the alteration type, alteration minerals and mineralisation tabs on the demo collar
// DH-001 to PNG under <build>/screenshots for a person to look at: with their rows, with the
// slot picker open and with an alert. Each file must be written and show more than one colour.

#include "support/GeologyRows.h"
#include "support/TabHost.h"
#include "tabs/TabViews.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

namespace kelmaro::test {
namespace GeologyScreenshotsCases {

// Pictures three geology tabs, each in its own test that loads catalogues and rows, shows the tab,
// opens and closes the slot picker and then enters values that raise an alert. The picker opens as
// a dialog on top of the same window, so it has to be closed before the form is used again. The
// two mineral tabs are also given a profile naming their slots, which must be stored before the
// tab is built.
class GeologyScreenshots : public TabHost {
protected:
    // EXPECT, not ASSERT, so one failed picture does not cost the rest of the test.
    void shot(const QString& name) { EXPECT_TRUE(saveScreenshot(window().window(), name)) << name.toStdString(); }
    void openPicker() {
        tap(select(QStringLiteral("slotPickerSelect")));
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; }));
    }
    // Call only after openPicker has succeeded: the dialog must be the top route, as the cast is
    // used without a check. Events are then run so that the closing is dealt with before the next
    // input.
    void closePicker() {
        qobject_cast<ChoiceDialog*>(navigator()->top())->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(GeologyScreenshots, AlterationType) {
    loadCollar(kCollar, GeologyRows::alterationTypeCatalogs(), {QStringLiteral("tb_alterationtype")});
    show(new AlterationTypeTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    ASSERT_TRUE(choose(QStringLiteral("alteration_Type1Select"), QStringLiteral("Phyllic")));
    shot(QStringLiteral("alteration-type-rows"));
    openPicker();
    shot(QStringLiteral("alteration-type-slot-picker"));
    closePicker();
    // 300 lies past the 250.5 in the context.
    type(QStringLiteral("geolToEdit"), QStringLiteral("300"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("alteration-type-alert"));
}

TEST_F(GeologyScreenshots, AlterationMins) {
    loadCollar(kCollar, GeologyRows::alterationMinsCatalogs(), {QStringLiteral("tb_alterationmins")});
    GeologyRows::profile(kCollar, QStringLiteral("tb_alterationmins"),
                         {QStringLiteral("AltMineral1"), QStringLiteral("AltMineral2"), QStringLiteral("AltMineral3")});
    show(new AlterationMinsTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    shot(QStringLiteral("alteration-mins-rows"));
    openPicker();
    shot(QStringLiteral("alteration-mins-slot-picker"));
    closePicker();
    // Slot 2 is chosen first so that its own mineral field is the one on show when it is filled.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral2")));
    ASSERT_TRUE(choose(QStringLiteral("altMineral2Select"), QStringLiteral("Chlorite")));
    shot(QStringLiteral("alteration-mins-slot-2"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("100"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("alteration-mins-alert"));
}

TEST_F(GeologyScreenshots, Mineralisation) {
    loadCollar(kCollar, GeologyRows::mineralisationCatalogs(), {QStringLiteral("tb_mineralisation")});
    // The slots are deliberately not consecutive, so the picker has to follow the names and not a
    // simple count.
    GeologyRows::profile(kCollar, QStringLiteral("tb_mineralisation"),
                         {QStringLiteral("Mineral1"), QStringLiteral("Mineral4"), QStringLiteral("Mineral12")});
    show(new MineralisationTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    type(QStringLiteral("geolToEdit"), QStringLiteral("120"));
    shot(QStringLiteral("mineralisation-rows"));
    openPicker();
    shot(QStringLiteral("mineralisation-slot-picker"));
    closePicker();
    type(QStringLiteral("mineral1_PercentEdit"), QStringLiteral("150"));
    // Return makes a line edit report that editing is finished, so the 150 percent is judged
    // without pressing the add button.
    QTest::keyClick(lineEdit(QStringLiteral("mineral1_PercentEdit")), Qt::Key_Return);
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("mineralisation-alert-percent"));
    // Without this, the later check could find this alert instead of the one raised by the
    // interval 100 to 300.
    confirmAlert();
    type(QStringLiteral("geolFromEdit"), QStringLiteral("100"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("300"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("mineralisation-alert-confirmation"));
}

}  // namespace
}  // namespace kelmaro::test
