/*
 * Draws the list of collars waiting for upload and turns taps into calls on the page's state,
 * which holds the data. The first showing starts the state; from then on its changed signal, and
 * each later showing, lead to redraw(), which sets what is visible and hands rows to a lazy card
 * column. Cards are built from a snapshot of the list that is replaced when the list revision
 * moves, while a search only changes which rows are shown. An upload starts from the sheet opened
 * by a card's actions button and runs in the state, not in the page.
 */
#include "pages/DataConfigPage.h"

#include "pages/DataConfigPageState.h"
#include "pages/PageView.h"
#include "pages/partials/EstatusConexionPage.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/BottomSheet.h"
#include "widgets/ErrorView.h"
#include "widgets/FirstShow.h"
#include "widgets/FloatingButton.h"
#include "widgets/FocusClearer.h"
#include "widgets/Glyphs.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace kelmaro {

namespace {

// Green marks inserts, the upload action and the cards' look, yellow marks updates, red marks
// deletes and blue the export action.
const QColor kGreen = KelmaroTheme::kmGreenSync();
const QColor kYellow = KelmaroTheme::kmYellowSync();
const QColor kRed = KelmaroTheme::kmRedSync();
const QColor kBlue = KelmaroTheme::kmBlueExport();

// A number above its word, both in the column's colour.
QWidget* countColumn(int count, const QString& word, const QColor& color, const QString& name) {
    // The name is the stem of the object names: "insert" gives insertColumn, insertCountLabel and
    // insertWordLabel. The column has no parent until the caller adds it to a layout.
    auto* column = new QWidget;
    column->setObjectName(name + QStringLiteral("Column"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* number =
        StyledLabel::make(QString::number(count), name + QStringLiteral("CountLabel"), TextStyle{16, true}, color);
    number->setAlignment(Qt::AlignCenter);
    QLabel* caption = StyledLabel::make(word, name + QStringLiteral("WordLabel"), KelmaroTheme::textCaption(), color);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    layout->addWidget(caption);
    return column;
}

}  // namespace

DataConfigPage::DataConfigPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dataConfigPage"));
    setAutoFillBackground(true);
    // Made before the widgets, because the search box takes the state's text holder while it is
    // built and the handlers below call the state.
    state_ = new DataConfigPageState(PageView::of(this), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = AppBar::takingNavigatorBack(QStringLiteral("SYNC UP"),
                                          AppBar::Look{QColor(), 25, AppBar::Surface::transparent});
    appBar_->setTrailing(new EstatusConexionPage);
    column->addWidget(appBar_);

    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("syncUpBodyWidget"));
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(20, 0, 20, 0);
    bodyLayout->setSpacing(8);
    // Each edit goes straight to the filter. The text holder comes from the state, so the search
    // text is not kept by the page alone.
    search_ = wCtrlBuscar(
        false, body_, [this](const QString& text) { state_->_runFilter(text); }, {}, state_->searchHolder());
    search_->setObjectName(QStringLiteral("syncUpSearchBox"));
    bodyLayout->addWidget(search_);
    list_ = new RefreshableList;
    list_->setObjectName(QStringLiteral("syncUpList"));
    // A reload reads the pending rows on this device again; it uploads nothing. The busy check
    // reports an upload in progress, which lasts from its start until the list has been read again
    // or the server's refusal is handled.
    list_->setReloadHandler([this] { return state_->fnListaBarrenosSincronizar(); });
    list_->setBusyCheck([this] { return state_->syncing(); });
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("syncUpCardsWidget"));
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    // Room above the first card for the list's reload button.
    empty_ = errorWidget(nullptr, QStringLiteral("No results found."));
    empty_->setContentsMargins(0, 40, 0, 0);
    // The empty message and the card column share this layout, and redraw() shows exactly one of
    // them.
    cards->addWidget(empty_);
    column_ = new LazyCardColumn(40, 60);
    column_->setObjectName(QStringLiteral("syncUpCardsColumnWidget"));
    column_->setSpacing(8);
    cards->addWidget(column_);
    // Takes the spare height, so a short list stays at the top instead of spreading over the page.
    cards->addStretch(1);
    list_->setWidget(content);
    bodyLayout->addWidget(list_, 1);
    column->addWidget(body_, 1);
    // Stays hidden until the first load has ended, so the empty message cannot appear before the
    // rows have been read.
    body_->hide();

    // A child of the page but in none of its layouts, so it lies over the list and takes no room
    // from it.
    floating_ = new FloatingButton(Glyphs::sharpIcon(Glyphs::Name::CloudUp, KelmaroTheme::kmWhite(), 28),
                                   KelmaroTheme::kmOrangeDark(), QStringLiteral("Upload"), this);
    floating_->setObjectName(QStringLiteral("uploadFloatingButton"));
    floating_->hide();

