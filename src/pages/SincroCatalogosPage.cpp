/*
 * Builds the catalog download page and redraws it from a state object that holds the selection,
 * the filter, the connection and the progress. A stack shows one of three views: loading, no
 * connection, or the search row above the catalog cards. Taps, ticks and search text go to the
 * state, whose changed signal comes back to redraw; this updates the cards in place while the
 * shown names stay the same and builds them anew otherwise. The progressed signal touches a single
 * card. The download button and the processing label lie over the stack, outside the layout.
 */
#include "pages/SincroCatalogosPage.h"

#include "pages/PageView.h"
#include "pages/SincroCatalogosPageState.h"
#include "pages/partials/EstatusConexionPage.h"
#include "pages/partials/NotInternetConnection.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/ErrorView.h"
#include "widgets/FirstShow.h"
#include "widgets/FloatingButton.h"
#include "widgets/FocusClearer.h"
#include "widgets/Glyphs.h"
#include "widgets/LoadingView.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

const QColor kStarYellow = KelmaroTheme::kmStarYellow();
// QProgressBar takes whole numbers, so the progress is scaled to thousandths: 0.25 becomes 250,
// and the cast drops what is finer than a step.
constexpr int kBarSteps = 1000;

// A ticked box is told by its fill, as %2 is both its border and its background. The disabled rule
// stands last so that its border colour wins over the two before it; a ticked box that is disabled
// keeps its fill.
QString tickStyle() {
    return QStringLiteral(
               "QCheckBox::indicator { width: 20px; height: 20px; }"
               " QCheckBox::indicator:unchecked { border: 2px solid %1; border-radius: 3px; background: %3; }"
               " QCheckBox::indicator:checked { border: 2px solid %2; border-radius: 3px; background: %2; }"
               " QCheckBox::indicator:disabled { border-color: %4; }")
        .arg(KelmaroTheme::kmGrayDark().name(), KelmaroTheme::kmOrangeLight().name(), KelmaroTheme::kmWhite().name(),
             KelmaroTheme::kmGrayTickOff().name());
}

}  // namespace

SincroCatalogosPage::SincroCatalogosPage(int unused, QWidget* parent) : QWidget(parent) {
    Q_UNUSED(unused)
    setObjectName(QStringLiteral("sincroCatalogosPage"));
    setAutoFillBackground(true);
    // Must exist before the widgets are built: fnCtrlBuscarWidget takes the search holder from it,
    // and connections below use it as their context.
    state_ = new SincroCatalogosPageState(PageView::of(this), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = AppBar::takingNavigatorBack(QStringLiteral("Catalogs"),
                                          AppBar::Look{QColor(), 25, AppBar::Surface::transparent});
    appBar_->setTrailing(new EstatusConexionPage);
    column->addWidget(appBar_);

    stack_ = new QStackedWidget;
    stack_->setObjectName(QStringLiteral("catalogsBodyStack"));
    column->addWidget(stack_, 1);

    // Until a check finds a connection: the loading view; after one that found none, the
    // no-connection view, which a pull (or F5) checks again.
    loadingArea_ = new QWidget;
    loadingArea_->setObjectName(QStringLiteral("catalogsLoadingWidget"));
    auto* loading = new QVBoxLayout(loadingArea_);
    loading->addWidget(widgetLoading());
    stack_->addWidget(loadingArea_);

    offline_ = new RefreshableList;
    offline_->setObjectName(QStringLiteral("catalogsOfflineList"));
    offline_->setWidget(notInternetConection());
    offline_->setReloadHandler([this] { return state_->fnCargarTablas(); });
    stack_->addWidget(offline_);

    connected_ = new QWidget;
    connected_->setObjectName(QStringLiteral("catalogsConnectedWidget"));
    auto* body = new QVBoxLayout(connected_);
    body->setContentsMargins(20, 0, 20, 0);
    body->setSpacing(8);
    body->addWidget(fnCtrlBuscarWidget());
    list_ = new RefreshableList;
    list_->setObjectName(QStringLiteral("catalogsList"));
    list_->setReloadHandler([this] { return state_->fnCargarTablas(); });
    // The same flag that switches off the ticks and hides the download button tells the list that
    // work is going on.
    list_->setBusyCheck([this] { return state_->disabled(); });
    body->addWidget(list_, 1);
    stack_->addWidget(connected_);

    // A direct child of the page and in no layout, so it lies over the stack whichever view is
    // current. It stays hidden until redraw finds a selection.
    download_ =
        new FloatingButton(Glyphs::sharpIcon(Glyphs::Name::CloudDown, KelmaroTheme::kmWhite(), 28),
                           KelmaroTheme::kmOrangeDark(), QStringLiteral("Download the selected catalogs"), this);
    download_->setObjectName(QStringLiteral("downloadFloatingButton"));
    download_->hide();
    connect(download_, &QToolButton::clicked, state_, [this] {
        // A click handler cannot wait for the coroutine, so it is started detached and the page
        // follows it through the state's signals.
        runDetached(state_->fnSincronizarTablasSeleccionadas(), QStringLiteral("fnSincronizarTablasSeleccionadas"));
    });

    // Also outside the layout; placeFloating sets its size and position.
    processing_ = new QLabel(this);
    processing_->setObjectName(QStringLiteral("processingLabel"));
    processing_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px;"
                                              " padding: 10px 16px; font-size: 15px; }")
                                   .arg(KelmaroTheme::kmOrangeLight().name(), KelmaroTheme::kmWhite().name()));
    auto* shadow = new QGraphicsDropShadowEffect(processing_);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(KelmaroTheme::kmShadow());
    processing_->setGraphicsEffect(shadow);
    processing_->hide();

    FocusClearer::install(this);
    // Both signals are connected before start() is scheduled below, so nothing the first load
    // reports is missed.
    connect(state_, &SincroCatalogosPageState::changed, this, &SincroCatalogosPage::redraw);
    connect(state_, &SincroCatalogosPageState::progressed, this, &SincroCatalogosPage::progressed);
    // Started before the first redraw of the first show.
    FirstShow::run(this, [this] { state_->start(); });
}

