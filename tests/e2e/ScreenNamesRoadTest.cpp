// Every screen the roads reach, read as a screen reader reads it: on each one, every control that
// Tab reaches (shown, enabled) must tell its name. The walk goes through the real application
// against the stand-in, from the sign-in form to every page of the home shell, the project and
// collar screens, every one of the collar page's fifteen tabs and the dialogs they open. The
// window must also keep the keyboard throughout: no screen may open a window of its own.

#include "pages/CollarPage.h"
#include "pages/HomePage.h"
#include "pages/LoginFullPage.h"
#include "pages/SelectTabsFieldsPage.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/SincroCatalogosPageState.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/partials/ProfileTabCard.h"
#include "support/AppRoad.h"
#include "support/KeyDrive.h"
#include "support/KitHarness.h"
#include "support/RoadRecipes.h"
#include "support/UnnamedControls.h"
#include "tabs/TabView.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/FloatingButton.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchableSelect.h"
#include "widgets/SideMenu.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace kelmaro::test {
namespace ScreenNamesRoadCases {

// The cards of the lists, which the rebuild of the lists of cards names; until it lands they may
// still be met here without a name. Nothing else may be.
const QStringList kCardsNamedByTheListRebuild = {};

class ScreenNamesRoad : public AppRoad {
protected:
    // The screen on top, once it has settled: every control Tab reaches has a name.
    void expectNamed(const QString& screen) {
        test::settle();
        visited_ << screen;
        QWidget* window = app().window();
        EXPECT_EQ(QApplication::activeWindow(), window) << screen.toStdString() << ": the window lost the keyboard";
        const auto unnamed = UnnamedControls::find(window, kCardsNamedByTheListRebuild);
        EXPECT_TRUE(unnamed.empty()) << screen.toStdString() << ":\n"
                                     << UnnamedControls::describe(unnamed).toStdString();
    }
    template <typename Page>
    Page* topPage() const {
        Route* route = top();
        if (!route) return nullptr;
        if (auto* page = qobject_cast<Page*>(route)) return page;
        return qobject_cast<Page*>(route->content());
    }
    // Escape, as the user leaves a dialog or sheet, sent where the focus is.
    void escape() {
        const int depth = nav()->depth();
        const QString focused = KeyDrive::focused() ? KeyDrive::focused()->objectName() : QStringLiteral("(none)");
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Escape));
        ASSERT_TRUE(waitUntil([&] { return nav()->depth() < depth; }))
            << routes().join(' ').toStdString() << "; Escape went to " << focused.toStdString();
    }

    QStringList visited_;
};

