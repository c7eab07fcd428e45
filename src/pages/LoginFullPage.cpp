/*
 * Builds the sign-in form once, in the constructor, and afterwards changes just what depends on
 * state or size. The texts and the password-hidden flag live in the state object: the eye button
 * flips the flag there, the state emits changed, and redraw brings the password field into line.
 * Log in, by click or by Enter in the password field, starts the state's fnLogin, which reads the
 * texts from the holders the two fields were given. The constructor ends by calling redraw and
 * fitToSize itself, so the form is complete before the first signal or resize arrives.
 */
#include "pages/LoginFullPage.h"

#include "pages/LoginFullPageState.h"
#include "pages/PageView.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"
#include "widgets/Glyphs.h"
#include "widgets/StyledLabel.h"
#include "widgets/ValidatedField.h"
#include "widgets/Validators.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// Fixed, unlike the logo below it: on a page 600 high the logo takes 100, so the form starts at
// 180.
constexpr int kBandAboveLogo = 80;

// A widget that carries a style sheet settles its font when it is polished, before it lies in the
// frame, and so misses the frame's font family: it is given the theme's family itself.
void useThemeFamily(QWidget* widget) {
    // Works on a copy of the widget's own font, so its size and weight stay as they were and just
    // the family changes.
    QFont font = widget->font();
    font.setFamilies({KelmaroTheme::fontFamily()});
    widget->setFont(font);
}

}  // namespace

LoginFullPage::LoginFullPage(QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("loginFullPage"));
    // The state is a child of the page and dies with it; fnLogin watches for that after its waits.
    state_ = new LoginFullPageState(PageView::of(this, PageView::Routes::ownRoute), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("loginScrollArea"));
    // The content follows the viewport's width and grows to its height, which gives the form spare
    // room to centre in; when the page is too low for the content, it scrolls vertically.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("loginContentWidget"));
    content->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, kBandAboveLogo, 0, 0);
    column->setSpacing(0);

    logo_ = new QLabel;
    logo_->setObjectName(QStringLiteral("logoLabel"));
    logo_->setAlignment(Qt::AlignCenter);
    column->addWidget(logo_);

    // The form fills the rest of the height with its content centred in it, aligned left.
    form_ = new QVBoxLayout;
    form_->setSpacing(12);
    column->addLayout(form_, 1);
    // Pairs with the stretch added after the log-in button: the two share the spare height
    // equally, which keeps the fields centred.
    form_->addStretch(1);

    form_->addWidget(StyledLabel::make(QStringLiteral("SIGN IN,"), QStringLiteral("signInTitleLabel"),
                                       TextStyle{30, true}, KelmaroTheme::kmGrayDark()));
    form_->addWidget(StyledLabel::make(QStringLiteral("Enter your credentials to continue ..."),
                                       QStringLiteral("signInSubtitleLabel"), KelmaroTheme::textSubtitle(),
                                       KelmaroTheme::kmGrayDark()));
    form_->addSpacing(12);

    // The field gets the state's holder, and fnLogin takes the user name from that holder, not
    // from this widget.
    userName_ = new ValidatedField(QStringLiteral("Enter your username ..."), state_->userNameHolder());
    userName_->setObjectName(QStringLiteral("userNameField"));
    userName_->lineEdit()->setObjectName(QStringLiteral("userNameEdit"));
    QAction* face = userName_->lineEdit()->addAction(Glyphs::icon(Glyphs::Name::Face, KelmaroTheme::kmOrangeDark()),
                                                     QLineEdit::LeadingPosition);
    face->setObjectName(QStringLiteral("userNameFaceAction"));
    // QLineEdit makes a tool button of its own for an added action and does not return it, so it
    // is looked up among the action's associated objects.
    for (QObject* shown : face->associatedObjects()) {
        if (auto* button = qobject_cast<QToolButton*>(shown)) {
            button->setObjectName(QStringLiteral("userNameFaceButton"));
            button->setAccessibleName(QStringLiteral("Username"));
        }
    }
    // fnLogin does not consult this check: it passes on the holder's text as it stands, even when
    // empty.
    userName_->setValidators({Validators::required(QStringLiteral("Please enter your username."))});
    userName_->setAutoValidate(true);
    form_->addWidget(userName_);

    password_ = new ValidatedField(QStringLiteral("Enter your password ..."), state_->passwordHolder());
    password_->setObjectName(QStringLiteral("passwordField"));
    password_->lineEdit()->setObjectName(QStringLiteral("passwordEdit"));
    // Added without a picture, because the icon depends on the hidden flag; redraw sets it before
    // the constructor returns.
    eyeAction_ = password_->lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    eyeAction_->setObjectName(QStringLiteral("passwordEyeAction"));
    for (QObject* shown : eyeAction_->associatedObjects()) {
        if (auto* button = qobject_cast<QToolButton*>(shown)) eye_ = button;
    }
    // eye_ stays null if the action has no tool button, so each use of it is guarded, here and in
    // redraw.
    if (eye_) {
        eye_->setObjectName(QStringLiteral("passwordEyeButton"));
        eye_->setCursor(Qt::PointingHandCursor);
    }
    // The click does not touch the field directly: the state flips its flag and emits changed, and
    // redraw follows.
    connect(eyeAction_, &QAction::triggered, state_, &LoginFullPageState::togglePasswordHidden);
    password_->setValidators({Validators::required(QStringLiteral("Enter your password."))});
    password_->setAutoValidate(true);
    form_->addWidget(password_);

    forgot_ = new QPushButton(QStringLiteral("Did you forget your password?"));
    forgot_->setObjectName(QStringLiteral("forgotPasswordButton"));
    forgot_->setFlat(true);
    forgot_->setCursor(Qt::PointingHandCursor);
    StyledLabel::applyFont(forgot_, TextStyle{14});
    ButtonStyle{
        .background = Qt::transparent, .foreground = KelmaroTheme::kmOrangeDark(), .padding = QMargins(0, 2, 0, 2)}
        .applyTo(forgot_);
    auto* forgotRow = new QHBoxLayout;
    forgotRow->addStretch(1);
    forgotRow->addWidget(forgot_);
    form_->addLayout(forgotRow);

    logIn_ = new QPushButton(QStringLiteral("Log in"));
    logIn_->setObjectName(QStringLiteral("logInButton"));
    logIn_->setCursor(Qt::PointingHandCursor);
    logIn_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    KelmaroTheme::textButtonPrimary().applyTo(logIn_);
    StyledLabel::applyFont(logIn_, KelmaroTheme::textBody());
    // fnLogin is a coroutine, so it is started detached and the click returns while the server is
    // still being asked. The state is the connection's context, which ends the connection with it.
    connect(logIn_, &QPushButton::clicked, state_,
            [this] { runDetached(state_->fnLogin(), QStringLiteral("_LoginFullPageState.fnLogin")); });
    // Enter in the password field, the form's last, signs in as "Log in" does.
    connect(password_->lineEdit(), &QLineEdit::returnPressed, logIn_, &QPushButton::click);
    form_->addSpacing(8);
    form_->addWidget(logIn_);
    form_->addStretch(1);

    // Comes after the content has its layout, as QScrollArea requires; the scroll area then owns
    // the content and all the widgets in it.
    scroll_->setWidget(content);
    for (ValidatedField* field : {userName_, password_}) {
        useThemeFamily(field->lineEdit());
        StyledLabel::applyFont(field->lineEdit(), KelmaroTheme::textSubtitle());
        useThemeFamily(field->errorLabel());
        StyledLabel::applyFont(field->errorLabel(), TextStyle{13});
    }
    useThemeFamily(forgot_);
    useThemeFamily(logIn_);
    connect(state_, &LoginFullPageState::changed, this, &LoginFullPage::redraw);
    // The first drawing, as no changed signal has been sent yet: it hides the password's text and
    // gives the eye its icon.
    redraw();
    fitToSize();
}

