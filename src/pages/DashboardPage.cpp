/*
 * Builds the dashboard's cards and afterwards redraws only the parts whose data changed.
 * DashboardPageState holds the data and drives the page by three signals: a changed profile
 * rebuilds all the cards, a tick updates the right sides of the two download cards, and changed
 * holes refill the pending list. The two smaller redraws work on layouts that exist only after a
 * build with a good profile, and do nothing until then. Taps leave through pageChange_, or push a
 * route in the case of the catalogs.
 */
#include "pages/DashboardPage.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/DashboardPageState.h"
#include "pages/PageView.h"
#include "pages/SyncBusyAlert.h"
#include "pages/partials/Avatar.h"
#include "pages/partials/Cards.h"
#include "pages/partials/IconSyncroAnimate.h"
#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/FirstShow.h"
#include "widgets/Glyphs.h"
#include "widgets/IconButton.h"
#include "widgets/LoadingView.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

QLabel* glyphLabel(Glyphs::Name glyph, const QColor& color, int size, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(Glyphs::pixmap(glyph, color, size));
    // A style sheet set on a parent applies to its children too, so the label clears its own
    // background and border to let the card show through.
    label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    return label;
}

// A shortcut card: a large icon above its text, both in the foreground colour.
TapCard* shortcut(const QString& text, Glyphs::Name glyph, const QColor& background, const QColor& foreground,
                  const QString& name) {
    auto* card = new TapCard(name, text);
    card->setLook({background, QColor(), 0, 8});
    // Both shortcuts expand sideways, so the equal stretch they get in their row can give them
    // equal widths.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    // The label starts without a picture: fitIcons finds it by its object name and draws the glyph
    // from the properties stored below.
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("shortcutIconLabel"));
    icon->setAlignment(Qt::AlignCenter);
    // The glyph and colour to draw it again at the size the window gives it.
    icon->setProperty("glyph", static_cast<int>(glyph));
    icon->setProperty("glyphColor", foreground);
    column->addWidget(icon);
    column->addWidget(StyledLabel::make(text, QStringLiteral("shortcutTextLabel"), TextStyle{}, foreground), 0,
                      Qt::AlignHCenter);
    return card;
}

// The left side of the catalogs and projects cards: an icon with the heading, the last-update
// line under it (with nothing after its colon, as nothing records when a download ended).
QWidget* downloadHeading(Glyphs::Name glyph, const QString& heading, const QString& updateLine, const QString& name) {
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    // The name is a prefix for the labels of this side: "catalogsCard" gives
    // "catalogsCardIconLabel", "catalogsCardHeadingLabel" and "catalogsCardUpdateLabel".
    row->addWidget(glyphLabel(glyph, KelmaroTheme::kmBrownDark(), 22, name + QStringLiteral("IconLabel")));
    row->addWidget(StyledLabel::make(heading, name + QStringLiteral("HeadingLabel"), KelmaroTheme::textHeadline(),
                                     KelmaroTheme::kmBlack()));
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(StyledLabel::make(updateLine, name + QStringLiteral("UpdateLabel"), KelmaroTheme::textCaption(),
                                        KelmaroTheme::kmGrayDark()));
    return side;
}

}  // namespace

