/*
 * Builds a modal image picker whose grid is filled piece by piece. The state object holds the rows
 * and emits changed; setStateIfMounted then drops the old tiles, and sizeTiles and buildVisible
 * make new ones for the part near the view, as scrolling and viewport resizes also do. A tap on a
 * tile goes through pick to the callback and closes the dialog. An add goes from the footer button
 * to a bottom sheet, whose two actions each start a detached coroutine on the state, and the sheet
 * closes once a copy was made.
 */
#include "pages/SelectedImagesCollarsPage.h"

#include "pages/PageView.h"
#include "pages/SelectedImagesCollarsPageState.h"
#include "pages/partials/EvidenceDialogCard.h"
#include "pages/partials/EvidenceTile.h"
#include "support/Guarded.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/BottomSheet.h"
#include "widgets/ErrorView.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// Given both to setCard and to each placeIn, so the two agree on the limit.
constexpr int kMaxCardWidth = 640;
constexpr int kColumns = 3;
constexpr int kGap = 10;
// Rows built beyond the visible ones, ahead of the scrolling, in screens.
constexpr int kScreensAhead = 1;

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmGrayDivider().name()));
    return line;
}

// The button is made without a parent; adding it to the row layout of the sheet's actions widget
// gives it one.
QToolButton* sheetAction(Glyphs::Name glyph, const QColor& color, const QString& text, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(Glyphs::sharpIcon(glyph, color, 40));
    button->setIconSize(QSize(40, 40));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setStyleSheet(
        QStringLiteral("QToolButton { padding: 12px; color: %1; }").arg(KelmaroTheme::kmBlack().name()));
    return button;
}

// Parameters by value: the sheet and the dialog may go while the add waits.
QCoro::Task<> addFromSheet(QPointer<SelectedImagesCollarsPageState> state, QPointer<BottomSheet> sheet, bool camera) {
    if (!state) co_return;
    const bool added = co_await state->fnAgregar(camera);
    // The sheet is tested after the wait, since it may have been closed meanwhile. A cancelled or
    // failed add leaves it open for another try.
    if (added && sheet) sheet->close();
}

}  // namespace

SelectedImagesCollarsPage::SelectedImagesCollarsPage(QString holeId, Callback onPicked)
    : Route(Kind::Modal), onPicked_(std::move(onPicked)) {
    setObjectName(QStringLiteral("selectedImagesCollarsPage"));
    setAccessibleName(title());
    setBarrierDismissible(false);
    // Made before the widgets, because the sizing and building of tiles read the shown list from
    // it.
    state_ = new SelectedImagesCollarsPageState(std::move(holeId), PageView::of(this), this);

    auto* card = new EvidenceDialogCard(QStringLiteral("imagesDialog"), Glyphs::Name::Image, title());
    card_ = card;
    close_ = card->closeButton();
    connect(close_, &QToolButton::clicked, this, [this] { close(); });
    QVBoxLayout* column = card->column();
    column->addWidget(divider());

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("imagesScrollArea"));
    // The tiles take the focus, and the area follows the focused one.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridHolder_ = new QWidget;
    gridHolder_->setObjectName(QStringLiteral("imagesGrid"));
    grid_ = new QGridLayout(gridHolder_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kGap);
    grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll_->setWidget(gridHolder_);
    // White like the card, so a grey tile (still read, or unreadable) stands out.
    scroll_->setStyleSheet(
        QStringLiteral("QScrollArea, QWidget#imagesGrid { background: %1; }").arg(KelmaroTheme::kmWhite().name()));
    scroll_->viewport()->setStyleSheet(QStringLiteral("background: %1;").arg(KelmaroTheme::kmWhite().name()));
    // The viewport is watched rather than the dialog, so that the tiles also follow a vertical
    // scroll bar that takes or gives back width.
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisible(); });
    column->addWidget(scroll_, 1);
    empty_ = errorWidget(nullptr, noResult());
    // This view and the scroll area have the same stretch and only one of them is visible at a
    // time, so either fills the same space.
    column->addWidget(empty_, 1);
    column->addWidget(divider());

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    addImages_ = new QPushButton(Glyphs::sharpIcon(Glyphs::Name::PlusThin, KelmaroTheme::kmWhite()),
                                 QStringLiteral("Add Images"));
    addImages_->setObjectName(QStringLiteral("addImagesButton"));
    addImages_->setCursor(Qt::PointingHandCursor);
    ButtonStyle{.background = KelmaroTheme::kmOrangeDark(),
                .foreground = KelmaroTheme::kmWhite(),
                .padding = QMargins(14, 8, 14, 8),
                .radius = 4,
                .tintsIcon = false}
        .applyTo(addImages_);
    connect(addImages_, &QPushButton::clicked, this, [this] { fnSelectImageModalBottomSheet(); });
    footer->addWidget(addImages_);
    column->addLayout(footer);

    setCard(card, Placement::Center, kMaxCardWidth);
    connect(state_, &SelectedImagesCollarsPageState::changed, this, &SelectedImagesCollarsPage::setStateIfMounted);
    // Draws once with the list still empty, so the empty view stands until the load in
    // onFirstShown brings rows.
    setStateIfMounted();
}

void SelectedImagesCollarsPage::onFirstShown() {
    // The returned rows are not used: a successful load emits changed, which redraws, while a
    // failed one emits nothing and leaves the view as it is.
    state_->fnCargarImagenes();
}

void SelectedImagesCollarsPage::resizeEvent(QResizeEvent* event) {
    Route::resizeEvent(event);
    card_->placeIn(rect(), kMaxCardWidth, 0.8);
}

