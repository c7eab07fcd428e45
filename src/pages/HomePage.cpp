/*
 * Builds the home shell's widgets once, in the constructor, and afterwards redraws them from
 * signals of the HomePageState it owns: changed leads to redraw, which swaps the content page, and
 * profileChanged to redrawHeader, which swaps what stands under the avatar. The buttons do not
 * touch the content themselves; they call fnChangeToPage on the state or open a route above the
 * shell. Signing out is a static coroutine that holds the shell only through a QPointer, because
 * the shell may go while it waits.
 */
#include "pages/HomePage.h"

#include "pages/ConfigListPage.h"
#include "pages/DashboardPage.h"
#include "pages/HomePageState.h"
#include "pages/PageView.h"
#include "pages/ProjectPage.h"
#include "pages/partials/Avatar.h"
#include "pages/partials/EstatusConexionPage.h"
#include "support/Log.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/Glyphs.h"
#include "widgets/IconButton.h"
#include "widgets/LoadingView.h"
#include "widgets/Navigator.h"
#include "widgets/SideMenu.h"
#include "widgets/StyledLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace kelmaro {

namespace {

// A flat white button of the menu: a white icon of size 20 before (or after) the text.
QPushButton* menuButton(const QString& text, Glyphs::Name glyph, const QString& name, bool iconAfter = false) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setIcon(Glyphs::icon(glyph, KelmaroTheme::kmWhite(), 20));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    // The button draws its icon at the leading side, so a right-to-left direction is what puts it
    // behind the text.
    if (iconAfter) button->setLayoutDirection(Qt::RightToLeft);
    ButtonStyle{.background = Qt::transparent,
                .foreground = KelmaroTheme::kmWhite(),
                .padding = QMargins(14, 10, 14, 10),
                .hoverBackground = KelmaroTheme::kmWhiteHover(),
                .alignLeft = true,
                .tintsIcon = false}
        .applyTo(button);
    return button;
}

}  // namespace

HomePage::HomePage(QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("homePage"));
    setPopAllowed(false);
    setAutoFillBackground(true);
    // Made before the widgets, because buildMenu and the redrawHeader it ends with read the state
    // while this constructor still runs.
    state_ = new HomePageState(PageView::of(this, PageView::Routes::ownRoute), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The app bar: white and flat, the menu button before the title, the status panel and the
    // sync button after it; the title is centred over the whole bar, so it stays in place as the
    // panel's signs come and go.
    bar_ = new AppBar(state_->title(), AppBar::Look{QColor(), 25, AppBar::Surface::whiteFlat});
    bar_->setObjectName(QStringLiteral("homeAppBar"));
    title_ = bar_->titleLabel();
    title_->setObjectName(QStringLiteral("homeTitleLabel"));
    menuButton_ = iconButton(Glyphs::Name::Menu, KelmaroTheme::kmBrownDark(), 28, QStringLiteral("Open menu"),
                             QStringLiteral("menuButton"));
    bar_->setLeading(menuButton_);
    auto* trailing = new QWidget;
    trailing->setObjectName(QStringLiteral("homeBarActionsWidget"));
    auto* row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    status_ = new EstatusConexionPage;
    row->addWidget(status_);
    syncButton_ = iconButton(Glyphs::Name::Sync, KelmaroTheme::kmBrownDark(), 28, QStringLiteral("Show sync up"),
                             QStringLiteral("syncButton"));
    row->addWidget(syncButton_);
    bar_->setTrailing(trailing);
    column->addWidget(bar_);

    auto* slot = new QWidget;
    slot->setObjectName(QStringLiteral("homeContentWidget"));
    contentSlot_ = new QVBoxLayout(slot);
    contentSlot_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(slot, 1);

    // A child of the page but not an item of the column, so the layout leaves its geometry alone
    // and opening it does not squeeze the content.
    menu_ = new SideMenu(this);
    menu_->setContent(buildMenu());

    connect(menuButton_, &QToolButton::clicked, menu_, &SideMenu::toggle);
    // The button's name follows the menu's signal and not the click, since the menu can also close
    // without the button, as redraw does.
    connect(menu_, &SideMenu::openChanged, this, [this](bool open) {
        nameIconButton(menuButton_, open ? QStringLiteral("Close menu") : QStringLiteral("Open menu"));
    });
    // This shows the sync-up page inside the shell, while the menu's "Sync up" entry pushes one
    // above it through pushSyncUp.
    connect(syncButton_, &QToolButton::clicked, state_, [this] { state_->fnChangeToPage(EnumPages::sync_up); });
    connect(state_, &HomePageState::changed, this, &HomePage::redraw);
    connect(state_, &HomePageState::profileChanged, this, &HomePage::redrawHeader);
    // shownPage_ and the state's current page both begin as project_List, so it is the null
    // content_ that makes this first call create the page. It needs title_, contentSlot_ and
    // menu_, so it comes last.
    redraw();
}

