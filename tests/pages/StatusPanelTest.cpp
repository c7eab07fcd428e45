// The status panel, the synchronisation icon and the no-connection view, on Qt's offscreen
// platform: the signs of each status value, the poll that follows the values while the panel is
// shown, and an icon that exists (and turns) only while its download runs.
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/partials/EstatusConexionPage.h"
#include "pages/partials/IconSyncroAnimate.h"
#include "pages/partials/NotInternetConnection.h"
#include "support/KitHarness.h"
#include "support/StatusValuesGuard.h"
#include "support/StatusWatch.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace kelmaro::test {
namespace StatusPanelCases {

using namespace std::chrono_literals;

// The lookup goes by object name through all descendants of the panel. EXPECT_NE records an absent
// sign without stopping the test, and null is still returned, so a renamed object shows up here
// before wordOf or iconOf dereference it.
QWidget* sign(const EstatusConexionPage& panel, const char* name) {
    auto* found = panel.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The word under a sign, or nothing when the sign is an empty box.
std::optional<QString> wordOf(QWidget* sign) {
    auto* word = sign->findChild<QLabel*>(QStringLiteral("signWordLabel"));
    if (!word) return std::nullopt;
    return word->text();
}

// Null means that the sign holds no icon at the moment; the tests use this as "no download runs".
IconSyncroAnimate* iconOf(QWidget* sign) {
    return sign->findChild<IconSyncroAnimate*>();
}

class StatusPanel : public TempHome {
protected:
    // The poll interval is static, shared by all panels, so its old value is saved before the
    // short one goes in. At 10 ms the waits below see several polls quickly.
    void SetUp() override {
        TempHome::SetUp();
        saved_ = EstatusConexionPageState::pollInterval();
        EstatusConexionPageState::setPollInterval(10ms);
    }
    // Without this the 10 ms interval would stay in force for later tests of the same process.
    void TearDown() override {
        EstatusConexionPageState::setPollInterval(saved_);
        TempHome::TearDown();
    }
    // GoogleTest builds a new fixture for each test, so this member is constructed before SetUp
    // and destroyed after TearDown. The tests write the static status values and don't put the old
    // ones back themselves.
    StatusValuesGuard statuses_;
    std::chrono::milliseconds saved_{};
};

TEST_F(StatusPanel, EachStatusValueHasItsSign) {
    struct Case {
        int value;
        std::optional<QString> word;
        bool turning;
    };
    // Only 1 turns the icon. 2 and 3 give a word without an icon, and -1, 0 and the unknown value
    // 7 all leave the box empty.
    const Case cases[] = {
        {-1, std::nullopt, false},           {0, std::nullopt, false},
        {1, QStringLiteral("Syncro"), true}, {2, QStringLiteral("Pause"), false},
        {3, QStringLiteral("Error"), false}, {7, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        BackgroundController::datosBase = c.value;
        CatalogoController::catalogo = c.value;
        // A new panel is built after the values are set and is never shown, so its signs must be
        // right from construction, without a poll.
        EstatusConexionPage panel;
        for (const char* name : {"datosBaseSign", "catalogoSign"}) {
            QWidget* shown = sign(panel, name);
            EXPECT_EQ(wordOf(shown), c.word);
            EXPECT_EQ(iconOf(shown) != nullptr, c.turning);
            if (!c.word) {
                // A new child widget doesn't start at zero size in Qt, so an empty sign has to be
                // given 0 by 0 to take no room.
                EXPECT_EQ(shown->size(), QSize(0, 0));
            }
        }
    }
    // Unlike the two download signs, the connection sign has a word for 0 and 2 as well: whatever
    // is not 1 here reads "Disconnected".
    for (const auto& [value, word] :
         std::vector<std::pair<int, QString>>{{0, "Disconnected"}, {1, "Connected"}, {2, "Disconnected"}}) {
        BackgroundController::conexion = value;
        EstatusConexionPage panel;
        EXPECT_EQ(wordOf(sign(panel, "conexionSign")), word) << value;
    }
    // Right after the start: no download sign and "Disconnected".
    BackgroundController::conexion = 0;
    BackgroundController::datosBase = 0;
    CatalogoController::catalogo = 0;
    EstatusConexionPage start;
    // Counted over the whole panel: the one word belongs to the connection sign, and both download
    // signs add none.
    EXPECT_EQ(start.findChildren<QLabel*>(QStringLiteral("signWordLabel")).size(), 1);
}

TEST_F(StatusPanel, TheWordsAreEightPixelsHigh) {
    // These values give all three signs a word: "Connected", "Syncro" and "Error". A download
    // value of 0 would leave fewer labels to measure.
    BackgroundController::conexion = 1;
    BackgroundController::datosBase = 1;
    CatalogoController::catalogo = 3;
    EstatusConexionPage panel;
    const QList<QLabel*> words = panel.findChildren<QLabel*>(QStringLiteral("signWordLabel"));
    // Fatal, because a loop over an empty list would pass without checking a font.
    ASSERT_EQ(words.size(), 3);
    for (QLabel* word : words) {
        // Pixels, as every other size: not points, which grow with the screen's resolution.
        EXPECT_EQ(word->font().pixelSize(), 8) << word->text().toStdString();
    }
}

TEST_F(StatusPanel, OnceShownItFollowsTheValuesAndTheIconTurnsOnlyWhileADownloadRuns) {
    BackgroundController::datosBase = 0;
    CatalogoController::catalogo = 0;
    BackgroundController::conexion = 0;
    NavWindow w(QSize(400, 120));
    auto* panel = new EstatusConexionPage;
    // Building the panel starts no poll; the polling begins after the push shows it.
    EXPECT_FALSE(panel->state().isPolling());
    w.navigator()->push(panel);
    ASSERT_TRUE(waitUntil([&] { return panel->state().isPolling(); }));

    BackgroundController::datosBase = 1;
    // Both values change before the event loop runs again, so the poll that brings the icon has
    // seen the connection too, and its word is checked without a second wait.
    BackgroundController::conexion = 1;
    ASSERT_TRUE(waitUntil([&] { return iconOf(sign(*panel, "datosBaseSign")) != nullptr; }));
    EXPECT_EQ(wordOf(sign(*panel, "conexionSign")), QStringLiteral("Connected"));
    EXPECT_EQ(wordOf(sign(*panel, "catalogoSign")), std::nullopt);
    // A QPointer turns null when its object is deleted, which is how the end of the download is
    // noticed below.
    QPointer<IconSyncroAnimate> icon = iconOf(sign(*panel, "datosBaseSign"));
    EXPECT_EQ(icon->iconSize(), 24.0);
    // The value must have moved as well, as an animation can be running and still stand at its
    // start.
    ASSERT_TRUE(waitUntil([&] { return icon->isTurning() && icon->value() > 0.05; }));
    // Polls that find the same value keep the same icon, still turning.
    auto* poll = panel->state().findChild<StatusWatch*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(poll, nullptr);
    QSignalSpy polls(poll, &StatusWatch::ticked);
    ASSERT_TRUE(waitUntil([&] { return polls.count() >= 2; }));
    // The same pointer, not merely an icon again: a rebuild on each poll would restart the turn
    // from zero.
    EXPECT_EQ(iconOf(sign(*panel, "datosBaseSign")), icon.data());
    EXPECT_TRUE(icon->isTurning());

    // Done: the icon goes; failed: the amber sign.
    BackgroundController::datosBase = 0;
    CatalogoController::catalogo = 2;
    ASSERT_TRUE(waitUntil([&] { return icon.isNull(); }));
    ASSERT_TRUE(waitUntil([&] { return wordOf(sign(*panel, "catalogoSign")) == QStringLiteral("Pause"); }));
    EXPECT_EQ(wordOf(sign(*panel, "datosBaseSign")), std::nullopt);
    // Searched through the whole panel, as the paused catalogue must not have an icon either.
    EXPECT_TRUE(panel->findChildren<IconSyncroAnimate*>().isEmpty());
}

TEST_F(StatusPanel, TheNoConnectionViewIsATenthOfTheWindowHigh) {
    NavWindow w(QSize(600, 800));
    QWidget* view = notInternetConection();
    w.navigator()->push(view);
    ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
    auto* icon = view->findChild<QLabel*>(QStringLiteral("notInternetIconLabel"));
    ASSERT_NE(icon, nullptr);
    // A tenth of 800 is 80. After the resize below, a tenth of 500 is 50, while the width stays
    // 600, so the height alone decides.
    EXPECT_EQ(icon->size(), QSize(80, 80));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("notInternetTextLabel"))->text(),
              QStringLiteral("Sin conexión a internet."));
    w.window()->resize(600, 500);
    ASSERT_TRUE(waitUntil([&] { return icon->size() == QSize(50, 50); }));
}

}  // namespace
}  // namespace kelmaro::test