// The QWidget base is initialised first, so the page already has its parent when PageView::of is
// asked about it. pageChange may be empty, which is why each use tests it first.
DashboardPage::DashboardPage(PageChange pageChange, QWidget* parent)
    : QWidget(parent), state_(new DashboardPageState(PageView::of(this), this)), pageChange_(std::move(pageChange)) {
    setObjectName(QStringLiteral("dashboardPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("dashboardScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("dashboardBodyWidget"));
    body_ = new QVBoxLayout(inner);
    body_->setContentsMargins(15, 15, 15, 15);
    scroll->setWidget(inner);
    outer->addWidget(scroll);

    // The signals are connected and the first cards built before the state is started, so its
    // first signal already finds a page to redraw.
    connect(state_, &DashboardPageState::profileChanged, this, &DashboardPage::fnCardsDashboard);
    connect(state_, &DashboardPageState::ticked, this, &DashboardPage::redrawStatus);
    connect(state_, &DashboardPageState::holesChanged, this, &DashboardPage::redrawHoles);
    fnCardsDashboard();
    FirstShow::run(this, [this] { state_->start(); });
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can come while the loading or error view shows; fitIcons then finds no shortcut
    // cards and does nothing.
    fitIcons();
}

void DashboardPage::fitIcons() {
    // The shortcut icons are an eighth of the window's width.
    const int side = std::max(24, window()->width() / 8);
    for (TapCard* card : {projectsShortcut_.data(), settingsShortcut_.data()}) {
        QLabel* icon = card ? card->findChild<QLabel*>(QStringLiteral("shortcutIconLabel")) : nullptr;
        // glyphSide is the size drawn last, which saves drawing again when only the height
        // changed. On a new icon the property is missing and reads as 0, which no side of 24 or
        // more equals, so a new icon is always drawn.
        if (!icon || icon->property("glyphSide").toInt() == side) continue;
        icon->setProperty("glyphSide", side);
        icon->setPixmap(Glyphs::pixmap(static_cast<Glyphs::Name>(icon->property("glyph").toInt()),
                                       icon->property("glyphColor").value<QColor>(), side));
    }
}

void DashboardPage::fnCardsDashboard() {
    // deleteLater keeps the old cards alive until the event loop runs again, so they are hidden at
    // once and do not show beside the new ones.
    if (cards_) {
        cards_->hide();
        cards_->deleteLater();
    }
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("dashboardCardsWidget"));
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Set before the early returns below, so that the next build also removes a loading or error
    // view.
    cards_ = cards;
    body_->addWidget(cards);

    const std::optional<UserInfo>& profile = state_->profile();
    // The profile has three states: no value shows the loading view, a value that is not ok shows
    // its error line, and only a good one gets the cards.
    if (!profile) {
        column->addWidget(widgetLoading());
        return;
    }
    if (!profile->ok()) {
        auto* error = StyledLabel::make(OutsideText::shown(profile->errorLine()), QStringLiteral("dashboardErrorLabel"),
                                        TextStyle{}, KelmaroTheme::kmBlack());
        error->setWordWrap(true);
        column->addWidget(error);
        column->addStretch(1);
        return;
    }

    // 1. The greeting.
    QFrame* greeting = Cards::card(QStringLiteral("greetingCard"), KelmaroTheme::kmOrangeLight());
    auto* greetingRow = new QHBoxLayout(greeting);
    greetingRow->setContentsMargins(16, 14, 16, 14);
    auto* words = new QVBoxLayout;
    // For the name "Ana" the label reads "Hi, Ana.".
    auto* hello =
        StyledLabel::make(OutsideText::shown(QStringLiteral("Hi, ") + profile->text("name") + QLatin1Char('.')),
                          QStringLiteral("greetingLabel"), KelmaroTheme::textHeadline(), KelmaroTheme::kmWhite());
    hello->setWordWrap(true);
    words->addWidget(hello);
    words->addWidget(StyledLabel::make(QStringLiteral("asd a asdasdasd ads asdas d asd asdsa dasd."),
                                       QStringLiteral("greetingTextLabel"), KelmaroTheme::textCaption(),
                                       KelmaroTheme::kmWhite()));
    greetingRow->addLayout(words, 1);
    greetingRow->addWidget(avatarLabel(25, KelmaroTheme::kmWhite(), QStringLiteral("greetingAvatarLabel")));
    column->addWidget(greeting);

    // 2. The shortcuts, side by side and of equal width.
    column->addSpacing(20);
    auto* shortcuts = new QHBoxLayout;
    shortcuts->setSpacing(12);
    projectsShortcut_ = shortcut(QStringLiteral("Go to Project list."), Glyphs::Name::SpecialFolder, Cards::green(),
                                 KelmaroTheme::kmWhite(), QStringLiteral("goToProjectListButton"));
    settingsShortcut_ = shortcut(QStringLiteral("Go to Settings."), Glyphs::Name::Settings, KelmaroTheme::kmWhite(),
                                 KelmaroTheme::kmBlack(), QStringLiteral("goToSettingsButton"));
    shortcuts->addWidget(projectsShortcut_, 1);
    shortcuts->addWidget(settingsShortcut_, 1);
    column->addLayout(shortcuts);
    // The shortcut changes the page whatever the download status, unlike the arrow on the projects
    // card, which goes through openProjects.
    connect(projectsShortcut_, &TapCard::tapped, this, [this] {
        if (pageChange_) pageChange_(EnumPages::project_List);
    });
    connect(settingsShortcut_, &TapCard::tapped, this, [this] {
        if (pageChange_) pageChange_(EnumPages::setting);
    });
    // A rebuild need not resize the page, so the new icons get their picture here and do not wait
    // for a resizeEvent.
    fitIcons();

    // 3 and 4. The downloads.
    column->addSpacing(20);
    // Makes a download card with its heading and hands back, through right, the empty layout at
    // its right edge, which redrawStatus fills.
    const auto downloadCard = [&](const QString& name, Glyphs::Name glyph, const QString& heading,
                                  const QString& updateLine, QPointer<QHBoxLayout>& right) {
        QFrame* card = Cards::card(name);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(16, 12, 16, 12);
        row->addWidget(downloadHeading(glyph, heading, updateLine, name), 1);
        right = new QHBoxLayout;
        row->addLayout(right);
        column->addWidget(card);
    };
    downloadCard(QStringLiteral("catalogsCard"), Glyphs::Name::Folder, QStringLiteral(" Catalogs."),
                 QStringLiteral("Last update of catalogs: "), catalogsRight_);
    column->addSpacing(10);
    downloadCard(QStringLiteral("projectsCard"), Glyphs::Name::SpecialFolder, QStringLiteral(" Projects."),
                 QStringLiteral("Last update of projects: "), projectsRight_);
    // The old sides belong to the cards being replaced and may still be alive until the event loop
    // deletes them. If they stayed set, redrawStatus would see an unchanged status, return early
    // and leave the new cards without a right side.
    catalogsSide_ = nullptr;
    projectsSide_ = nullptr;
    redrawStatus();

    // 5. The holes pending upload.
    column->addSpacing(20);
    QFrame* sync = Cards::card(QStringLiteral("syncUpCard"), KelmaroTheme::kmGrayMedium());
    auto* syncRow = new QHBoxLayout(sync);
    syncRow->setContentsMargins(16, 12, 16, 12);
    auto* syncColumn = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    heading->addWidget(glyphLabel(Glyphs::Name::Sync, KelmaroTheme::kmWhite(), 22, QStringLiteral("syncUpIconLabel")));
    heading->addWidget(StyledLabel::make(QStringLiteral(" Sync up."), QStringLiteral("syncUpHeadingLabel"),
                                         KelmaroTheme::textHeadline(), KelmaroTheme::kmWhite()));
    heading->addStretch(1);
    syncColumn->addLayout(heading);
    syncColumn->addWidget(StyledLabel::make(QStringLiteral("Sincronizacion pendientes...: "),
                                            QStringLiteral("syncUpPendingLabel"), KelmaroTheme::textCaption(),
                                            KelmaroTheme::kmWhite()));
    // Kept apart from the heading and the pending line, so that redrawHoles can empty this layout
    // without touching them.
    holesColumn_ = new QVBoxLayout;
    syncColumn->addLayout(holesColumn_);
    syncRow->addLayout(syncColumn, 1);
    QToolButton* open = iconButton(Glyphs::Name::Forward, KelmaroTheme::kmWhite(), 28, QStringLiteral("Open sync up"),
                                   QStringLiteral("syncUpOpenButton"));
    syncRow->addWidget(open, 0, Qt::AlignVCenter);
    connect(open, &QToolButton::clicked, this, [this] {
        if (pageChange_) pageChange_(EnumPages::sync_up);
    });
    column->addWidget(sync);
    column->addStretch(1);
    // Holes that arrived before this build, for instance while the profile was awaited, had no
    // column to go to, so they are drawn now.
    redrawHoles();
}

