// The collar options page: each card opens its page for the same sub-project above the options
// page, whatever the connection says.
#include "controllers/BackgroundController.h"
#include "pages/CollarListHost.h"
#include "pages/CollarListPage.h"
#include "pages/CollarListPageState.h"
#include "pages/NewCollarPage.h"
#include "pages/NewCollarPageState.h"
#include "pages/OptionsCollarPage.h"
#include "widgets/AppBar.h"
#include "support/CollarHome.h"
#include "widgets/Navigator.h"

#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>

namespace kelmaro::test {
namespace CollarOptionsCases {

// Opens the options page, taps its cards and checks the route stack and the ids that reach the
// page opened. Three cards run through a table, once for each value of the connection flag, and
// each pass pops back to homePage and opens the options page again. The sync-up card is handled
// after the loops, because it replaces the options page where the other cards stack a page on top
// of it.
class CollarOptions : public CollarHome {};

TEST_F(CollarOptions, EachCardOpensItsPageForTheSubProjectAboveTheOptions) {
    // What one card shows and where it leads. serverMode is compared only when the opened page is
    // a CollarListHost, so its value in the new-collar row has no effect.
    struct Card {
        const char* card;
        const char* title;
        const char* line;
        const char* page;
        bool serverMode;
    };
    const Card cards[] = {
        {"newCollarCard", "New Collar", "Create new local collar...", "newCollarPage", false},
        {"localCollarsCard", "Update / Continue", "Edit local collar...", "localCollarPage", false},
        {"serverCollarsCard", "Search / Import", "Import collar from server...", "serverCollarPage", true},
    };
    // Two flag values and three cards make six passes with the same expectations, so a card that
    // depended on the connection would fail in one half.
    for (const int conexion : {1, 0}) {
        for (const Card& c : cards) {
            SCOPED_TRACE(std::string(c.card) + (conexion ? " connected" : " offline"));
            // A static flag that outlives the pass, so it is set before the options page is
            // opened, and the page is built and tapped under the same value.
            BackgroundController::conexion = conexion;
            while (navigator()->depth() > 2) navigator()->pop();
            OptionsCollarPage* options = openOptions(101, 10);
            EXPECT_EQ(options->appBar()->title(), QStringLiteral("What would you like to do?"));
            QFrame* card = options->findChild<QFrame*>(QString::fromLatin1(c.card));
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("cardTitleLabel"))->text(), QString::fromLatin1(c.title));
            EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("cardLineLabel"))->text(), QString::fromLatin1(c.line));
            // Half the window's width, a fifth of its height.
            EXPECT_EQ(card->size(), QSize(window().window()->width() / 2, window().window()->height() / 5));

            tapNamed(QString::fromLatin1(c.card));
            ASSERT_TRUE(waitForTop(QString::fromLatin1(c.page)));
            EXPECT_EQ(routes(), QStringList({"homeTestPage", "homePage", "optionsCollarPage", c.page}));
            Route* top = navigator()->top();
            // The cast tells the two kinds of page apart: both list cards open a CollarListHost,
            // and whatever else appears must be the NewCollarPage.
            if (auto* host = qobject_cast<CollarListHost*>(top)) {
                EXPECT_EQ(host->subProjectId(), 101);
                EXPECT_EQ(host->projectId(), 10);
                // The id is checked on the host and again on the list's state, because the list
                // works from its own copy of the id and mode.
                EXPECT_EQ(host->list()->state()->subProjectId(), 101);
                EXPECT_EQ(host->list()->state()->serverMode(), c.serverMode);
                EXPECT_EQ(host->appBar()->title(),
                          c.serverMode ? QStringLiteral("Server Collars.") : QStringLiteral("Local Collars."));
            } else {
                auto* page = qobject_cast<NewCollarPage*>(top);
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(page->state()->subProjectId(), 101);
                EXPECT_EQ(page->state()->projectId(), 10);
            }
            tapNamed(QStringLiteral("backButton"));
            ASSERT_TRUE(waitForTop(QStringLiteral("optionsCollarPage")));
        }
    }
    // "SYNC UP" puts the sync-up page in the options page's place: its back arrow returns to the
    // page below the options.
    while (navigator()->depth() > 2) navigator()->pop();
    // Popping to depth 2 removed the page used by the last pass, so a new one is opened and its
    // pointer fetched again.
    OptionsCollarPage* options = openOptions(101, 10);
    QFrame* sync = options->findChild<QFrame*>(QStringLiteral("syncUpCard"));
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->findChild<QLabel*>(QStringLiteral("cardTitleLabel"))->text(), QStringLiteral("SYNC UP"));
    tapNamed(QStringLiteral("syncUpCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("dataConfigPage")));
    // Three routes, not four: optionsCollarPage is gone from the stack, so one back tap lands on
    // homePage.
    EXPECT_EQ(routes(), QStringList({"homeTestPage", "homePage", "dataConfigPage"}));
    tapNamed(QStringLiteral("backButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("homePage")));
    // Opened once more because the sync-up page had taken the place of the previous options page.
    options = openOptions(101, 10);

    // The options page's own back arrow returns to the page below it.
    tapNamed(QStringLiteral("backButton"));
    EXPECT_TRUE(waitForTop(QStringLiteral("homePage")));
}

}  // namespace
}  // namespace kelmaro::test