// Starting here and not in the constructor means that a shell which is built but not shown sends
// nothing to the server.
void HomePage::onFirstShown() {
    state_->start();
}

// Each call makes a new page without a parent; redraw's addWidget gives it one. The switch has no
// default, so a compiler can warn about an enumerator without a case, and a value outside the enum
// falls through to the return at the end.
QWidget* HomePage::contentPagesShow(EnumPages page) {
    switch (page) {
        case EnumPages::project_List:
            return new ProjectPage;
        case EnumPages::setting:
            return new ConfigListPage;
        case EnumPages::sync_up:
            return PageView::make(PageRoute::syncUp);
        case EnumPages::evidence:
            return PageView::make(PageRoute::evidence);
        case EnumPages::dashboard: {
            // The callback belongs to the dashboard page, which is deleted later than the moment
            // it is replaced; the QPointer turns a call after the state is gone into nothing.
            QPointer<HomePageState> state = state_;
            return new DashboardPage([state](EnumPages chosen) {
                if (state) state->fnChangeToPage(chosen);
            });
        }
    }
    return new ProjectPage;
}

void HomePage::redraw() {
    title_->setText(state_->title());
    const EnumPages page = state_->currentPage();
    // content_ is a QPointer: a page deleted elsewhere reads as null here and is made anew, even
    // if the page value is still the same.
    if (!content_ || page != shownPage_) {
        // A change of page closes the old page and opens the new one fresh; the same page keeps
        // its state.
        if (content_) {
            // The change may come from a button inside the old page, as with the dashboard's
            // callback, so that page's handler can still be running: it is hidden at once, which
            // also frees its room in the layout, and deleted only from the event loop.
            content_->hide();
            content_->deleteLater();
        }
        content_ = contentPagesShow(page);
        shownPage_ = page;
        contentSlot_->addWidget(content_);
        content_->show();
    }
    // Outside the if, so that choosing the entry of the page already shown still closes the menu.
    menu_->close();
}

// Sets header_ and, through redrawHeader, headerBody_, and returns a body without a parent for the
// menu to take. Call it once per shell: a second call would point header_ at the new header, and
// the first menu would no longer follow the profile.
QWidget* HomePage::buildMenu() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("menuBodyWidget"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("menuHeaderWidget"));
    // A plain child widget paints its palette's Window colour only with auto-fill on; the palette
    // is changed as a copy and has to be set back.
    header->setAutoFillBackground(true);
    QPalette headerPalette = header->palette();
    headerPalette.setColor(QPalette::Window, KelmaroTheme::kmBrownDark());
    header->setPalette(headerPalette);
    header_ = new QVBoxLayout(header);
    header_->setContentsMargins(12, 12, 12, 16);
    header_->setSpacing(10);
    header_->addWidget(avatarLabel(40, KelmaroTheme::kmWhite(), QStringLiteral("menuAvatarLabel")), 0,
                       Qt::AlignHCenter);
    column->addWidget(header);

    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("menuProfileBarWidget"));
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, KelmaroTheme::kmBrownLight());
    strip->setPalette(stripPalette);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    // The space inside each text is the gap to its icon: before "Profile", whose icon comes first,
    // and after "Exit", whose icon comes last.
    QPushButton* profile =
        menuButton(QStringLiteral(" Profile"), Glyphs::Name::Account, QStringLiteral("profileButton"));
    QPushButton* exit = menuButton(QStringLiteral("Exit "), Glyphs::Name::Logout, QStringLiteral("exitButton"), true);
    stripRow->addWidget(profile);
    stripRow->addStretch(1);
    stripRow->addWidget(exit);
    column->addWidget(strip);
    connect(profile, &QPushButton::clicked, this, &HomePage::fnProfile);
    // The connection's context guards only the click. The coroutine runs on by itself, so it gets
    // a QPointer in place of this.
    connect(exit, &QPushButton::clicked, this,
            [this] { runDetached(fnLogOut(QPointer<HomePage>(this)), QStringLiteral("HomePageState.fnLogOut")); });

    // One entry of the menu. Both texts go through fromLatin1, so they must stay within Latin-1.
    struct Entry {
        const char* text;
        Glyphs::Name glyph;
        const char* name;
        std::optional<EnumPages> page;  // none: pushed above the shell
    };
    const Entry entries[] = {
        {"Dashboard", Glyphs::Name::Home, "dashboardEntryButton", EnumPages::dashboard},
        {"Project List", Glyphs::Name::SpecialFolder, "projectListEntryButton", EnumPages::project_List},
        {"Sync up", Glyphs::Name::Sync, "syncUpEntryButton", std::nullopt},
        {"Evidence", Glyphs::Name::PhotoLibrary, "evidenceEntryButton", EnumPages::evidence},
        {"Settings", Glyphs::Name::Settings, "settingsEntryButton", EnumPages::setting},
    };
    column->addSpacing(8);
    for (const Entry& entry : entries) {
        QPushButton* button = menuButton(QString::fromLatin1(entry.text), entry.glyph, QString::fromLatin1(entry.name));
        column->addWidget(button);
        if (entry.page) {
            // Copied out for the lambda, because the entries array ends with this function while
            // the connection lives on.
            const EnumPages page = *entry.page;
            connect(button, &QPushButton::clicked, state_, [this, page] { state_->fnChangeToPage(page); });
        } else {
            connect(button, &QPushButton::clicked, this, &HomePage::pushSyncUp);
        }
    }
    column->addStretch(1);
    // The profile is normally read only when the shell is first shown, so this puts the loading
    // view under the avatar for the time until then.
    redrawHeader();
    return body;
}