bool SelectedImagesCollarsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) sizeTiles();
    return Route::eventFilter(watched, event);
}

// The width left after the two gaps, split in three: a viewport 620 wide gives (620 - 20) / 3 =
// 200. The whole-number division can leave up to two pixels unused. The floor of 24 keeps the side
// positive when the viewport is narrower than its gaps.
int SelectedImagesCollarsPage::tileSide() const {
    const int width = scroll_->viewport()->width();
    return std::max(24, (width - (kColumns - 1) * kGap) / kColumns);
}

void SelectedImagesCollarsPage::sizeTiles() {
    const int side = tileSide();
    for (EvidenceTile* tile : tiles_) tile->setFixedSize(side, side);
    // The grid is as tall as all its rows, built or not, so the scroll bar tells the whole list.
    const int rows = (static_cast<int>(state_->shownList().size()) + kColumns - 1) / kColumns;
    // The row count is rounded up: 7 images make (7 + 2) / 3 = 3 rows, which at a side of 200 are
    // 3 * 200 + 2 * 10 = 620 tall. Without rows the height is 0, not a negative gap.
    gridHolder_->setMinimumHeight(rows > 0 ? rows * side + (rows - 1) * kGap : 0);
    // A new size can bring more rows into reach without the scroll bar moving, so the building is
    // checked here too.
    buildVisible();
}

// Tiles are only appended, so tiles_ matches the start of the shown list and its size is the index
// of the next row to build. Scrolling back up builds nothing.
void SelectedImagesCollarsPage::buildVisible() {
    const Rows& shown = state_->shownList();
    const int side = tileSide();
    const int reach = scroll_->verticalScrollBar()->value() + (1 + kScreensAhead) * scroll_->viewport()->height();
    const int rows = reach / (side + kGap) + 1;
    // With a side of 200, a viewport 400 tall and the bar at 0, reach is 800 and rows is 800 / 210
    // + 1 = 4, so up to 12 tiles are wanted. The minimum keeps the index within a shorter list.
    const int wanted = static_cast<int>(std::min<size_t>(shown.size(), static_cast<size_t>(rows) * kColumns));
    while (tiles_.size() < wanted) {
        const int index = static_cast<int>(tiles_.size());
        auto* tile = new EvidenceTile(shown[static_cast<size_t>(index)], gridHolder_);
        connect(tile, &EvidenceTile::tapped, this, [this, tile] { pick(tile->row()); });
        tile->setFixedSize(side, side);
        grid_->addWidget(tile, index / kColumns, index % kColumns);
        // Reading order: the close cross, the tiles row by row, then "Add Images", wherever a
        // tile built late would otherwise fall in the focus chain.
        QWidget::setTabOrder(tiles_.isEmpty() ? static_cast<QWidget*>(close_) : tiles_.last(), tile);
        tiles_.append(tile);
        tile->show();
    }
    if (!tiles_.isEmpty()) QWidget::setTabOrder(tiles_.last(), addImages_);
}

void SelectedImagesCollarsPage::setStateIfMounted() {
    const Rows& shown = state_->shownList();
    for (EvidenceTile* tile : tiles_) {
        // Taken out of the layout and hidden at once, because deleteLater lets the tile live until
        // the event loop runs again and it would otherwise share its cell with a new one.
        grid_->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    // Must come before sizeTiles: buildVisible takes the size of tiles_ as the number already
    // built, so leftover tiles would stand for rows of the new list.
    tiles_.clear();
    scroll_->setVisible(!shown.empty());
    empty_->setVisible(shown.empty());
    sizeTiles();
}

BottomSheet* SelectedImagesCollarsPage::fnSelectImageModalBottomSheet() {
    Navigator* navigator = this->navigator();
    // Leaves before a sheet is made, so a dialog without a navigator creates nothing and the
    // caller gets null.
    if (!navigator) return nullptr;
    auto* sheet = new BottomSheet(sheetTitle());
    sheet->setObjectName(QStringLiteral("imageActionsSheet"));
    sheet->setAccessibleName(sheetTitle());
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 8, 0, 8);
    auto* camera = sheetAction(Glyphs::Name::AddAPhoto, KelmaroTheme::kmGreenLeaf(), QStringLiteral("Take a photo"),
                               QStringLiteral("takePhotoButton"));
    auto* device = sheetAction(Glyphs::Name::Collections, KelmaroTheme::kmBlue(),
                               QStringLiteral("Select from the device"), QStringLiteral("selectFromDeviceButton"));
    row->addWidget(camera);
    row->addWidget(device);
    sheet->addContent(actions);
    QPointer<SelectedImagesCollarsPageState> state(state_);
    QPointer<BottomSheet> guard(sheet);
    // The sheet is the context of both connections, so they end with it; an add already started is
    // detached and goes on without it.
    connect(camera, &QToolButton::clicked, sheet,
            [state, guard] { runDetached(addFromSheet(state, guard, true), QStringLiteral("_openCamera")); });
    connect(device, &QToolButton::clicked, sheet,
            [state, guard] { runDetached(addFromSheet(state, guard, false), QStringLiteral("_openGallery")); });
    sheet_ = sheet;
    navigator->push(sheet);
    return sheet;
}

// The callback runs before close(), while the dialog is still open. An empty callback is skipped,
// since calling an empty std::function throws.
void SelectedImagesCollarsPage::pick(const Row& row) {
    callGuarded(
        [&] {
            if (onPicked_) onPicked_(row);
        },
        QStringLiteral("SelectedImagesCollarsPage"));
    close();
}

}  // namespace kelmaro
