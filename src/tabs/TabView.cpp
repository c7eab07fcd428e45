/*
 * Builds a logging tab's widgets once and then keeps them in step with a TabState: its changed
 * signal redraws the form and buttons, its rowsChanged signal the table, and clicks and row taps
 * go back to it as detached tasks or guarded calls. In the other direction the state asks for
 * alerts, the overlay, the row sheet and confirmations through the TabUi methods. The state and
 * the open sheet are held by QPointer because either may go before the view does.
 */
#include "tabs/TabView.h"

#include "support/Guarded.h"
#include "support/Tasks.h"
#include "tabs/FormHelpers.h"
#include "tabs/TabForm.h"
#include "tabs/TabState.h"
#include "tabs/TabTexts.h"
#include "themes/KelmaroTheme.h"
#include "widgets/BottomSheet.h"
#include "widgets/DataTable.h"
#include "widgets/DialogRoute.h"
#include "widgets/Glyphs.h"
#include "widgets/LoadingView.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"
#include "widgets/StyledLabel.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace kelmaro {

namespace {

// Makes a tab button without a parent; the layout it is added to gives it one. With no glyph the
// button shows its text alone.
QPushButton* button(const QString& text, const QString& name, std::optional<Glyphs::Name> glyph,
                    const QColor& background) {
    auto* b = new QPushButton(text);
    if (glyph) b->setIcon(Glyphs::sharpIcon(*glyph, KelmaroTheme::kmWhite(), 22));
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(22, 22));
    StyledLabel::applyFont(b, KelmaroTheme::textTitle());
    // The glyph is already drawn in white, so tinting is off. The final height comes later, in
    // sizeButtons(), which does no harm to the corners: the paddings of 6 and 6 alone make 12,
    // twice the radius, so applyTo() never has to cap it.
    ButtonStyle{.background = background,
                .foreground = KelmaroTheme::kmWhite(),
                .padding = QMargins(18, 6, 18, 6),
                .radius = 6,
                .disabledBackground = KelmaroTheme::kmGrayLight(),
                .disabledForeground = KelmaroTheme::kmGrayPale(),
                .tintsIcon = false}
        .applyTo(b);
    return b;
}

}  // namespace

// A state that already has a parent stays with that owner and may outlive the view; an adopted one
// is deleted with the view's children.
TabView::TabView(TabState* state, QWidget* parent) : QWidget(parent), state_(state) {
    if (!state->parent()) state->setParent(this);
    setObjectName(state->description().objectName.isEmpty() ? QStringLiteral("tabView")
                                                            : state->description().objectName);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    setPalette(palette);

    const TabDescription& description = state->description();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Until the state is ready (the collar tab's row is in its form) only the loading picture shows.
    loading_ = widgetLoading();
    loading_->setObjectName(QStringLiteral("tabLoadingView"));
    outer->addWidget(loading_);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("tabScrollArea"));
    // The content takes the viewport's width and there is no horizontal bar, so a wide table has
    // to scroll sideways inside its own view.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("tabContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);

    QLabel* title =
        StyledLabel::make(state->description().title, QStringLiteral("tabTitleLabel"), KelmaroTheme::textTitle());
    column->addWidget(title);
    column->addWidget(FormHelpers::divider());

    form_ = new TabForm(state);
    column->addWidget(form_);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 8);
    addRow_ =
        button(description.addRowText, description.addRowObjectName,
               description.listed ? std::optional(Glyphs::Name::Add) : std::nullopt, KelmaroTheme::kmOrangeDark());
    buttons->addStretch(1);
    buttons->addWidget(addRow_);
    // Cancel and Update share one widget, so that refresh() swaps them against ADD ROW with a
    // single setVisible().
    editButtons_ = new QWidget;
    editButtons_->setObjectName(QStringLiteral("editButtons"));
    auto* editRow = new QHBoxLayout(editButtons_);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->setSpacing(16);
    cancel_ =
        button(TabTexts::cancel(), QStringLiteral("cancelEditButton"), Glyphs::Name::Cancel, KelmaroTheme::kmRed());
    update_ = button(TabTexts::update(), QStringLiteral("updateButton"), Glyphs::Name::Check, KelmaroTheme::kmGreen());
    editRow->addWidget(cancel_);
    editRow->addWidget(update_);
    buttons->addWidget(editButtons_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    table_ = new DataTable;
    table_->setColumns(state->columnHeaders());
    table_->setMinimumTableWidth(description.minimumTableWidth);
    table_->view()->setAccessibleName(description.rowsName());
    if (description.listed) {
        column->addWidget(FormHelpers::divider());
        column->addWidget(table_);
    } else {
        // A tab without a list still gets its table, hidden and owned by the content, so
        // refreshRows() can use table_ without a null test.
        table_->setParent(content);
        table_->hide();
    }
    column->addStretch(1);
    scroll_->setWidget(content);

    // Copied into the lambdas by value; it labels the detached tasks.
    const QString table = state->description().table;
    connect(addRow_, &QPushButton::clicked, this, [this, table] {
        if (state_) runDetached(state_->save(), table + QStringLiteral(" save"));
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (state_) callGuarded([this] { state_->cancelEdit(); }, QStringLiteral("cancelEdit"));
    });
    connect(update_, &QPushButton::clicked, this, [this, table] {
        if (state_) runDetached(state_->update(), table + QStringLiteral(" update"));
    });
    // The row's key names the record, not its position in the table. A key that does not convert
    // to a number arrives as 0.
    connect(table_, &DataTable::rowTapped, this, [this](int, const QVariant& key) {
        if (state_)
            callGuarded([&] { state_->_getSelectedRowInfo(key.toLongLong()); }, QStringLiteral("_getSelectedRowInfo"));
    });
    connect(state, &TabState::changed, this, &TabView::refresh);
    connect(state, &TabState::rowsChanged, this, &TabView::refreshRows);

    // The signals are connected and the UI attached before start(), so whatever start() emits or
    // asks for reaches this view. The two refreshes afterwards serve a state that was started
    // earlier, whose signals went out before this view listened.
    state->attachUi(this);
    if (!state->isStarted()) state->start();
    refresh();
    refreshRows();
}

