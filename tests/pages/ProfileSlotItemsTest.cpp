// The slot pickers of the geology tabs follow the viewing profile a collar was opened with, all
// through the running application: a profile made in the settings' editor by ticking fields
// offers exactly its mineral slots, in the order the profile answers them (by field name), and
// each item shows its own slot's inputs alone; the Default profile offers every slot; the
// alteration types' slots are fixed whatever the profile names.
#include "pages/CollarPage.h"
#include "support/AppRoad.h"
#include "support/KitHarness.h"
#include "tabs/TabView.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace kelmaro::test {
namespace ProfileSlotItemsCases {

struct SlotCase {
    const char* tab;    // the chooser's label
    const char* block;  // the objectName of slot n's first input, %1 standing for n
    int slotCount;
    QStringList fromEditor;   // offered with the profile made in the editor below
    QStringList fromDefault;  // offered with the Default profile
};

QStringList numbered(const char* pattern, std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers) out << QString::fromLatin1(pattern).arg(n);
    return out;
}

const std::vector<SlotCase>& cases() {
    static const std::vector<SlotCase> all{
        {"ALTERATIONTYPE", "alteration_Type%1Select", 5, numbered("Alteration %1", {1, 2, 3, 4, 5}),
         numbered("Alteration %1", {1, 2, 3, 4, 5})},
        {"ALTERATIONMINS", "altMineral%1Select", 3, {QStringLiteral("AltMineral1"), QStringLiteral("AltMineral3")},
         numbered("AltMineral%1", {1, 2, 3})},
        {"MINERALISATION", "mineral%1Select", 12, {QStringLiteral("Mineral12"), QStringLiteral("Mineral2")},
         numbered("Mineral%1", {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9})},
    };
    return all;
}

// The slot an item stands for: the number its label ends with.
int slotOf(const QString& label) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)$")).match(label);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class ProfileSlotItems : public AppRoad {
protected:
    // Each tab's slot picker offers these items, and picking one shows that slot's inputs alone.
    void expectOffered(bool fromEditor) {
        for (const SlotCase& c : cases()) {
            SCOPED_TRACE(c.tab);
            TabView* view = pickTab(QString::fromLatin1(c.tab));
            ASSERT_NE(view, nullptr);
            auto* picker = view->findChild<SearchableSelect*>(QStringLiteral("slotPickerSelect"));
            ASSERT_NE(picker, nullptr);
            const QStringList& want = fromEditor ? c.fromEditor : c.fromDefault;
            EXPECT_EQ(offeredWhereShown(nav(), picker), want);
            for (const QString& item : want) {
                ASSERT_TRUE(choose(picker, item)) << item.toStdString();
                for (int n = 1; n <= c.slotCount; ++n) {
                    auto* input = view->findChild<QWidget*>(QString::fromLatin1(c.block).arg(n));
                    ASSERT_NE(input, nullptr) << n;
                    EXPECT_EQ(input->isVisible(), n == slotOf(item)) << item.toStdString() << ": slot " << n;
                }
            }
        }
    }
};

TEST_F(ProfileSlotItems, FollowTheEditorsProfileAndTheDefaultOne) {
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    // Slot fields ticked out of order, beside fields of the same tables that are no slot.
    makeProfile(QStringLiteral("Two of each"),
                {{QStringLiteral("tb_alterationtype"), {QStringLiteral("Alteration_Type2")}},
                 {QStringLiteral("tb_alterationmins"),
                  {QStringLiteral("AltMineral3"), QStringLiteral("AltMin2_Intensity"), QStringLiteral("AltMineral1")}},
                 {QStringLiteral("tb_mineralisation"),
                  {QStringLiteral("Mineral12"), QStringLiteral("MineralStyle3"), QStringLiteral("Mineral2"),
                   QStringLiteral("Mineral2_Percent"), QStringLiteral("Mineral_Comment")}}});
    ASSERT_FALSE(HasFatalFailure());

    CollarPage* page = openNewCollar(QStringLiteral("DDH-PICK"), QStringLiteral("Two of each"));
    ASSERT_NE(page, nullptr);
    QStringList tabs;
    for (const PickListItem& item : page->tabSelect()->items()) tabs << item.label;
    EXPECT_EQ(tabs, QStringList({"ALTERATIONTYPE", "ALTERATIONMINS", "MINERALISATION"}));
    expectOffered(true);

    page = openNewCollar(QStringLiteral("DDH-ALL"), QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tabSelect()->items().size(), 15u);
    expectOffered(false);
}

}  // namespace
}  // namespace kelmaro::test
