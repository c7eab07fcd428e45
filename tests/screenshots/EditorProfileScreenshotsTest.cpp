// Renders the collar page of a collar opened with a viewing profile made in the settings' editor,
// in the running application: its tab chooser open (the profile's three tabs alone) and the
// mineral slot picker open (the profile's two minerals alone), for a person to look at.
#include "pages/CollarPage.h"
#include "pages/MyApp.h"
#include "support/AppRoad.h"
#include "support/KitHarness.h"
#include "tabs/TabView.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>

namespace kelmaro::test {
namespace EditorProfileScreenshotsCases {

class EditorProfileScreenshots : public AppRoad {
protected:
    // Opens the drop-down by a tap where it shows, pictures the window with its dialog open and
    // answers the labels it offers; the dialog is closed again.
    QStringList shotOpen(SearchableSelect* field, const QString& name) {
        EXPECT_TRUE(tapWhereShown(field)) << shownAt(field).toStdString();
        ChoiceDialog* dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (dialog = qobject_cast<ChoiceDialog*>(top())) != nullptr; }));
        if (!dialog) return {};
        EXPECT_TRUE(saveScreenshot(&app(), name));
        QStringList labels;
        for (const PickListItem& item : dialog->shownItems()) labels << item.label;
        dialog->close();
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<ChoiceDialog*>(top()) == nullptr; }));
        return labels;
    }
};

TEST_F(EditorProfileScreenshots, CollarPageWithTheChooserAndASlotPickerOpen) {
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    makeProfile(QStringLiteral("Core minerals"),
                {{QStringLiteral("tb_lithology"), {QStringLiteral("Lith1Spec")}},
                 {QStringLiteral("tb_alterationmins"), {QStringLiteral("AltMineral2")}},
                 {QStringLiteral("tb_mineralisation"), {QStringLiteral("Mineral1"), QStringLiteral("Mineral3")}}});
    ASSERT_FALSE(HasFatalFailure());
    CollarPage* page = openNewCollar(QStringLiteral("DDH-SHOT"), QStringLiteral("Core minerals"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shotOpen(page->tabSelect(), QStringLiteral("collar-editor-profile-chooser-open")),
              QStringList({"LITHOLOGY", "ALTERATIONMINS", "MINERALISATION"}));
    TabView* view = pickTab(QStringLiteral("MINERALISATION"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shotOpen(view->findChild<SearchableSelect*>(QStringLiteral("slotPickerSelect")),
                       QStringLiteral("collar-editor-profile-mineral-slots-open")),
              QStringList({"Mineral1", "Mineral3"}));
}

}  // namespace
}  // namespace kelmaro::test