// Runs while the child widgets and an adopted state still exist, as the base class deletes them
// later. The sheet lies on the navigator and would stay open otherwise; a state that lives on must
// drop its TabUi pointer before the view is gone.
TabView::~TabView() {
    if (sheet_) sheet_->close();
    if (state_) state_->detachUi(this);
}

void TabView::setCollarContext(double collarDepth, const QString& collarDateEnd, const QString& collarDateStart) {
    if (state_) state_->setCollarContext(collarDepth, collarDateEnd, collarDateStart);
}

// Reads everything from the state and keeps nothing between calls, so it may run at any time and
// repeatedly.
void TabView::refresh() {
    if (!state_) return;
    const bool ready = state_->isReady();
    loading_->setVisible(!ready);
    scroll_->setVisible(ready);
    form_->refresh();
    const bool editing = state_->editMode();
    addRow_->setVisible(!editing);
    // A locked collar disables ADD ROW and Update but not Cancel, so the user can still leave edit
    // mode.
    addRow_->setEnabled(!state_->collarLocked());
    editButtons_->setVisible(editing);
    update_->setEnabled(!state_->collarLocked());
}

void TabView::refreshRows() {
    if (!state_) return;
    // The rows are made as they come into view.
    const int rows = state_->rowCount();
    // The table may ask for a row after the state has gone; the copied QPointer is null by then
    // and an empty row is returned.
    table_->setRows(rows, [state = state_](int i) { return state ? state->listRow(i) : DataRow{}; });
    // The table shows all its rows; the tab's column scrolls.
    QTableView* view = table_->view();
    const int header = view->horizontalHeader()->sizeHint().height();
    // With a header of 30, rows of 40, a bar of 14 and a frame of 1, five rows give 30 + 200 + 14
    // + 2 + 4 = 250. No rows count as one, which gives 90. The sum relies on rows having the
    // default section size.
    const int height = header + std::max(rows, 1) * view->verticalHeader()->defaultSectionSize() +
                       view->horizontalScrollBar()->sizeHint().height() + 2 * view->frameWidth() + 4;
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
}

void TabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeButtons();
}

void TabView::sizeButtons() {
    // "ADD ROW" is half the view's width and 5 % of its height.
    const int height = std::max(40, this->height() / 20);
    // A view of 1000 by 1200 gives 500 by 60; one of 300 by 600 gets the minimums, 160 by 40.
    // Cancel and Update take the same height but keep their own widths.
    addRow_->setFixedSize(std::max(160, width() / 2), height);
    cancel_->setFixedHeight(height);
    update_->setFixedHeight(height);
}

