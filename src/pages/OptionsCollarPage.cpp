/*
 * Builds the menu from a local table of cards, each row pairing its look with the member function
 * that a tap calls. Three of the actions go through openAbove(), which passes on the sub-project
 * and project ids; the sync-up action replaces this page instead. Navigation uses a PageView made
 * for the single call and bound to this page's own route. Card sizes follow the window and are
 * recomputed on each resize of the page.
 */
#include "pages/OptionsCollarPage.h"

#include "pages/PageView.h"
#include "support/Log.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/Glyphs.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// One card: a tap target with an icon, a title and the line under it.
TapCard* optionCard(const QString& name, const QPixmap& icon, const QString& title, const QString& line) {
    auto* card = new TapCard(name, title);
    // The card's children are laid out by the row below; its outer size is not set here but by
    // sizeCards(), which gives every card the same fixed size.
    card->setLook({QColor(), QColor(), 0, 10});
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(20, 8, 20, 8);
    auto* picture = new QLabel;
    picture->setPixmap(icon);
    row->addWidget(picture);
    row->addSpacing(16);
    auto* texts = new QVBoxLayout;
    QLabel* titleLabel = StyledLabel::make(title, QStringLiteral("cardTitleLabel"), KelmaroTheme::textTitleBold());
    auto* lineLabel = new QLabel(line);
    lineLabel->setObjectName(QStringLiteral("cardLineLabel"));
    StyledLabel::applyColor(lineLabel, KelmaroTheme::kmGrayMedium());
    // Equal stretches above and below keep the two text lines centred against the icon, whatever
    // height the card is given.
    texts->addStretch(1);
    texts->addWidget(titleLabel);
    texts->addWidget(lineLabel);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return card;
}

}  // namespace

// The third parameter has no name because nothing here reads it; PageView::make passes the route's
// origin in that place.
OptionsCollarPage::OptionsCollarPage(qint64 subProjectId, qint64 projectId, int, QWidget* parent)
    : Route(Kind::Page, parent), subProjectId_(subProjectId), projectId_(projectId) {
    setObjectName(QStringLiteral("optionsCollarPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    bar_ = new AppBar(QStringLiteral("What would you like to do?"),
                      [this] { PageView::of(this, PageView::Routes::ownRoute)->pop(QVariant()); });
    column->addWidget(bar_);
    column->addStretch(1);

    const QColor tint = KelmaroTheme::kmBrownDark();
    struct Card {
        QPixmap icon;
        QString title;
        QString line;
        QString name;
        // A pointer to member lets the table name the action without capturing a page; the connect
        // below binds it to this object.
        void (OptionsCollarPage::*action)();
    };
    const Card cards[] = {
        {Glyphs::pixmap(Glyphs::Name::Add, tint, 40), QStringLiteral("New Collar"),
         QStringLiteral("Create new local collar..."), QStringLiteral("newCollarCard"),
         &OptionsCollarPage::openNewCollar},
        {Glyphs::pixmap(Glyphs::Name::Edit, tint, 40), QStringLiteral("Update / Continue"),
         QStringLiteral("Edit local collar..."), QStringLiteral("localCollarsCard"),
         &OptionsCollarPage::openLocalCollars},
        {Glyphs::pixmap(Glyphs::Name::CloudDownload, tint, 40), QStringLiteral("Search / Import"),
         QStringLiteral("Import collar from server..."), QStringLiteral("serverCollarsCard"),
         &OptionsCollarPage::openServerCollars},
        {Glyphs::pixmap(Glyphs::Name::Sync, tint, 40), QStringLiteral("SYNC UP"), QStringLiteral("Syncronize a Collar"),
         QStringLiteral("syncUpCard"), &OptionsCollarPage::openSyncUp},
    };
    for (const Card& card : cards) {
        TapCard* widget = optionCard(card.name, card.icon, card.title, card.line);
        // The action is copied into the lambda because the table is local to the constructor and
        // is gone by the time a card is tapped.
        connect(widget, &TapCard::tapped, this, [this, action = card.action] { (this->*action)(); });
        cards_ << widget;
        column->addWidget(widget, 0, Qt::AlignHCenter);
        column->addSpacing(12);
    }
    column->addStretch(1);
}

void OptionsCollarPage::openNewCollar() {
    openAbove(PageRoute::newCollar);
}

void OptionsCollarPage::openLocalCollars() {
    openAbove(PageRoute::localCollars);
}

void OptionsCollarPage::openServerCollars() {
    openAbove(PageRoute::serverCollars);
}

void OptionsCollarPage::openSyncUp() {
    // The arguments stay empty: the sync-up page is made without any ids.
    PageView::of(this, PageView::Routes::ownRoute)->replace(PageRoute::syncUp, {});
}

// Only the two ids are filled in, so origin reaches the collar lists as its default 0. The
// PageView is a temporary that dies at the end of the statement; the opened route does not depend
// on it.
void OptionsCollarPage::openAbove(PageRoute route) {
    RouteArgs args;
    args.id = subProjectId_;
    args.projectId = projectId_;
    PageView::of(this, PageView::Routes::ownRoute)->open(route, std::move(args));
}

void OptionsCollarPage::resizeEvent(QResizeEvent* event) {
    Route::resizeEvent(event);
    sizeCards();
}

// The measure is the top-level window, not this page, and the division is by whole numbers: a
// window of 1280 by 800 gives cards of 640 by 160, one of 720 by 540 gives 360 by 108. The fixed
// size overrides what the layouts would choose, so this must run again after a resize.
void OptionsCollarPage::sizeCards() {
    // Half the window's width and a fifth of its height each.
    const QWidget* frame = window();
    for (QFrame* card : std::as_const(cards_)) card->setFixedSize(frame->width() / 2, frame->height() / 5);
}

}  // namespace kelmaro