TEST_F(ScreenNamesRoad, EveryControlOfEveryScreenTellsItsName) {
    ASSERT_TRUE(waitUntil([this] { return form() && form()->isVisible(); }, kWait));
    expectNamed(QStringLiteral("sign-in"));
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    expectNamed(QStringLiteral("home shell: project list"));

    walkShellScreens([this](const QString& screen) { expectNamed(screen); });
    ASSERT_FALSE(HasFatalFailure());

    // Settings: the viewing profiles, their editor and its name dialog; the catalogs.
    openMenuEntry(QStringLiteral("settingsEntryButton"));
    ASSERT_FALSE(HasFatalFailure());
    tapNamed(QStringLiteral("tabsFieldsCardButton"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil(
        [this] {
            auto* list = topPage<TabsFieldConfigPage>();
            return list && list->hasLoaded() && !list->list()->isReloading();
        },
        kWait));
    expectNamed(QStringLiteral("profile list"));
    ASSERT_TRUE(tapWhereShown(topPage<TabsFieldConfigPage>()->addButton()));
    ASSERT_TRUE(waitUntil(
        [this] {
            auto* editor = topPage<SelectTabsFieldsPage>();
            return editor && editor->hasLoaded() && !editor->list()->isReloading() && !editor->cards().isEmpty();
        },
        kWait));
    auto* editor = topPage<SelectTabsFieldsPage>();
    ASSERT_TRUE(tapWhereShown(editor->cards().first()->expandButton()));
    ASSERT_TRUE(waitUntil([editor] { return editor->cards().first()->fieldsFrame()->isVisible(); }));
    expectNamed(QStringLiteral("profile editor"));
    ASSERT_TRUE(tapWhereShown(editor->storeButton()));
    ASSERT_TRUE(waitUntil([editor] { return editor->nameDialog() != nullptr; }));
    expectNamed(QStringLiteral("profile name dialog"));
    escape();
    ASSERT_FALSE(HasFatalFailure());
    // The editor's back arrow puts a new list in its place.
    tapNamed(QStringLiteral("backButton"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] { return topPage<TabsFieldConfigPage>() != nullptr; }, kWait));
    backTo(QStringLiteral("homePage"));
    ASSERT_FALSE(HasFatalFailure());

    openMenuEntry(QStringLiteral("settingsEntryButton"));
    ASSERT_FALSE(HasFatalFailure());
    tapNamed(QStringLiteral("catalogsCardButton"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil(
        [this] {
            auto* page = topPage<SincroCatalogosPage>();
            return page && page->state()->conectado() && !page->state()->disabled();
        },
        kWait));
    expectNamed(QStringLiteral("catalogs page"));
    backTo(QStringLiteral("homePage"));
    ASSERT_FALSE(HasFatalFailure());

    // The project, the sub-project, the collar options and lists, a new collar.
    openMenuEntry(QStringLiteral("projectListEntryButton"));
    ASSERT_FALSE(HasFatalFailure());
    openProject();
    ASSERT_FALSE(HasFatalFailure());
    expectNamed(QStringLiteral("sub-project list"));
    openSubProject();
    ASSERT_FALSE(HasFatalFailure());
    expectNamed(QStringLiteral("collar options"));
    tapNamed(QStringLiteral("localCollarsCard"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    expectNamed(QStringLiteral("local collar list"));
    backTo(QStringLiteral("optionsCollarPage"));
    ASSERT_FALSE(HasFatalFailure());
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    expectNamed(QStringLiteral("server collar list"));
    backTo(QStringLiteral("optionsCollarPage"));
    ASSERT_FALSE(HasFatalFailure());
    tapNamed(QStringLiteral("newCollarCard"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
    expectNamed(QStringLiteral("new collar"));
    backTo(QStringLiteral("optionsCollarPage"));
    ASSERT_FALSE(HasFatalFailure());
    newCollar(QStringLiteral("DDH-NAMES-1"));
    ASSERT_FALSE(HasFatalFailure());
    expectNamed(QStringLiteral("the question of a viewing profile"));
    CollarPage* page = openWithProfile(QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);

    // The collar page with each of its fifteen tabs, and the dialogs a tab opens.
    ASSERT_TRUE(tapWhereShown(page->tabSelect()));
    ASSERT_TRUE(waitForTop(QStringLiteral("choiceDialog")));
    expectNamed(QStringLiteral("tab chooser"));
    escape();
    ASSERT_FALSE(HasFatalFailure());
    for (const RoadRecipe& recipe : RoadRecipes::newCollar()) {
        SCOPED_TRACE(recipe.name);
        TabView* tab = pickTab(recipe.label);
        ASSERT_NE(tab, nullptr);
        expectNamed(QStringLiteral("tab ") + recipe.label);
    }
    // A date field's picker, opened from the field by Alt+Down.
    TabView* collarTab = pickTab(RoadRecipes::newCollar().front().label);
    ASSERT_NE(collarTab, nullptr);
    auto* date = collarTab->findChild<DateField*>();
    ASSERT_NE(date, nullptr);
    date->lineEdit()->setFocus();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Down, Qt::AltModifier));
    ASSERT_TRUE(waitForTop(QStringLiteral("datePickerDialog")));
    expectNamed(QStringLiteral("date picker"));
    escape();
    ASSERT_FALSE(HasFatalFailure());
    // A listed row's actions and its delete question, once the collar's own form gave it a depth.
    logRow(RoadRecipes::newCollar().front());
    ASSERT_FALSE(HasFatalFailure()) << "the collar's form";
    const RoadRecipe& lithology =
        *std::find_if(RoadRecipes::newCollar().begin(), RoadRecipes::newCollar().end(),
                      [](const RoadRecipe& r) { return QLatin1String(r.name) == "Lithology"; });
    logRow(lithology);
    ASSERT_FALSE(HasFatalFailure());
    expectNamed(QStringLiteral("tab Lithology with a row"));
    shownTab()->table()->view()->setFocus();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("rowActionsSheet")));
    expectNamed(QStringLiteral("row actions"));
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("deleteRecordButton"), 3));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForTop(QStringLiteral("deleteDialog")));
    expectNamed(QStringLiteral("delete question"));
    escape();
    ASSERT_FALSE(HasFatalFailure());
    escape();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(visited_.size(), 39) << visited_.join(QStringLiteral(", ")).toStdString();
}

}  // namespace ScreenNamesRoadCases
}  // namespace kelmaro::test