// The result of showAlert() is dropped, so the caller goes on while the alert is open;
// confirmRecordAnyway() awaits it instead.
void TabView::message(AlertKind kind, const QString& title, const QString& text) {
    showAlert(this, AlertOptions(kind, text).setTitle(title).setScheme(AlertScheme::Grey));
}

void TabView::showOverlay() {
    if (window()) OverlayLoader::of(this)->showLoader();
}

void TabView::hideOverlay() {
    if (window()) OverlayLoader::of(this)->hideLoader();
}

void TabView::clearFocus() {
    // Only a field that takes typed text gives the focus up: that closes the on-screen keyboard
    // and ends its edit. The button the user pressed keeps it, so that once the alert closes the
    // keys go on from that button and not from the page's first control (its back arrow).
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && focused->testAttribute(Qt::WA_InputMethodEnabled)) focused->clearFocus();
}

// The text is taken by value because the coroutine outlives the call expression, and a reference
// to a temporary would dangle.
QCoro::Task<bool> TabView::confirmRecordAnyway(QString text) {
    AlertOptions options(AlertKind::Warning, text);
    options.setTitle(TabTexts::confirmation()).setCancel().setScheme(AlertScheme::Grey);
    const AlertOutcome outcome = co_await showAlert(this, options);
    // Every outcome other than Confirmed counts as a refusal.
    co_return outcome == AlertOutcome::Confirmed;
}

void TabView::_settingModalBottomSheet() {
    Navigator* nav = Navigator::of(this);
    // One sheet at a time: a second tap while one is open does nothing.
    if (!nav || sheet_ || !state_) return;
    auto* sheet = new BottomSheet(TabTexts::actionsTitle());
    sheet->setObjectName(QStringLiteral("rowActionsSheet"));
    QPointer<TabView> self(this);
    sheet->addEntry(Glyphs::sharpIcon(Glyphs::Name::Pencil, KelmaroTheme::kmGreen()),
                    state_->description().editEntryText, QStringLiteral("editRecordButton"), [self] {
                        if (self && self->state_)
                            callGuarded([&] { self->state_->chooseEdit(); }, QStringLiteral("chooseEdit"));
                    });
    sheet->addEntry(Glyphs::sharpIcon(Glyphs::Name::Delete, KelmaroTheme::kmRed()), TabTexts::deleteEntry(),
                    QStringLiteral("deleteRecordButton"), [self] {
                        if (self && self->state_) {
                            runDetached(self->state_->chooseDelete(),
                                        self->state_->description().table + QStringLiteral(" delete"));
                        }
                    });
    sheet_ = sheet;
    // When the sheet goes by another way than closeRowActions(), this clears sheet_; otherwise the
    // guard above could refuse the next sheet for as long as the old object exists.
    connect(sheet, &Route::removed, this, [this] { sheet_ = nullptr; });
    nav->push(sheet);
}

// Clears sheet_ at once instead of waiting for the removed signal, so a new sheet can be opened
// straight away. Without an open sheet it does nothing.
void TabView::closeRowActions() {
    if (sheet_) sheet_->close();
    sheet_ = nullptr;
}

QCoro::Task<bool> TabView::showAlertDialog() {
    Navigator* nav = Navigator::of(this);
    // Without a navigator the question cannot be asked, and the answer is no.
    if (!nav) co_return false;
    auto* dialog = new DialogRoute(TabTexts::deleteTitle());
    dialog->setObjectName(QStringLiteral("deleteDialog"));
    auto* text = new QLabel(TabTexts::deleteText());
    text->setObjectName(QStringLiteral("deleteTextLabel"));
    text->setWordWrap(true);
    dialog->setContent(text);
    dialog->addCloseButton(TabTexts::deleteCancel(), QStringLiteral("deleteCancelButton"), false);
    dialog->addCloseButton(TabTexts::deleteConfirm(), QStringLiteral("deleteConfirmButton"), true);
    // The route's result is the value given to the pressed button. An invalid QVariant, as from a
    // dialog closed without a value, converts to false, so only Confirm gives consent.
    const QVariant result = co_await nav->push(dialog);
    co_return result.toBool();
}

}  // namespace kelmaro
