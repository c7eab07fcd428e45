// The main road through the collar pages, as a geologist takes it after signing in, every step a
// tap or a key through the window: the project, its sub-project and the collar options; import a
// server collar, open it with the Default profile and log a lithology interval in it; make a
// viewing profile in the profile editor of the settings; then create a collar, open it with that
// profile, and meet only that profile's tabs, whose slot pickers offer only its minerals.
#include "pages/CollarListPage.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "pages/SelectTabsFieldsPage.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/partials/ProfileTabCard.h"
#include "support/CollarHome.h"
#include "support/DbHome.h"
#include "support/GeologyRows.h"
#include "support/ProfileFixtures.h"
#include "support/StandInData.h"
#include "tabs/LithologyTab.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/DialogRoute.h"
#include "widgets/FloatingButton.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"
#include "widgets/TextHolder.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace {

class CollarRoad : public CollarHome {
protected:
    QFrame* cardOf(const QString& holeId) {
        auto* list = navigator()->top()->findChild<CollarListPage*>();
        QFrame* found = nullptr;
        waitUntil([&] {
            for (QFrame* c : list->cards()) {
                if (c->accessibleName() == holeId) found = c;
            }
            return found != nullptr;
        });
        return found;
    }

    // The shown card of the topmost route whose label of that name reads the text.
    QWidget* shownCard(const QString& cardName, const QString& labelName, const QString& text) {
        QWidget* found = nullptr;
        waitUntil([&] {
            for (QWidget* card : navigator()->top()->findChildren<QWidget*>(cardName)) {
                auto* label = card->findChild<QLabel*>(labelName);
                if (card->isVisible() && label && label->text() == text) found = card;
            }
            return found != nullptr;
        });
        return found;
    }

    // From the home shell's project list: the project, its sub-project, the collar options.
    void openOptionsFromHome() {
        ASSERT_TRUE(waitForTop(QStringLiteral("homePage")));
        QWidget* project = shownCard(QStringLiteral("projectCard"), QStringLiteral("projectNameLabel"),
                                     QStringLiteral("Project North"));
        ASSERT_NE(project, nullptr);
        ASSERT_TRUE(tapWhereShown(project));
        ASSERT_TRUE(waitForTop(QStringLiteral("subProjectPage")));
        QWidget* sub = shownCard(QStringLiteral("subProjectCard"), QStringLiteral("subProjectNameLabel"),
                                 QStringLiteral("Area 1"));
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(tapWhereShown(sub));
        ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage")));
    }

    // Back along the road, by each page's back arrow, until the route shows.
    void backTo(const QString& route) {
        for (int i = 0; i < 6 && !waitForTop(route, 1); ++i) {
            auto* back = navigator()->top()->findChild<QToolButton*>(QStringLiteral("backButton"));
            ASSERT_NE(back, nullptr) << routes().join(' ').toStdString();
            const int depth = navigator()->depth();
            ASSERT_TRUE(tapWhereShown(back)) << routes().join(' ').toStdString();
            ASSERT_TRUE(waitUntil([&] { return navigator()->depth() < depth; }));
        }
        ASSERT_TRUE(waitForTop(route)) << routes().join(' ').toStdString();
    }

    // An entry of the home shell's side menu.
    void openMenuEntry(const QString& button) {
        ASSERT_TRUE(waitForTop(QStringLiteral("homePage")));
        ASSERT_TRUE(tapWhereShown(navigator()->top()->findChild<QToolButton*>(QStringLiteral("menuButton"))));
        auto* entry = navigator()->top()->findChild<QPushButton*>(button);
        ASSERT_NE(entry, nullptr) << button.toStdString();
        ASSERT_TRUE(waitUntil([&] { return entry->isVisible(); }));
        ASSERT_TRUE(tapWhereShown(entry)) << button.toStdString();
    }