QWidget* SincroCatalogosPage::fnCtrlBuscarWidget() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("catalogsSearchRowWidget"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    search_ = wCtrlBuscar(
        false, row, [this](const QString& text) { state_->_runFilter(text); }, {}, state_->searchHolder());
    search_->setObjectName(QStringLiteral("catalogsSearchBox"));
    layout->addWidget(search_, 1);
    checkAll_ = new QCheckBox;
    checkAll_->setObjectName(QStringLiteral("checkAllCheckBox"));
    checkAll_->setAccessibleName(QStringLiteral("Select every catalog"));
    checkAll_->setStyleSheet(tickStyle());
    // Listens to clicked, not toggled: setChecked in redraw does not emit clicked, so drawing the
    // state is not taken for a choice of the user.
    connect(checkAll_, &QCheckBox::clicked, state_, [this](bool on) { state_->fnCheckAll(on); });
    // Inside the search card, at its right end.
    search_->setTrailing(checkAll_);
    return row;
}

// A name without a card gives null, as value() then returns an empty Card.
QWidget* SincroCatalogosPage::card(const QString& name) const {
    return cards_.value(name).frame;
}

// Builds the card of one catalog from the state's present values and enters its changing parts in
// cards_, through which updateCards and progressed reach them later.
QWidget* SincroCatalogosPage::fnCardTablaSincro(const QString& name) {
    auto* frame = new TapCard(QStringLiteral("catalogCard"), OutsideText::shown(name));
    // The name is kept unchanged here, while the title shows it through OutsideText::shown. The
    // unchanged name is the key for the state and for cards_.
    frame->setProperty("nombreTabla", name);
    frame->setStyleSheet(QStringLiteral("QFrame#catalogCard { background: %1; border-bottom: 1px solid %2; }")
                             .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmGrayRowLine().name()));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    auto* star = new QToolButton;
    star->setObjectName(QStringLiteral("starButton"));
    star->setAutoRaise(true);
    const bool favourites = SincroCatalogosPageState::hasFavourites(name);
    star->setIcon(Glyphs::sharpIcon(Glyphs::Name::Star, favourites ? kStarYellow : KelmaroTheme::kmGrayLight(), 22));
    star->setProperty("opensFavourites", favourites);
    star->setAccessibleName(favourites ? QStringLiteral("Favourites of %1").arg(name)
                                       : QStringLiteral("No favourites for %1").arg(name));
    // The star is settled when the card is built: without favourites it is grey and gets no click
    // handler, and updateCards leaves it as it is.
    if (favourites) {
        star->setCursor(Qt::PointingHandCursor);
        connect(star, &QToolButton::clicked, state_, [this, name] { state_->fnSeleccionarFavoritos(name); });
    }
    top->addWidget(star);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new QLabel(OutsideText::shown(name));
    title->setObjectName(QStringLiteral("catalogNameLabel"));
    StyledLabel::applyFont(title, KelmaroTheme::textSubtitle());
    texts->addWidget(title);
    auto* subtitle = new QLabel(state_->subTitulo(name));
    subtitle->setObjectName(QStringLiteral("subtitleLabel"));
    StyledLabel::applyFont(subtitle, TextStyle{10});
    StyledLabel::applyColor(subtitle, KelmaroTheme::kmGrayMedium());
    texts->addWidget(subtitle);
    top->addLayout(texts, 1);

    auto* tick = new QCheckBox;
    tick->setObjectName(QStringLiteral("catalogCheckBox"));
    tick->setAccessibleName(QStringLiteral("Select %1").arg(name));
    tick->setStyleSheet(tickStyle());
    // A name with no entry in the selection counts as not ticked, because value() then gives the
    // default.
    tick->setChecked(state_->selectedTables().value(name));
    tick->setEnabled(!state_->disabled());
    // As with the box for all catalogs, clicked leaves out the setChecked calls of updateCards, so
    // a refresh does not select anything.
    connect(tick, &QCheckBox::clicked, state_, [this, name](bool on) { state_->_onCategorySelected(on, name); });
    // The tile ticks as a whole: a tap on it, or Enter or Space on it, as on its box.
    connect(frame, &TapCard::tapped, tick, [tick] {
        // click() emits clicked, which setChecked would not, so a tap on the card reaches the
        // state by the same path as one on the box.
        if (tick->isEnabled()) tick->click();
    });
    top->addWidget(tick);
    layout->addLayout(top);

    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("progressBar"));
    bar->setAccessibleName(QStringLiteral("Linear progress indicator"));
    bar->setRange(0, kBarSteps);
    bar->setValue(static_cast<int>(state_->barraProgreso(name) * kBarSteps));
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; }"
                                      " QProgressBar::chunk { background: %2; }")
                           .arg(KelmaroTheme::kmGrayLight().name(), KelmaroTheme::kmOrangeDark().name()));
    layout->addWidget(bar);

    cards_.insert(name, Card{frame, tick, subtitle, bar});
    return frame;
}

void SincroCatalogosPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Draws at each show from whatever the state holds by then, without waiting for a changed
    // signal.
    redraw();
}

void SincroCatalogosPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloating();
}

// The label is fitted to its text first, because its position is worked out from its size: in a
// page of 400 by 600, a label of 200 by 40 goes to x = (400 - 200) / 2 = 100 and y = 600 - 40 - 24
// = 536. Raising keeps both widgets above the stack; the button is not moved here.
void SincroCatalogosPage::placeFloating() {
    download_->raise();
    processing_->adjustSize();
    processing_->move((width() - processing_->width()) / 2, height() - processing_->height() - 24);
    processing_->raise();
}

void SincroCatalogosPage::redraw() {
    // Asks whether the selection has entries, not what they hold, so it relies on the state
    // keeping entries for selected catalogs only.
    const bool any = !state_->selectedTables().isEmpty();
    // With a selection exactly one of the two is visible: the button while the state is idle, the
    // label while it is disabled. Without a selection both are hidden.
    download_->setVisible(any && !state_->disabled());
    processing_->setVisible(any && state_->disabled());
    processing_->setText(state_->processingText());
    // Comes after setText, since a new text changes the width by which the label is centred.
    placeFloating();

    // Without a connection the cards and the search row are left as they were; the next redraw
    // that finds one brings them up to date.
    if (!state_->conectado()) {
        stack_->setCurrentWidget(state_->connectionChecked() ? static_cast<QWidget*>(offline_) : loadingArea_);
        return;
    }
    stack_->setCurrentWidget(connected_);
    search_->setShowClear(state_->filtering());
    checkAll_->setChecked(state_->checkAll());

    const QStringList names = shownNames();
    // The same names in the same order need only new values, which keeps the widgets and the focus
    // within them. An empty list does not take this way, so that the view for no results gets
    // built.
    if (!names.isEmpty() && names == cardNames_ && list_->widget()) {
        updateCards();
        return;
    }
    // Emptied before the new content goes in, so that no entry is left pointing to a widget of the
    // old content. Building the cards fills it again.
    cards_.clear();
    cardNames_ = names;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("catalogCardsWidget"));
    auto* cards = new QVBoxLayout(content);
    // Room above the first card for the list's reload button.
    cards->setContentsMargins(0, 40, 0, 60);
    cards->setSpacing(2);
    const auto& shown = state_->tablasFiltradas();
    if (shown.empty()) {
        cards->addWidget(errorWidget(nullptr, QStringLiteral("No results found.")));
    } else {
        for (const QString& name : names) cards->addWidget(fnCardTablaSincro(name));
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    cards->addStretch(1);
    list_->setWidget(content);
}

QStringList SincroCatalogosPage::shownNames() const {
    QStringList names;
    for (const auto& definition : state_->tablasFiltradas()) {
        const auto found = definition.find("nombre_tabla");
        // A definition whose nombre_tabla is absent or not text is passed over; get<std::string>()
        // would throw on a value of another type.
        if (found == definition.end() || !found->is_string()) continue;
        names << QString::fromStdString(found->get<std::string>());
    }
    return names;
}

// Writes the state's values into the existing cards and builds nothing. The tests for null cover a
// name that has no entry in cards_.
void SincroCatalogosPage::updateCards() {
    for (const QString& name : cardNames_) {
        const Card card = cards_.value(name);
        if (card.tick) {
            card.tick->setChecked(state_->selectedTables().value(name));
            card.tick->setEnabled(!state_->disabled());
        }
        if (card.subtitle) card.subtitle->setText(state_->subTitulo(name));
        if (card.bar) card.bar->setValue(static_cast<int>(state_->barraProgreso(name) * kBarSteps));
    }
}

// Changes only the subtitle and the bar of one card, so a progress report does not cost a full
// redraw. A catalog filtered out of the list has no card and is skipped; its card takes the
// current progress when it is built again.
void SincroCatalogosPage::progressed(const QString& name) {
    const Card card = cards_.value(name);
    if (card.subtitle) card.subtitle->setText(state_->subTitulo(name));
    if (card.bar) card.bar->setValue(static_cast<int>(state_->barraProgreso(name) * kBarSteps));
}

}  // namespace kelmaro