    FocusClearer::install(this);
    connect(state_, &DataConfigPageState::changed, this, &DataConfigPage::redraw);
    // Started before the first redraw of the first show.
    FirstShow::run(this, [this] { state_->start(); });
}

QString DataConfigPage::tableTitle(const QString& nombreTabla) {
    QString title = nombreTabla;
    title.remove(QStringLiteral("tb_"));
    return title.toUpper().trimmed();
}

void DataConfigPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The state emits no change while its page is not shown, so whatever changed in the meantime
    // is drawn here.
    redraw();
}

void DataConfigPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton();
}

void DataConfigPage::placeFloatingButton() {
    // The button overlaps the body, its sibling, and must stay above it in the stacking order to
    // be seen and tapped.
    floating_->raise();
}

void DataConfigPage::redraw() {
    body_->setVisible(!state_->firstLoad());
    search_->setShowClear(state_->filtering());
    // Needs a selected collar and no running upload. An upload selects its own collar, so without
    // the second test the button would appear during it.
    floating_->setVisible(!state_->selectedBarrenos().isEmpty() && !state_->syncing());
    placeFloatingButton();
    // The visibility above is set in either case; the cards wait for the first load.
    if (state_->firstLoad()) return;

    // Filtering leaves the revision alone, so typing in the search box does not replace the
    // entries. drawnList_ starts at -1, which makes the first drawing differ from a revision
    // counted up from zero.
    if (drawnList_ != state_->listRevision()) {
        drawnList_ = state_->listRevision();
        // Cards may be built long after this call, when the state's list has been cleared or
        // replaced. Both callbacks therefore share one constant copy, which lives as long as
        // either of them.
        const auto entries = std::make_shared<const std::vector<BarrenoPendiente>>(state_->listBarrenos());
        column_->setEntries(
            static_cast<int>(entries->size()),
            [this, entries](int i) { return fnCardTablaSincro((*entries)[static_cast<size_t>(i)], i); },
            [entries](int i) { return (*entries)[static_cast<size_t>(i)].holeId; });
    }
    // The shown rows are indexes into the entries set above, so this must follow setEntries().
    // With five entries and rows {1, 4}, the second and fifth collars are shown.
    column_->setShown(state_->shownRows());
    const bool none = state_->shownRows().empty();
    empty_->setVisible(none);
    column_->setVisible(!none);
}

TapCard* DataConfigPage::fnCardTablaSincro(const BarrenoPendiente& entry, int index) {
    auto* card = new TapCard(QStringLiteral("collarCard"), entry.holeId);
    // Lets a card be matched to its collar without reading its label.
    card->setProperty("holeId", entry.holeId);
    card->setLook({QColor(), kGreen, 5, 4});
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(8, 6, 8, 6);

    auto* header = new QHBoxLayout;
    auto* actions = new QToolButton;
    actions->setObjectName(QStringLiteral("actionsButton"));
    actions->setAccessibleName(QStringLiteral("Actions for %1").arg(entry.holeId));
    actions->setAutoRaise(true);
    actions->setIcon(Glyphs::sharpIcon(Glyphs::Name::MoreVert, KelmaroTheme::kmGrayDark()));
    actions->setCursor(Qt::PointingHandCursor);
    // The handlers below run long after this call, so they capture their own copy of the id and
    // not the entry reference.
    const QString holeId = entry.holeId;
    connect(actions, &QToolButton::clicked, this, [this, holeId] { _settingModalBottomSheet(holeId); });
    header->addWidget(actions);
    header->addWidget(
        StyledLabel::make(entry.holeId, QStringLiteral("holeIdLabel"), TextStyle{20}, KelmaroTheme::kmBlack()), 1);

    auto* expand = new QToolButton;
    expand->setObjectName(QStringLiteral("expandButton"));
    expand->setAccessibleName(QStringLiteral("Show the tables of %1").arg(entry.holeId));
    expand->setAutoRaise(true);
    expand->setCheckable(true);
    header->addWidget(expand);
    layout->addLayout(header);

    auto* tables = new QWidget;
    tables->setObjectName(QStringLiteral("collarTablesWidget"));
    auto* lines = new QVBoxLayout(tables);
    lines->setContentsMargins(8, 0, 8, 0);
    lines->setSpacing(10);
    // One line per table of the entry. The lines are built with the card even when it starts
    // closed, so opening it only changes visibility.
    for (const TablaPendiente& tabla : entry.tablas) lines->addWidget(fnListTabla(tabla));
    layout->addWidget(tables);

    Q_UNUSED(index)
    const bool open = expanded_.contains(holeId);
    // Set before toggled is connected, so restoring an open card does not run the handler; the
    // arrow and the visibility are therefore set by hand here.
    expand->setChecked(open);
    expand->setArrowType(open ? Qt::UpArrow : Qt::DownArrow);
    tables->setVisible(open);
    // The open state is stored by hole id, not by row, so a card rebuilt after a reload or at
    // another position opens as it was left. Closing removes the id again.
    connect(expand, &QToolButton::toggled, this, [this, holeId, expand, tables](bool on) {
        if (on) {
            expanded_.insert(holeId);
        } else {
            expanded_.remove(holeId);
        }
        expand->setArrowType(on ? Qt::UpArrow : Qt::DownArrow);
        tables->setVisible(on);
    });
    // A tap on the tile, or Enter or Space on it, opens or closes it as its arrow does.
    connect(card, &TapCard::tapped, expand, &QToolButton::toggle);
    return card;
}

