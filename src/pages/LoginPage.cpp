/*
 * The constructor builds the sign-in frame with a navigator that fills it and at once pushes the
 * first page onto that navigator, so the frame is never shown empty.
 */
#include "pages/LoginPage.h"

#include "pages/LoginFullPage.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Navigator.h"

#include <QLocale>
#include <QVBoxLayout>

namespace kelmaro {

LoginPage::LoginPage(QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("loginPage"));
    setWindowTitle(frameTitle());
    // The theme and the locale are set on this frame itself, so its children take them from here
    // whatever window holds it.
    KelmaroTheme::lightTheme().applyTo(this);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    navigator_ = new Navigator;
    navigator_->setObjectName(QStringLiteral("loginNavigator"));
    layout->addWidget(navigator_);

    navigator_->push(new LoginFullPage(navigator_));
}

}  // namespace kelmaro