// Replaces only headerBody_; the avatar was added first and stays on top. Without a profile the
// body is the loading view, with a good one the full name, and with one that could not be used its
// error line. The early return covers a profile signal that comes before buildMenu has made the
// header.
void HomePage::redrawHeader() {
    if (!header_) return;
    if (headerBody_) {
        headerBody_->hide();
        headerBody_->deleteLater();
    }
    const std::optional<UserInfo>& profile = state_->profile();
    if (!profile) {
        headerBody_ = widgetLoading();
    } else {
        QLabel* name =
            StyledLabel::make(OutsideText::shown(profile->ok() ? profile->fullName() : profile->errorLine()),
                              QStringLiteral("menuUserNameLabel"), TextStyle{16, true}, KelmaroTheme::kmWhite());
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        headerBody_ = name;
    }
    header_->addWidget(headerBody_);
}

void HomePage::fnProfile() {
    state_->ui()->open(PageRoute::profile);
}

void HomePage::pushSyncUp() {
    state_->ui()->open(PageRoute::syncUp);
}

QString HomePage::logOutFailedText() {
    return QStringLiteral("The session could not be closed. Please try again.");
}

// Static, with the pointer taken by value, so the coroutine's frame holds nothing that dies with
// the shell. Because the shell can go during the wait, self is checked again before it is used.
QCoro::Task<> HomePage::fnLogOut(QPointer<HomePage> self) {
    if (!self) co_return;
    // A locked secret store may take long to answer: the shell stays covered meanwhile, so no
    // page opens above a shell that is going.
    OverlayScope overlay = PageUi::overlayScope(self->state_->ui());
    // A store that forgets the token after the wait gave up completes the sign-out then, over the
    // alert that said it had not.
    std::function<void()> late = [self] { showSignIn(self); };
    // Named, not a temporary of the co_await: g++ 12 may destroy such a temporary twice.
    QCoro::Task<bool> signingOut = HomePageState::fnLogOut(std::move(late));
    const bool signedOut = co_await std::move(signingOut);
    // Taken away before the check on self, so that the cover also goes when the shell has gone,
    // and before the error alert or the sign-in screen comes up.
    overlay.hide();
    if (!self) co_return;
    if (!signedOut) {
        errorLine(logUi(), "fnLogOut", QStringLiteral("the stored token may remain; still signed in"));
        self->state_->ui()->show(AlertOptions(AlertKind::Error, logOutFailedText()));
        co_return;
    }
    showSignIn(self);
}

// Reached straight after a successful sign-out, or from the late callback at some later time when
// the shell may be gone, hence the check. A shell that no navigator holds stays as it is.
void HomePage::showSignIn(QPointer<HomePage> self) {
    if (!self) return;
    // The shell itself goes, with whatever lies above it, so none of its timers outlive it.
    if (Navigator* nav = self->navigator()) nav->replaceRoute(self, PageView::make(PageRoute::signIn));
}

}  // namespace kelmaro