    // Settings, "Tabs/Fields", +: a profile of these fields, stored under the name; back home.
    void makeProfileInEditor(const QString& name, const std::vector<std::pair<QString, QStringList>>& fields) {
        openMenuEntry(QStringLiteral("settingsEntryButton"));
        QWidget* card = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            card = navigator()->top()->findChild<QWidget*>(QStringLiteral("tabsFieldsCardButton"));
            return card && card->isVisible();
        }));
        ASSERT_TRUE(tapWhereShown(card));
        ASSERT_TRUE(waitUntil([&] {
            auto* list = qobject_cast<TabsFieldConfigPage*>(navigator()->top());
            return list && list->isVisible() && list->hasLoaded();
        }));
        ASSERT_TRUE(tapWhereShown(qobject_cast<TabsFieldConfigPage*>(navigator()->top())->addButton()));
        SelectTabsFieldsPage* editor = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            editor = qobject_cast<SelectTabsFieldsPage*>(navigator()->top());
            return editor && editor->isVisible() && editor->hasLoaded();
        }));
        for (const auto& [table, names] : fields) {
            ProfileTabCard* tab = nullptr;
            for (ProfileTabCard* c : editor->cards()) {
                if (c->table() == table) tab = c;
            }
            ASSERT_NE(tab, nullptr) << table.toStdString();
            ASSERT_TRUE(tapWhereShown(tab->expandButton())) << table.toStdString();
            for (const QString& field : names) {
                QCheckBox* box = nullptr;
                for (QCheckBox* b : tab->fieldCheckBoxes()) {
                    if (b->text() == field) box = b;
                }
                ASSERT_NE(box, nullptr) << table.toStdString() << "." << field.toStdString();
                // The tick box's square, where a finger presses it.
                ASSERT_TRUE(tapWhereShown(box, QPoint(8, box->height() / 2))) << field.toStdString();
                EXPECT_TRUE(box->isChecked()) << field.toStdString();
            }
        }
        ASSERT_TRUE(tapWhereShown(editor->storeButton()));
        ASSERT_TRUE(waitUntil([&] { return editor->nameDialog() != nullptr; }));
        auto* edit = editor->nameDialog()->findChild<QLineEdit*>(QStringLiteral("profileNameEdit"));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(tapWhereShown(edit));
        QTest::keyClicks(edit, name);
        ASSERT_TRUE(tapWhereShown(editor->nameDialog()->findChild<QPushButton*>(QStringLiteral("okButton"))));
        ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
        EXPECT_EQ(alertText(), QStringLiteral("Profile created successfully."));
        pressAlertConfirm();
        ASSERT_TRUE(waitUntil([&] {
            auto* list = qobject_cast<TabsFieldConfigPage*>(navigator()->top());
            return list && list->isVisible() && list->hasLoaded();
        }));
        backTo(QStringLiteral("homePage"));
    }

    // Picks the collar page's tab through its chooser; answers the view it shows.
    QWidget* openTab(CollarPage* page, const QString& label) {
        EXPECT_TRUE(choose(page->tabSelect(), label)) << label.toStdString();
        return page->body()->current();
    }

    static QStringList labels(const SearchableSelect* select) {
        QStringList out;
        for (const PickListItem& item : select->items()) out << item.label;
        return out;
    }
};

