// Renders the status panel in each state, the turning icon and the no-connection view to PNG
// under <build>/screenshots for a person to look at. Nothing here is asserted beyond the render.
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/partials/EstatusConexionPage.h"
#include "pages/partials/IconSyncroAnimate.h"
#include "pages/partials/NotInternetConnection.h"
#include "support/KitHarness.h"
#include "support/StatusValuesGuard.h"
#include "support/TempHome.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"

#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QLabel>

namespace kelmaro::test {
namespace StatusPanelShotsCases {

// A title bar like the shell's: the title, then the panel at the right.
QWidget* titleBar(const QString& title) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("sampleTitleBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 0, 0);
    auto* label = new QLabel(title);
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(new EstatusConexionPage);
    return bar;
}

class StatusPanelShots : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        Assets::loadFonts();
    }
    StatusValuesGuard statuses_;
};

TEST_F(StatusPanelShots, EveryState) {
    struct State {
        const char* name;
        int datosBase;
        int catalogo;
        int conexion;
    };
    const State states[] = {
        {"status-panel-start-disconnected", 0, 0, 0},
        {"status-panel-base-data-running-connected", 1, 0, 1},
        {"status-panel-both-running-connected", 1, 1, 1},
        {"status-panel-both-failed-connected", 2, 2, 1},
        {"status-panel-error-and-running-disconnected", 3, 1, 0},
    };
    for (const State& s : states) {
        BackgroundController::datosBase = s.datosBase;
        CatalogoController::catalogo = s.catalogo;
        BackgroundController::conexion = s.conexion;
        NavWindow w(QSize(420, 64));
        w.navigator()->push(titleBar(QStringLiteral("Dashboard")));
        // A turning icon has turned a little.
        ASSERT_TRUE(waitUntil([&] {
            for (const IconSyncroAnimate* icon : w.window()->findChildren<IconSyncroAnimate*>()) {
                if (icon->isTurning() && icon->value() < 0.15) return false;
            }
            return true;
        }));
        saveScreenshot(w.window(), QString::fromLatin1(s.name));
    }
}

TEST_F(StatusPanelShots, TheIconAtSizeAndTheNoConnectionView) {
    NavWindow big(QSize(240, 240));
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    auto* icon = new IconSyncroAnimate(120);
    row->addWidget(icon);
    big.navigator()->push(holder);
    // A quarter of a turn, so that the picture shows the icon turned.
    ASSERT_TRUE(waitUntil([icon] { return icon->value() >= 0.25; }));
    saveScreenshot(big.window(), QStringLiteral("icon-syncro-animate-120"));

    NavWindow w(QSize(600, 800));
    w.navigator()->push(notInternetConection());
    settle();
    saveScreenshot(w.window(), QStringLiteral("not-internet-connection-800"));
}

}  // namespace
}  // namespace kelmaro::test
