/*
 * Shows collars as a searchable list in a modal card and hands the chosen hole id to the callback
 * given at construction. Loading and filtering belong to the state: onFirstShown() starts the
 * load, the search box feeds _runFilter(), and the changed signal makes setStateIfMounted() fill
 * the list anew. Mouse and keyboard choices all end in pick(), which runs the callback and then
 * closes the route. Each line keeps the raw id beside its displayed text, and only the raw id is
 * passed on.
 */
#include "pages/SelectedCollarsPage.h"

#include "pages/SelectedCollarsPageState.h"
#include "pages/partials/EvidenceDialogCard.h"
#include "support/Guarded.h"
#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/ErrorView.h"
#include "widgets/Glyphs.h"
#include "widgets/SearchBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// The width limit is used both when the card is set and on each resize, so that the two placements
// agree.
constexpr int kMaxCardWidth = 480;

}  // namespace

SelectedCollarsPage::SelectedCollarsPage(Callback onPicked)
    : Route(Kind::Modal), onPicked_(std::move(onPicked)), state_(new SelectedCollarsPageState(this)) {
    setObjectName(QStringLiteral("selectedCollarsPage"));
    setAccessibleName(title());
    setBarrierDismissible(false);

    auto* card = new EvidenceDialogCard(QStringLiteral("collarPicker"), Glyphs::Name::RoundStar, title());
    card_ = card;
    close_ = card->closeButton();
    connect(close_, &QToolButton::clicked, this, [this] { close(); });
    QVBoxLayout* column = card->column();
    column->setContentsMargins(16, 12, 12, 16);

    // Held weakly by the search callback: the state is a child of the page made before the search
    // box, so it can be destroyed first when the page goes.
    QPointer<SelectedCollarsPageState> state(state_);
    search_ = wCtrlBuscar(
        false, nullptr,
        [state](const QString& text) {
            if (state) state->_runFilter(text);
        },
        [] {}, state_->searchHolder());
    search_->setObjectName(QStringLiteral("collarSearchBox"));
    search_->lineEdit()->setObjectName(QStringLiteral("collarSearchEdit"));
    search_->lineEdit()->setAccessibleName(QStringLiteral("Search collars"));
    column->addWidget(search_);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("collarList"));
    list_->setAccessibleName(QStringLiteral("Local collars"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(20, 20));
    // One line each: the view lays out thousands of collars without measuring every line.
    list_->setUniformItemSizes(true);
    // The line that has the keyboard shows it, in the theme's accent.
    list_->setStyleSheet(QStringLiteral("QListWidget::item { padding: 8px 4px; }"
                                        " QListWidget::item:focus { border: 2px solid %1; border-radius: 6px; }")
                             .arg(KelmaroTheme::kmOrangeDark().name()));
    list_->setCursor(Qt::PointingHandCursor);
    // Lets eventFilter() see the list's key presses before the list handles them.
    list_->installEventFilter(this);
    // Takes the id from the item's data and not from its text, which OutsideText::shown() has
    // prepared for display.
    const auto picked = [this](QListWidgetItem* item) {
        if (item) pick(item->data(Qt::UserRole).toString());
    };
    connect(list_, &QListWidget::itemClicked, this, picked);
    connect(list_, &QListWidget::itemActivated, this, picked);
    column->addWidget(list_, 1);

    // The message and the list have the same stretch in the column, and setStateIfMounted() shows
    // just one of them at a time.
    empty_ = errorWidget(nullptr, noResult());
    column->addWidget(empty_, 1);
    column->addSpacing(10);

    setCard(card, Placement::Center, kMaxCardWidth);
    connect(state_, &SelectedCollarsPageState::changed, this, &SelectedCollarsPage::setStateIfMounted);
    // Called once by hand, so that the view matches the state before the first changed signal.
    setStateIfMounted();
}

void SelectedCollarsPage::onFirstShown() {
    state_->fnCargarBarrenos();
}

void SelectedCollarsPage::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first, so the placement made here is the one that stays.
    Route::resizeEvent(event);
    // Half the window's height, whatever the list holds.
    card_->placeIn(rect(), kMaxCardWidth, 0.5);
}

void SelectedCollarsPage::setStateIfMounted() {
    const Rows& shown = state_->shownList();
    search_->setVisible(!shown.empty());
    search_->setShowClear(state_->showClear());
    // The lines are data of the view, not widgets: a search puts the lines it keeps in place of
    // the others in one go, and the view draws only those in sight.
    list_->setUpdatesEnabled(false);
    list_->clear();
    // Made once before the loop, as every line shows the same icon.
    const QIcon bookmark = Glyphs::sharpIcon(Glyphs::Name::Bookmark, KelmaroTheme::kmGrayDark());
    for (const Row& row : shown) {
        const QString holeId = SelectedCollarsPageState::holeIdOf(row);
        // Passing the list as parent appends the item and gives the list its ownership; the
        // clear() of the next run deletes it.
        auto* item = new QListWidgetItem(bookmark, OutsideText::shown(holeId), list_);
        item->setData(Qt::UserRole, holeId);
    }
    // Clearing the list dropped the current line, so the first one is made current to give the
    // keyboard a starting point. NoUpdate keeps it from being selected as well.
    if (list_->count() > 0) list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    list_->setUpdatesEnabled(true);
    list_->setVisible(!shown.empty());
    empty_->setVisible(shown.empty());
}

bool SelectedCollarsPage::eventFilter(QObject* watched, QEvent* event) {
    // Space picks the line that has the keyboard, as Enter and a tap do.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With a modifier held or no current line, the key falls through to the base class.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && list_->currentItem()) {
            pick(list_->currentItem()->data(Qt::UserRole).toString());
            // Returning true ends the event here, so the list does not also use Space for its own
            // selection.
            return true;
        }
    }
    return Route::eventFilter(watched, event);
}

void SelectedCollarsPage::pick(const QString& holeId) {
    callGuarded(
        [&] {
            // The callback may be empty; picking then only closes the page.
            if (onPicked_) onPicked_(holeId);
        },
        QStringLiteral("SelectedCollarsPage"));
    // Closing comes last, so the callback runs while the picker is still open.
    close();
}

}  // namespace kelmaro
