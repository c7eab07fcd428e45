// One typeface on every screen: the real application, started as the program starts it (the
// theme's font loaded from the system's Roboto Condensed), walked through the real window against
// the stand-in from the sign-in form to the home shell's pages, the project and collar screens and
// every tab of a collar. On each screen every text the window shows (labels, app bar titles,
// count badges, buttons, fields, lists and tables) must resolve to the theme's family: a widget
// that names no family of its own takes the application's default font, which must be the
// theme's.

#include "pages/CollarPage.h"
#include "pages/HomePage.h"
#include "pages/LoginFullPage.h"
#include "pages/MyApp.h"
#include "support/AppRoad.h"
#include "support/KitHarness.h"
#include "support/RoadRecipes.h"
#include "tabs/TabView.h"
#include "widgets/Assets.h"
#include "widgets/SideMenu.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace kelmaro::test {
namespace ThemeFontRoadCases {

// The family of the file /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf
// (fonts-roboto-unhinted).
const QString kFamily = QStringLiteral("Roboto Condensed");

// The text a widget shows, and whether it is one of the kinds that show text.
bool showsText(QWidget* widget, QString* text) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        *text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        *text = button->text();
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        *text = line->text().isEmpty() ? line->placeholderText() : line->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        *text = plain->toPlainText().isEmpty() ? plain->placeholderText() : plain->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        *text = rich->toPlainText();
    } else if (qobject_cast<QAbstractItemView*>(widget)) {
        *text = QStringLiteral("(list)");
    } else {
        return false;
    }
    return true;
}

class ThemeFontRoad : public AppRoad {
protected:
    void SetUp() override {
        SideMenu::setSlideDuration(0);
        AppRoad::SetUp();
    }
    void TearDown() override {
        AppRoad::TearDown();
        SideMenu::setSlideDuration(180);
    }

    // The screen on top, once it has settled: every shown text is in the theme's family.
    void expectThemeFace(const QString& screen) {
        test::settle();
        visited_ << screen;
        QStringList others;
        int texts = 0;
        for (QWidget* widget : app().window()->findChildren<QWidget*>()) {
            QString text;
            if (!widget->isVisible() || !showsText(widget, &text)) continue;
            ++texts;
            const QString family = QFontInfo(widget->font()).family();
            if (family == kFamily) continue;
            others << QStringLiteral("%1 %2 \"%3\": %4")
                          .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                               text.left(40), family);
        }
        EXPECT_GT(texts, 0) << screen.toStdString();
        EXPECT_TRUE(others.isEmpty()) << screen.toStdString() << ":\n" << others.join('\n').toStdString();
    }
    // The texts of the labels the window shows.
    QStringList shownLabels() const {
        QStringList texts;
        for (QLabel* label : app().window()->findChildren<QLabel*>()) {
            if (label->isVisible()) texts << label->text();
        }
        return texts;
    }

    QStringList visited_;
};

TEST_F(ThemeFontRoad, EveryTextOfEveryScreenIsInTheThemesFamily) {
    ASSERT_EQ(Assets::loadFonts(), kFamily);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), kFamily);
    ASSERT_TRUE(waitUntil([this] { return form() && form()->isVisible(); }, kWait));
    expectThemeFace(QStringLiteral("sign-in"));
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    // The app bar's title and the project list's count badge are among the texts checked.
    EXPECT_TRUE(shownLabels().contains(QStringLiteral("Project List"))) << shownLabels().join('|').toStdString();
    EXPECT_TRUE(shownLabels().contains(QStringLiteral("1 projects."))) << shownLabels().join('|').toStdString();
    expectThemeFace(QStringLiteral("home shell: project list"));

    walkShellScreens([this](const QString& screen) { expectThemeFace(screen); });
    ASSERT_FALSE(HasFatalFailure());

    openMenuEntry(QStringLiteral("projectListEntryButton"));
    ASSERT_FALSE(HasFatalFailure());
    openProject();
    ASSERT_FALSE(HasFatalFailure());
    expectThemeFace(QStringLiteral("sub-project list"));
    openSubProject();
    ASSERT_FALSE(HasFatalFailure());
    expectThemeFace(QStringLiteral("collar options"));
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    expectThemeFace(QStringLiteral("server collar list"));
    backTo(QStringLiteral("optionsCollarPage"));
    ASSERT_FALSE(HasFatalFailure());
    tapNamed(QStringLiteral("localCollarsCard"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    expectThemeFace(QStringLiteral("local collar list"));
    backTo(QStringLiteral("optionsCollarPage"));
    ASSERT_FALSE(HasFatalFailure());
    newCollar(QStringLiteral("DDH-FACE-1"));
    ASSERT_FALSE(HasFatalFailure());
    expectThemeFace(QStringLiteral("the question of a viewing profile"));
    CollarPage* page = openWithProfile(QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);
    for (const RoadRecipe& recipe : RoadRecipes::newCollar()) {
        SCOPED_TRACE(recipe.name);
        ASSERT_NE(pickTab(recipe.label), nullptr);
        expectThemeFace(QStringLiteral("tab ") + recipe.label);
    }
    // A saved row's alert, and the tab's list with the row.
    logRow(RoadRecipes::newCollar().front());
    ASSERT_FALSE(HasFatalFailure());
    const RoadRecipe& lithology =
        *std::find_if(RoadRecipes::newCollar().begin(), RoadRecipes::newCollar().end(),
                      [](const RoadRecipe& r) { return QLatin1String(r.name) == "Lithology"; });
    pickTab(lithology.label);
    act(lithology.acts);
    ASSERT_TRUE(press(lithology.button));
    ASSERT_TRUE(waitForAlert());
    expectThemeFace(QStringLiteral("a tab's success alert"));
    confirmAlert();
    expectThemeFace(QStringLiteral("tab Lithology with a row"));

    EXPECT_EQ(visited_.size(), 31) << visited_.join(QStringLiteral(", ")).toStdString();
}

}  // namespace ThemeFontRoadCases
}  // namespace kelmaro::test
