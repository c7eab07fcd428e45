/*
 * Lays out the start-up page's loading view, waiting text and two choice buttons, and shows or
 * hides them in one function, redraw, from what InitState says. The buttons only call the state,
 * whose tokenWaitChanged signal leads back to redraw. The page starts the state when first shown
 * and stops it when destroyed.
 */
#include "pages/Init.h"

#include "pages/InitState.h"
#include "pages/PageView.h"
#include "themes/KelmaroTheme.h"
#include "widgets/LoadingView.h"
#include "widgets/StyledLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// The visible text doubles as the accessible name, and `does` is the longer description for
// assistive tools. The button has no parent until Init's column takes it.
QPushButton* choiceButton(const QString& text, const QString& name, const QString& does) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setAccessibleDescription(does);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setMinimumWidth(240);
    KelmaroTheme::textButtonPrimary().applyTo(button);
    StyledLabel::applyFont(button, KelmaroTheme::textBody());
    return button;
}

}  // namespace

Init::Init(InitHooks hooks, QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("initPage"));
    setPopAllowed(false);
    state_ = new InitState(PageView::of(this, PageView::Routes::ownRoute), std::move(hooks), this);

    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(16);
    loading_ = widgetLoading();
    column->addWidget(loading_);
    waiting_ = StyledLabel::make(InitState::waitingText(), QStringLiteral("storeWaitingLabel"),
                                 KelmaroTheme::textSubtitle(), KelmaroTheme::kmGrayDark());
    waiting_->setAlignment(Qt::AlignCenter);
    waiting_->setWordWrap(true);
    // Wide enough for the text on one line where the window allows it.
    waiting_->setMinimumWidth(waiting_->fontMetrics().horizontalAdvance(waiting_->text()) + 8);
    column->addWidget(waiting_);
    tryAgain_ = choiceButton(QStringLiteral("Try again"), QStringLiteral("tryAgainButton"),
                             QStringLiteral("Asks the system's secret store for the sign-in again"));
    signInAgain_ = choiceButton(QStringLiteral("Sign in again"), QStringLiteral("signInAgainButton"),
                                QStringLiteral("Opens the sign-in form"));
    column->addWidget(tryAgain_);
    column->addWidget(signInAgain_);
    connect(tryAgain_, &QPushButton::clicked, state_, &InitState::tryAgain);
    connect(signInAgain_, &QPushButton::clicked, state_, &InitState::signInAgain);
    connect(state_, &InitState::tokenWaitChanged, this, &Init::redraw);
    // Called by hand because no signal has come yet; without it the widgets would all show along
    // with the page.
    redraw();
}

// state_ is a child of the page, and children are deleted only after this body, so it can still be
// called here.
Init::~Init() {
    state_->stop();
}

void Init::onFirstShown() {
    state_->start();
}

// Each stage adds to the one before. For a signed-in user, reading shows the loading view, noticed
// adds the text, and choosing adds both buttons. With idle, decided or nobody signed in, waiting
// is false and everything is hidden.
void Init::redraw() {
    using Wait = InitState::TokenWait;
    const Wait wait = state_->tokenWait();
    const bool waiting = state_->waitsForSignedInUser() && wait != Wait::idle && wait != Wait::decided;
    const bool noticed = waiting && (wait == Wait::noticed || wait == Wait::choosing);
    const bool choosing = waiting && wait == Wait::choosing;
    loading_->setVisible(waiting);
    waiting_->setVisible(noticed);
    tryAgain_->setVisible(choosing);
    signInAgain_->setVisible(choosing);
    // The choice is the page's only control: the keyboard finds it at once.
    if (choosing && isVisible() && !signInAgain_->hasFocus()) tryAgain_->setFocus(Qt::OtherFocusReason);
}

}  // namespace kelmaro