QWidget* DataConfigPage::fnListTabla(const TablaPendiente& tabla) {
    // The counts are taken once, when the line is built; new numbers need a new card, which comes
    // with the next list revision.
    const ConteoSincro counts = PendingEntriesController::fnContar(tabla);
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("tableLineWidget"));
    // Keeps the table name as it came, while the label shows the shortened title.
    line->setProperty("nombreTabla", tabla.nombreTabla);
    auto* layout = new QVBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(StyledLabel::make(tableTitle(tabla.nombreTabla), QStringLiteral("tableNameLabel"),
                                        TextStyle{14, true}, KelmaroTheme::kmBlack()));
    auto* row = new QHBoxLayout;
    // The three columns have equal stretch, so they line up from one table to the next whatever
    // their numbers.
    row->addWidget(countColumn(counts.insert, QStringLiteral("Insert"), kGreen, QStringLiteral("insert")), 1);
    row->addWidget(countColumn(counts.update, QStringLiteral("Update"), kYellow, QStringLiteral("update")), 1);
    row->addWidget(countColumn(counts.remove, QStringLiteral("Delete"), kRed, QStringLiteral("delete")), 1);
    layout->addLayout(row);
    return line;
}

QWidget* DataConfigPage::fnOpcionesSincro(const QString& holeId, BottomSheet* sheet, DataConfigPageState* state) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("syncOptionsWidget"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    auto* upload =
        new QPushButton(Glyphs::sharpIcon(Glyphs::Name::CloudUp, kGreen, 28), QStringLiteral("Upload to the server"));
    upload->setObjectName(QStringLiteral("uploadServerButton"));
    upload->setIconSize(QSize(28, 28));
    upload->setFlat(true);
    upload->setCursor(Qt::PointingHandCursor);
    // The sheet or the state may be gone when the button is clicked. Guarded pointers turn that
    // into a skipped step: without a sheet the upload still starts, without a state nothing is
    // uploaded.
    QPointer<BottomSheet> openSheet(sheet);
    QPointer<DataConfigPageState> target(state);
    // The upload runs detached, so it does not depend on the sheet that is closed just before. The
    // row is the connection's context, which ends the connection with the row.
    connect(upload, &QPushButton::clicked, row, [openSheet, target, holeId] {
        if (openSheet) openSheet->close();
        if (target) runDetached(target->fnSinronizarBarrenos(holeId), QStringLiteral("fnSinronizarBarrenos"));
    });
    auto* exportButton = new QPushButton(Glyphs::sharpIcon(Glyphs::Name::SendToDevice, kBlue, 28),
                                         QStringLiteral("Export to another device"));
    exportButton->setObjectName(QStringLiteral("exportDeviceButton"));
    exportButton->setIconSize(QSize(28, 28));
    exportButton->setFlat(true);
    exportButton->setEnabled(false);
    layout->addWidget(upload, 1);
    layout->addWidget(exportButton, 1);
    return row;
}

BottomSheet* DataConfigPage::_settingModalBottomSheet(const QString& holeId) {
    Navigator* navigator = Navigator::of(this);
    // Tested before the sheet is made, so a page outside a navigator creates nothing and the
    // caller gets null.
    if (!navigator) return nullptr;
    auto* sheet = new BottomSheet(QStringLiteral("Actions to do '%1'.").arg(holeId));
    sheet->setObjectName(QStringLiteral("syncActionsSheet"));
    // The sheet is passed in as well, because its own content has to close it. The content is
    // added before the push, so the sheet opens complete.
    sheet->addContent(fnOpcionesSincro(holeId, sheet, state_));
    navigator->push(sheet);
    return sheet;
}

}  // namespace kelmaro
