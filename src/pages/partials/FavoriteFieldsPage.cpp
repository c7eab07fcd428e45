/*
 * Lists the fields of a table with a star on each line and a search box above, as a page that
 * dialog() can wrap in a modal route. The state object does the loading, filtering and starring;
 * the page passes it the search text and the star taps. The state answers with two signals:
 * changed() makes redraw() build the list anew, and starChanged() makes repaintStars() recolour
 * the existing buttons. Loading starts at the first showing, after both signals are connected.
 */
#include "pages/partials/FavoriteFieldsPage.h"

#include "pages/PageView.h"
#include "pages/partials/FavoriteFieldsPageState.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/FirstShow.h"
#include "widgets/Glyphs.h"
#include "widgets/Route.h"
#include "widgets/SearchBox.h"
#include "widgets/StyledLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

const QColor kStarYellow = KelmaroTheme::kmStarYellow();

// Climbs the parents, starting with the widget itself, to the nearest Route; null when there is
// none.
Route* routeOf(QWidget* widget) {
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* route = qobject_cast<Route*>(at)) return route;
    }
    return nullptr;
}

QIcon starIcon(bool on) {
    return Glyphs::sharpIcon(Glyphs::Name::Star, on ? kStarYellow : KelmaroTheme::kmGrayLight(), 22);
}

}  // namespace

FavoriteFieldsPage::FavoriteFieldsPage(const QString& tableName, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("favoriteFieldsPage"));
    // A plain child widget does not paint its own background. With this on, Qt fills it from the
    // Window colour of the palette set below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    setPalette(palette);
    state_ = new FavoriteFieldsPageState(tableName, PageView::of(this), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 5);
    column->setSpacing(4);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 8, 0);
    auto* star = new QLabel;
    star->setObjectName(QStringLiteral("headerStarLabel"));
    star->setPixmap(Glyphs::sharpPixmap(Glyphs::Name::Star, kStarYellow, 20));
    header->addWidget(star);
    QLabel* title = StyledLabel::make(QStringLiteral("Favorite Fields."), QStringLiteral("favoriteTitleLabel"),
                                      KelmaroTheme::textSubtitle());
    header->addWidget(title, 1);
    close_ = new QToolButton;
    close_->setObjectName(QStringLiteral("closeButton"));
    close_->setAccessibleName(QStringLiteral("Close"));
    close_->setAutoRaise(true);
    close_->setIcon(Glyphs::icon(Glyphs::Name::Close, KelmaroTheme::kmOrangeDark(), 22));
    // The route is looked up at the click, not here: dialog() makes the page before handing it to
    // the route. Outside a route the click does nothing.
    connect(close_, &QToolButton::clicked, this, [this] {
        if (Route* route = routeOf(this)) route->close();
    });
    header->addWidget(close_);
    column->addLayout(header);

    search_ = wCtrlBuscar(
        false, this, [this](const QString& text) { state_->_runFilter(text); }, {}, state_->searchHolder());
    search_->setObjectName(QStringLiteral("favoriteSearchBox"));
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("favoriteScrollArea"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, the lines have to fit the width of the view.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_, 1);

    connect(state_, &FavoriteFieldsPageState::changed, this, &FavoriteFieldsPage::redraw);
    connect(state_, &FavoriteFieldsPageState::starChanged, this, &FavoriteFieldsPage::repaintStars);
    FirstShow::run(this, [this] {
        // Wraps the task that returns rows in one that returns nothing, as the list is drawn from
        // the state and not from the result. The task is passed as a parameter, so it lives in the
        // coroutine's own frame; a lambda capture would be gone once the lambda object is
        // destroyed.
        runDetached([](QCoro::Task<Rows> task) -> QCoro::Task<> { co_await std::move(task); }(state_->fnCargarCampos()),
                    QStringLiteral("fnCargarCampos"));
    });
}

// The route is made without a parent, so the caller takes it over, together with the page set as
// its card.
Route* FavoriteFieldsPage::dialog(const QString& tableName) {
    auto* route = new Route(Route::Kind::Modal);
    route->setObjectName(QStringLiteral("favoriteFieldsDialog"));
    route->setBarrierDismissible(false);
    // As wide and as high as the window, without outer space.
    route->setCard(new FavoriteFieldsPage(tableName), Route::Placement::Cover);
    return route;
}

QList<QToolButton*> FavoriteFieldsPage::starButtons() const {
    QList<QToolButton*> shown;
    for (const auto& star : stars_) {
        // An entry turns null when its button has been deleted, so such entries are skipped.
        if (star) shown << star.data();
    }
    return shown;
}

// Builds the whole list again from the filtered entries and puts it in place of the old one. The
// search box stays outside the list, so it keeps its text and focus while the user types.
void FavoriteFieldsPage::redraw() {
    search_->setShowClear(state_->filtering());
    // The old buttons are about to go with the old content, so the list of stars starts empty and
    // is refilled line by line below.
    stars_.clear();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("favoriteListWidget"));
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(12, 0, 12, 0);
    list->setSpacing(0);
    for (const Row& entry : state_->camposFiltrados()) {
        const QString valor = FavoriteFieldsPageState::valorOf(entry);
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("favoriteEntryWidget"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 2, 0, 2);
        auto* icon = new QLabel;
        icon->setPixmap(Glyphs::sharpPixmap(Glyphs::Name::TextFields, KelmaroTheme::kmGrayMedium(), 20));
        row->addWidget(icon);
        auto* text = new QLabel(OutsideText::shown(valor));
        text->setObjectName(QStringLiteral("favoriteValueLabel"));
        row->addWidget(text, 1);
        auto* star = new QToolButton;
        star->setObjectName(QStringLiteral("starButton"));
        star->setAccessibleName(QStringLiteral("Favourite: %1").arg(valor.left(100)));
        star->setAutoRaise(true);
        star->setCheckable(false);
        // The raw value, not the text prepared for the label, because repaintStars() finds the
        // buttons by comparing it.
        star->setProperty("valor", valor);
        star->setProperty("entryId", entry.value(QStringLiteral("id")));
        star->setProperty("favorito", state_->favorito(valor));
        star->setIcon(starIcon(state_->favorito(valor)));
        // The click comes long after the loop has ended, so the handler keeps its own copy of the
        // entry instead of the loop's reference.
        const Row tapped = entry;
        connect(star, &QToolButton::clicked, this, [this, tapped] { state_->toggleStar(tapped); });
        row->addWidget(star);
        list->addWidget(line);
        stars_ << star;
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading its lines
    // over the view.
    list->addStretch(1);
    // QScrollArea deletes the widget it held before, and with it the old lines and their buttons.
    scroll_->setWidget(content);
}

// Recolours in place, so the tapped button survives its own click and the list keeps its scroll
// position.
void FavoriteFieldsPage::repaintStars(const QString& valor) {
    const bool on = state_->favorito(valor);
    for (const auto& star : stars_) {
        // The loop goes on after a match, because several lines may carry the same value: if two
        // entries read "Norte", both stars change together.
        if (!star || star->property("valor").toString() != valor) continue;
        star->setProperty("favorito", on);
        star->setIcon(starIcon(on));
    }
}

}  // namespace kelmaro