// Returns a new widget without placing it; the caller adds it to a layout, which gives it a
// parent. The two results differ in type, and redrawStatus relies on that: only the open button is
// a QToolButton with a click to connect. For "catalogs" the object names are
// "catalogsUpdatingWidget" and "catalogsOpenButton".
QWidget* DashboardPage::statusSide(bool busy, const QString& openName, const QString& does) {
    if (busy) {
        auto* busy = new QWidget;
        busy->setObjectName(openName + QStringLiteral("UpdatingWidget"));
        auto* column = new QVBoxLayout(busy);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(new IconSyncroAnimate(24), 0, Qt::AlignHCenter);
        column->addWidget(StyledLabel::make(QStringLiteral("Updating..."), openName + QStringLiteral("UpdatingLabel"),
                                            TextStyle{10}, Cards::green()),
                          0, Qt::AlignHCenter);
        return busy;
    }
    return iconButton(Glyphs::Name::Forward, KelmaroTheme::kmBrownDark(), 28, does,
                      openName + QStringLiteral("OpenButton"));
}

void DashboardPage::redrawStatus() {
    // Takes one card's layout, side and last drawn status by reference, so the same steps serve
    // both cards and each keeps its own record. Since this runs on every tick, a side that is
    // still right is left in place, and its animation or button is not replaced under the user.
    const auto place = [this](QPointer<QHBoxLayout>& right, QPointer<QWidget>& side, bool& shownBusy, bool busy,
                              const QString& name, const QString& does, void (DashboardPage::*open)()) {
        // There is no layout until a build with a good profile has made the cards, so a tick
        // before that draws nothing.
        if (!right) return;
        // Only a change between "busy" and "open" changes what the side shows.
        if (side && shownBusy == busy) return;
        // Hidden at once so that the old and new sides do not show together; the deletion waits
        // for the event loop, as the old button may still be handling a click.
        if (side) {
            side->hide();
            side->deleteLater();
        }
        // A missing side always gets this far, so the first draw does not depend on what shownBusy
        // held before.
        shownBusy = busy;
        side = statusSide(busy, name, does);
        // The cast gives null for the "Updating..." widget, which therefore gets no click handler.
        if (auto* button = qobject_cast<QToolButton*>(side.data())) connect(button, &QToolButton::clicked, this, open);
        right->addWidget(side);
    };
    // The sides are drawn from the state's copies of the two status values, each compared with
    // what its card showed last.
    place(catalogsRight_, catalogsSide_, shownCatalogs_, SyncBusyAlert::catalogsBusy(state_->catalogCopy()),
          QStringLiteral("catalogs"), QStringLiteral("Open catalogs"), &DashboardPage::openCatalogs);
    place(projectsRight_, projectsSide_, shownProjects_, SyncBusyAlert::projectsBusy(state_->projectsCopy()),
          QStringLiteral("projects"), QStringLiteral("Open project list"), &DashboardPage::openProjects);
}