TEST_F(CollarRoad, ImportOpenAndLogACollarThenCreateOneWithAProfileFromTheEditor) {
    // The catalogs the geology tabs offer, as the catalog download leaves them.
    StandInData::copyTables({"cat_lithlocal", "cat_lithcontact", "cat_lith1abund", "cat_lithspec", "cat_lithmod",
                             "cat_lithcolormod", "cat_lithcolor", "cat_lithology_category"});
    StandInData::copyTables(GeologyRows::alterationMinsCatalogs());
    StandInData::copyTables(GeologyRows::mineralisationCatalogs());
    openOptionsFromHome();

    // "Search / Import": download DH-002; it leaves the server list.
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    QFrame* card = cardOf(QStringLiteral("DH-002"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tapWhereShown(card->findChild<QToolButton*>(QStringLiteral("downloadCollarButton"))));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr && !overlayShown(); }, 15000));
    ASSERT_EQ(alertText(), QStringLiteral("The hole discharged correctly."));
    pressAlertConfirm();
    EXPECT_EQ(cardOf(QStringLiteral("DH-002")), nullptr);
    tapNamed(QStringLiteral("backButton"));

    // "Update / Continue": open it, with the Default profile.
    ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage")));
    tapNamed(QStringLiteral("localCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    card = cardOf(QStringLiteral("DH-002"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tapWhereShown(card));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    pressAlertCancel();  // "Default profile"
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    auto* page = qobject_cast<CollarPage*>(navigator()->top());
    ASSERT_TRUE(waitUntil([&] { return page->state()->isLoaded(); }));
    EXPECT_EQ(page->state()->chooserItems().size(), 15u);
    EXPECT_EQ(page->state()->collarDepth(), 180.0);

    // The lithology tab: one interval within the collar's depth.
    auto* lithology = qobject_cast<LithologyTab*>(openTab(page, QStringLiteral("LITHOLOGY")));
    ASSERT_NE(lithology, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lithology->lithologyState()->isStarted(); }));
    const auto typeIn = [&](const QString& name, const QString& text) {
        auto* edit = lithology->findChild<QLineEdit*>(name);
        ASSERT_TRUE(tapWhereShown(edit)) << name.toStdString();
        QTest::keyClicks(edit, text);
    };
    typeIn(QStringLiteral("geolFromEdit"), QStringLiteral("0"));
    typeIn(QStringLiteral("geolToEdit"), QStringLiteral("35"));
    const std::pair<const char*, const char*> picks[] = {{"lithology_LocalSelect", "Granodiorite"},
                                                         {"lithContactSelect", "Intrusive"},
                                                         {"lithology_CategorySelect", "Intrusive"}};
    for (const auto& [select, label] : picks) {
        ASSERT_TRUE(choose(lithology->findChild<SearchableSelect*>(QString::fromLatin1(select)),
                           QString::fromLatin1(label)))
            << select;
    }
    typeIn(QStringLiteral("lith1AbundEdit"), QStringLiteral("70"));
    ASSERT_TRUE(tapWhereShown(lithology->addRowButton()));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(),
              QStringLiteral("Success!: Lithology data has been saved successfully"));
    const Rows stored =
        DbHome::db()->query(QStringLiteral("SELECT GeolFrom, GeolTo, status_sync FROM tb_lithology "
                                           "WHERE IdCollar = 501"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value("GeolTo").toDouble(), 35.0);
    EXPECT_EQ(stored[0].value("status_sync").toLongLong(), 4);
    pressAlertConfirm();
    // The tab's picks refreshed the page; it is the same page and the same view.
    EXPECT_EQ(page->body()->current(), lithology);

    // A profile of the lithology tab and two of the minerals, made in the settings' editor.
    backTo(QStringLiteral("homePage"));
    makeProfileInEditor(QStringLiteral("Minerals only"),
                        {{QStringLiteral("tb_lithology"), {QStringLiteral("Lith1Spec")}},
                         {QStringLiteral("tb_alterationmins"), {QStringLiteral("AltMineral2")}},
                         {QStringLiteral("tb_mineralisation"), {QStringLiteral("Mineral1"), QStringLiteral("Mineral3")}}});
    ASSERT_GT(profileIdNamed(QStringLiteral("Minerals only")), 0);

    // "New Collar", opened through "Select a Profile" with that profile.
    openMenuEntry(QStringLiteral("projectListEntryButton"));
    openOptionsFromHome();
    tapNamed(QStringLiteral("newCollarCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
    QLineEdit* holeId = navigator()->top()->findChild<ValidatedField*>(QStringLiteral("holeIdField"))->lineEdit();
    ASSERT_TRUE(tapWhereShown(holeId));
    QTest::keyClicks(holeId, QStringLiteral("DDH-NEW"));
    tapNamed(QStringLiteral("saveCollarButton"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    pressAlertConfirm();  // "Select a Profile"
    ASSERT_TRUE(waitForTop(QStringLiteral("profileDialog")));
    ASSERT_TRUE(choose(navigator()->top()->findChild<SearchableSelect*>(QStringLiteral("profileSelect")),
                       QStringLiteral("Minerals only")));
    tapNamed(QStringLiteral("okButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    page = qobject_cast<CollarPage*>(navigator()->top());
    ASSERT_TRUE(waitUntil([&] { return page->state()->isLoaded(); }));
    EXPECT_EQ(page->state()->holeName(), QStringLiteral("DDH-NEW"));
    EXPECT_EQ(labels(page->tabSelect()), QStringList({"LITHOLOGY", "ALTERATIONMINS", "MINERALISATION"}));
    EXPECT_NE(qobject_cast<LithologyTab*>(page->body()->current()), nullptr);
    EXPECT_EQ(routes(), QStringList({"homeTestPage", "homePage", "subProjectPage", "optionsCollarPage", "collarPage"}));

    // The slot pickers offer the profile's minerals alone.
    const std::pair<const char*, QStringList> offered[] = {{"ALTERATIONMINS", {"AltMineral2"}},
                                                           {"MINERALISATION", {"Mineral1", "Mineral3"}}};
    for (const auto& [tab, minerals] : offered) {
        auto* view = qobject_cast<TabView*>(openTab(page, QString::fromLatin1(tab)));
        ASSERT_NE(view, nullptr) << tab;
        ASSERT_TRUE(waitUntil([&] { return view->state()->isStarted(); }));
        auto* picker = view->findChild<SearchableSelect*>(QStringLiteral("slotPickerSelect"));
        ASSERT_NE(picker, nullptr) << tab;
        EXPECT_EQ(labels(picker), minerals) << tab;
        EXPECT_TRUE(choose(picker, minerals.back())) << tab;
    }
}

}  // namespace
}  // namespace kelmaro::test
