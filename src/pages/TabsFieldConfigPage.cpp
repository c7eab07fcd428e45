/*
 * Builds the page of viewing profiles and keeps its cards in step with the state object. The state
 * holds the profiles and the search text; whenever either changes it emits a signal, and the page
 * answers by redrawing, so no handler here touches the cards directly. The first showing asks the
 * list for a reload, which comes back to the page's load through the reload handler. Opening a
 * profile replaces this page, while deleting one goes through the state, which reloads the list
 * and answers with the notice to show.
 */
#include "pages/TabsFieldConfigPage.h"

#include "pages/PageView.h"
#include "pages/TabsFieldConfigPageState.h"
#include "support/Guarded.h"
#include "support/Log.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/ErrorView.h"
#include "widgets/FloatingButton.h"
#include "widgets/Glyphs.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace kelmaro {

const QString& TabsFieldConfigPage::titleText() {
    static const QString text = QStringLiteral("List profile tabs");
    return text;
}

const QString& TabsFieldConfigPage::emptyTitleText() {
    static const QString text = QStringLiteral("No results found.");
    return text;
}

const QString& TabsFieldConfigPage::emptyMessageText() {
    static const QString text = QStringLiteral("Click +, to create a new tab and field display profile for a hole.");
    return text;
}

TabsFieldConfigPage::TabsFieldConfigPage(QWidget* parent)
    : Route(Kind::Page, parent),
      state_(new TabsFieldConfigPageState(PageView::of(this, PageView::Routes::ownRoute), this)) {
    setObjectName(QStringLiteral("tabsFieldConfigPage"));
    appBar_ = new AppBar(titleText());
    connect(appBar_, &AppBar::backPressed, this, [this] { close(); });
    QVBoxLayout* body = AppBar::layOutPage(this, appBar_);
    // Both callbacks are empty because filtering does not go through them: the state relays the
    // text holder's change signal as its own, and that redraws the cards.
    search_ = wCtrlBuscar(
        false, this, [](const QString&) {}, [] {}, state_->searchHolder());
    body->addWidget(search_);
    auto* caption = new QLabel(QStringLiteral("List of display profiles."));
    caption->setObjectName(QStringLiteral("listCaptionLabel"));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmGrayDark().name()));
    body->addWidget(caption);

    list_ = new RefreshableList;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both messages and the card column sit in the same layout; redraw() leaves exactly one of the
    // three visible.
    empty_ = errorWidget(nullptr, emptyMessageText(), emptyTitleText());
    empty_->setContentsMargins(0, RefreshableList::reloadButtonClearance, 0, 0);
    column->addWidget(empty_);
    // A search that hides every profile: the user has profiles, so no word about creating one.
    noMatch_ = errorWidget(nullptr, emptyTitleText());
    noMatch_->setObjectName(QStringLiteral("noProfileMatchView"));
    noMatch_->setContentsMargins(0, RefreshableList::reloadButtonClearance, 0, 0);
    column->addWidget(noMatch_);
    cards_ = new LazyCardColumn(RefreshableList::reloadButtonClearance, FloatingButton::clearance());
    cards_->setObjectName(QStringLiteral("profileCards"));
    cards_->setSpacing(8);
    cards_->setUniformHeights(true);
    column->addWidget(cards_);
    column->addStretch(1);
    list_->setWidget(content);
    list_->setReloadHandler([this] { return reload(); });
    body->addWidget(list_, 1);

    add_ = new FloatingButton(Glyphs::icon(Glyphs::Name::Plus, KelmaroTheme::kmWhite(), 26),
                              KelmaroTheme::kmOrangeDark(), QStringLiteral("Create a viewing profile"), this);
    add_->setObjectName(QStringLiteral("addProfileButton"));
    connect(add_, &QToolButton::clicked, this, [this] { openEditor(0); });

    connect(state_, &TabsFieldConfigPageState::changed, this, &TabsFieldConfigPage::redraw);
    // Draws once before any load. The drawn revision starts at -1 and the state's at 0, so this
    // first call always hands over the entries, though the list is still empty.
    redraw();
}

void TabsFieldConfigPage::onFirstShown() {
    list_->requestReload();
}

