// The road from the project list to the collar options by keys alone, each key sent to the
// widget that has the focus: the cards take the focus in reading order, carry their titles as
// their names, and open with Enter or Space as a tap does.
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/OptionsCollarPage.h"
#include "pages/ProjectPage.h"
#include "pages/ProjectPageState.h"
#include "pages/SubProjectPage.h"
#include "support/ExpectedErrors.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/StatusValuesGuard.h"
#include "support/TempHome.h"
#include "widgets/Navigator.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace kelmaro {
namespace HomeListsByKeysCases {

using test::HomeFixture;

class HomeListsByKeys : public test::TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        HomeFixture::seedProjects();
        HomeFixture::storeUser(HomeFixture::ana());
    }

    static void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    // Tab from the focused widget until `count` cards of the name were reached (at most `steps`
    // keys): their accessible names in the order reached.
    static QStringList tabThrough(const QString& cardName, int count, int steps = 20) {
        QStringList reached;
        for (int i = 0; i < steps && reached.size() < count; ++i) {
            press(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (focused && focused->objectName() == cardName && qobject_cast<TapCard*>(focused))
                reached << focused->accessibleName();
        }
        return reached;
    }

    test::StatusValuesGuard values_;
    HomeFixture::SlowWatches slow_;
};

TEST_F(HomeListsByKeys, ProjectSubProjectAndOptionCardsWalkInOrderAndOpenByKeys) {
    // Unintended: the home holds only the project tables, so the pages that the keys open (the
    // collar options, the local collars) fail to read the tables a sign-in would have made.
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("selectActivos[error]"), QStringLiteral("fnCargarBarrenos[error]")});
    test::NavWindow window;
    auto* projects = new ProjectPage;
    window.navigator()->push(projects);
    ASSERT_TRUE(test::waitUntil([&] { return projects->state()->loadsEnded() == 1; }));
    BackgroundController::setProjects(0);
    CatalogoController::catalogo = 0;
    projects->state()->tick();
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(projects, "projectCard").size() == 1; }));

    projects->findChild<QLineEdit*>("searchEdit")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(tabThrough("projectCard", 1), QStringList({"North Pit"}));
    press(Qt::Key_Space);
    ASSERT_EQ(test::routeNames(window.navigator()), QStringList({"homeTestPage", "projectPage", "subProjectPage"}));

    auto* subs = qobject_cast<SubProjectPage*>(window.navigator()->top());
    ASSERT_NE(subs, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(subs, "subProjectCard").size() == 3; }));
    subs->findChild<QLineEdit*>("searchEdit")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(tabThrough("subProjectCard", 3), QStringList({"Area 1", "Zone B", "area 3"}));
    press(Qt::Key_Return);
    auto* options = qobject_cast<OptionsCollarPage*>(window.navigator()->top());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->subProjectId(), 102);

    // The four options, in the order they stand, from the page's back arrow.
    ASSERT_TRUE(test::waitUntil([&] { return options->isVisible(); }));
    options->findChild<QWidget*>("backButton")->setFocus(Qt::OtherFocusReason);
    QStringList reached;
    for (int i = 0; i < 10 && reached.size() < 4; ++i) {
        press(Qt::Key_Tab);
        if (auto* card = qobject_cast<TapCard*>(QApplication::focusWidget())) reached << card->objectName();
    }
    EXPECT_EQ(reached, QStringList({"newCollarCard", "localCollarsCard", "serverCollarsCard", "syncUpCard"}));
    QStringList titles;
    for (QFrame* card : options->cards()) titles << card->accessibleName();
    EXPECT_EQ(titles, QStringList({"New Collar", "Update / Continue", "Search / Import", "SYNC UP"}));
    // Back to "Update / Continue", and Enter opens the local collars of the sub-project.
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "localCollarsCard");
    press(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil(
        [&] { return window.navigator()->top()->content()->objectName() == QLatin1String("localCollarPage"); }));
}

}  // namespace HomeListsByKeysCases
}  // namespace kelmaro