void DashboardPage::redrawHoles() {
    // The holes can change while the loading or error view shows, when there may be no column;
    // fnCardsDashboard draws them after it has made one.
    if (!holesColumn_) return;
    // takeAt(0) takes the first item until none is left. It hands over the layout item but not the
    // widget, which stays a child of the card, so the item is deleted here and the widget is
    // hidden and deleted separately.
    while (QLayoutItem* item = holesColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const QString& hole : state_->holesPendingUpload()) {
        // A hole "H-12" gives the row "Hole: H-12.", and with no holes the card keeps just its
        // heading and the pending line.
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("holeRowWidget"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->addWidget(glyphLabel(Glyphs::Name::Upload, Cards::green(), 18, QStringLiteral("holeIconLabel")));
        auto* text = StyledLabel::make(OutsideText::shown(QStringLiteral("Hole: ") + hole + QLatin1Char('.')),
                                       QStringLiteral("holeLabel"), TextStyle{}, KelmaroTheme::kmWhite());
        line->addWidget(text, 1);
        holesColumn_->addWidget(row);
    }
}

void DashboardPage::openCatalogs() {
    // The status is asked for again at the tap, because a download may have started since the
    // arrow was drawn.
    if (SyncBusyAlert::refuseCatalogs(*state_->ui())) return;
    RouteArgs args;
    // The settings page opens the catalogs with the same origin value, so both entries reach that
    // page alike.
    args.origin = 1;
    state_->ui()->open(PageRoute::catalogs, std::move(args));
}

void DashboardPage::openProjects() {
    if (SyncBusyAlert::refuseProjects(*state_->ui())) return;
    // The project list is reached by a page change, as from its shortcut, and not by pushing a
    // route as for the catalogs.
    if (pageChange_) pageChange_(EnumPages::project_List);
}

}  // namespace kelmaro