QCoro::Task<> TabsFieldConfigPage::reload() {
    try {
        // Caught inside the coroutine, so the counter below goes up after a failed load too and
        // hasLoaded() does not wait for a success.
        state_->fnCargarConfiguracionTabs();
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnCargarConfiguracionTabs", e);
    }
    ++loads_;
    co_return;
}

void TabsFieldConfigPage::redraw() {
    // Entries are handed over only when the list itself was replaced. After the first load the
    // revision goes from 0 to 1 and they are renewed; typing in the search box leaves it at 1, so
    // only the shown places change below.
    if (drawnList_ != state_->listRevision()) {
        drawnList_ = state_->listRevision();
        // The builders outlive this call, and the state may replace its own vector meanwhile. The
        // shared copy keeps every index they are given valid and pointing to the same profile.
        const auto profiles = std::make_shared<const std::vector<ProfileTabsFieldsModel>>(state_->profiles());
        cards_->setEntries(
            static_cast<int>(profiles->size()),
            [this, profiles](int i) { return fnCardPerfil((*profiles)[static_cast<size_t>(i)]); },
            [profiles](int i) { return QString::number((*profiles)[static_cast<size_t>(i)].id); });
    }
    const std::vector<int> shown = state_->shownRows();
    cards_->setShown(shown);
    // With five profiles and a search matching none, this is false and the no-match view shows;
    // with no profiles at all it is true and the view pointing to the + button shows instead.
    const bool none = state_->profiles().empty();
    empty_->setVisible(none);
    noMatch_->setVisible(!none && shown.empty());
    cards_->setVisible(!shown.empty());
}

TapCard* TabsFieldConfigPage::fnCardPerfil(const ProfileTabsFieldsModel& profile) {
    auto* card = new TapCard(QStringLiteral("profileCard"), profile.profileName);
    card->setLook({QColor(), QColor(), 0, 6});
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(12);
    auto* badge = new QLabel;
    badge->setObjectName(QStringLiteral("profileBadgeLabel"));
    badge->setPixmap(Glyphs::pixmap(Glyphs::Name::Badge, KelmaroTheme::kmGrayMedium(), 28));
    row->addWidget(badge);
    auto* name = new QLabel(profile.profileName);
    name->setObjectName(QStringLiteral("profileNameLabel"));
    // The name is typed by users; without this the label would guess the format and could render a
    // name such as "<b>A</b>" as bold text.
    name->setTextFormat(Qt::PlainText);
    StyledLabel::applyColor(name, KelmaroTheme::kmBlack());
    row->addWidget(name, 1);
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteProfileButton"));
    remove->setAccessibleName(QStringLiteral("Delete the profile %1").arg(profile.profileName));
    remove->setToolTip(QStringLiteral("Delete"));
    remove->setIcon(Glyphs::icon(Glyphs::Name::Bin, KelmaroTheme::kmRedLight(), 24));
    remove->setIconSize(QSize(24, 24));
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    row->addWidget(remove);

    // The handlers capture the id by value, because the profile is only a reference and need not
    // live as long as the card.
    const qint64 id = profile.id;
    connect(card, &TapCard::tapped, this, [this, id] { openEditor(id); });
    connect(remove, &QToolButton::clicked, this, [this, id] { fnEliminarPerfil(id); });
    return card;
}

void TabsFieldConfigPage::openEditor(qint64 profileId) {
    Navigator* nav = navigator();
    // Acts only while this page is on top of its navigator, so a tap that arrives when another
    // route covers it, or when the page is in no navigator, opens nothing.
    if (!nav || nav->top() != this) return;
    RouteArgs args;
    args.id = profileId;
    state_->ui()->replace(PageRoute::profileFields, std::move(args));
}

void TabsFieldConfigPage::fnEliminarPerfil(qint64 profileId) {
    callGuarded(
        [this, profileId] {
            // On success the state has already signalled the new list by the time it returns, so
            // the cards are redrawn before the alert appears. A failed delete comes back as an
            // error notice, not as an exception.
            const ProfileNotice notice = state_->fnEliminarPerfil(profileId);
            state_->ui()->show(AlertOptions(notice.kind, notice.text));
        },
        QStringLiteral("fnEliminarPerfil"));
}

}  // namespace kelmaro