// Reads the flag afresh from the state and sets everything that depends on it, so it can be called
// at any time and any number of times.
void LoginFullPage::redraw() {
    const bool hidden = state_->passwordHidden();
    password_->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    // The open eye offers to show the hidden text; the struck-through one to hide it again.
    // The sign-in screen's field icons are drawn in kmOrangeDark, the eye as the face.
    eyeAction_->setIcon(Glyphs::icon(hidden ? Glyphs::Name::Eye : Glyphs::Name::EyeOff, KelmaroTheme::kmOrangeDark()));
    const QString does = hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    eyeAction_->setToolTip(does);
    if (eye_) eye_->setAccessibleName(does);
}

void LoginFullPage::fitToSize() {
    // Integer division gives 0 for a page less than 6 high, and scaling to height 0 would yield a
    // null pixmap; hence at least 1.
    const int logoHeight = std::max(1, height() / 6);
    // Scaled from the original picture at each call, not from the label's current pixmap, so
    // repeated resizing does not blur the logo.
    const QPixmap picture = Assets::pixmap(QString::fromLatin1(Assets::logo));
    if (!picture.isNull()) {
        logo_->setPixmap(picture.scaledToHeight(logoHeight, Qt::SmoothTransformation));
    }
    // Set even when the picture could not be loaded, so the form keeps its place below an empty
    // band.
    logo_->setFixedHeight(logoHeight);
    // An eighth on each side leaves the form three quarters of the width: at 800 wide the margins
    // are 100 and the form's content gets 600.
    const int side = width() / 8;
    form_->setContentsMargins(side, 16, side, 16);
}

void LoginFullPage::resizeEvent(QResizeEvent* event) {
    // The page already has its new size when this event arrives, so fitToSize can read width() and
    // height() directly.
    Route::resizeEvent(event);
    fitToSize();
}

}  // namespace kelmaro
