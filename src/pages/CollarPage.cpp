/*
 * Lays out the page of one collar and keeps its widgets in step with a CollarPageState, which
 * holds the data. The first showing starts the state's load; the state answers with tabsWanted, on
 * which makeTabs builds or refreshes the views, and with changed, on which rebuild copies the
 * title, the chooser and the chosen tab into the widgets. For the views, tabsWanted comes before
 * changed, so rebuild finds them made and puts them in the body. A pick in the chooser goes to the
 * state and returns through changed.
 */
#include "pages/CollarPage.h"

#include "pages/CollarPageState.h"
#include "pages/CollarTabSlots.h"
#include "support/OutsideText.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/ErrorView.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"
#include "widgets/StyledLabel.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kelmaro {

CollarPage::CollarPage(qint64 collarId, QWidget* parent) : Route(Kind::Page, parent), collarId_(collarId) {
    setObjectName(QStringLiteral("collarPage"));
    state_ = new CollarPageState(collarId, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new AppBar(QString(), [this] { fnBackPage(); });
    column->addWidget(bar_);

    chooser_ = new QWidget;
    chooser_->setObjectName(QStringLiteral("tabChooserWidget"));
    auto* chooserColumn = new QVBoxLayout(chooser_);
    chooserColumn->setContentsMargins(16, 8, 16, 8);
    QLabel* header = StyledLabel::make(QStringLiteral("Choose a tab"), QStringLiteral("chooseTabLabel"),
                                       KelmaroTheme::textSubtitleBold());
    header->setAlignment(Qt::AlignCenter);
    chooserColumn->addWidget(header);
    SearchableSelect::Options options(QString(), QStringLiteral("Pick a tab to show"),
                                      QStringLiteral("Search tab name"));
    options.centerLabel = true;
    select_ = new SearchableSelect(options);
    select_->setObjectName(QStringLiteral("tabSelect"));
    select_->setAccessibleName(QStringLiteral("Choose a tab"));
    connect(select_, &SearchableSelect::picked, this,
            [this](const PickListItem& item) { state_->selectTab(item.valueText()); });
    chooserColumn->addWidget(select_);
    chooser_->hide();
    column->addWidget(chooser_);

    // The body, or the empty-result view when the collar has no row.
    content_ = new QStackedWidget;
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("collarBodyScrollArea"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    body_ = new KeepAliveColumn;
    body_->setObjectName(QStringLiteral("collarBodyWidget"));
    scroll_->setWidget(body_);
    content_->addWidget(scroll_);
    missing_ = errorWidget(nullptr, QStringLiteral("No result found."));
    missing_->setObjectName(QStringLiteral("collarMissingView"));
    content_->addWidget(missing_);
    column->addWidget(content_, 1);

    // Connected after the widgets are made, since rebuild uses them without a null check; the load
    // waits for onFirstShown.
    connect(state_, &CollarPageState::tabsWanted, this, &CollarPage::makeTabs);
    connect(state_, &CollarPageState::changed, this, &CollarPage::rebuild);
}

CollarPage::~CollarPage() {
    // Views the body never took in are deleted here; the body's own go with the page.
    for (const QPointer<QWidget>& view : std::as_const(views_)) {
        // The QPointer is null when the view was already deleted, and a view with a parent is left
        // for that parent to delete.
        if (view && !view->parent()) delete view.data();
    }
}

QWidget* CollarPage::view(const QString& key) const {
    // An unknown key gives null and adds no entry to the hash.
    return views_.value(key);
}

void CollarPage::makeTabs() {
    for (const CollarTabSlot& slot : CollarTabSlots::all()) {
        // The reference points into the hash, where a new key starts as null, so the assignment
        // below stores the view. A view deleted in the meantime reads as null too and is built
        // again.
        QPointer<QWidget>& view = views_[slot.key];
        if (view) {
            CollarTabSlots::refreshView(view, state_->collar());
        } else {
            view = CollarTabSlots::buildView(slot, state_->collar(), state_->onTabChanged());
        }
    }
}

void CollarPage::onFirstShown() {
    // The state loads once; a further call returns without emitting anything.
    state_->fnCargarTabs();
}

void CollarPage::fnBackPage() {
    if (Navigator* nav = navigator()) nav->pop();
}

void CollarPage::rebuild() {
    bar_->setTitle(OutsideText::shown(state_->holeName()));
    content_->setCurrentWidget(state_->collarMissing() ? missing_ : static_cast<QWidget*>(scroll_));

    const PickList& items = state_->chooserItems();
    // Only the count is compared, which is enough because the state fills its items once. With six
    // tabs the count goes from -1 to 0 on the first rebuild and then to 6, and later rebuilds
    // leave the list alone.
    if (static_cast<int>(items.size()) != itemsShown_) {
        itemsShown_ = static_cast<int>(items.size());
        select_->setItems(items);
        select_->setValueText(state_->firstTab());
    }
    chooser_->setVisible(!items.empty());
    if (select_->valueText() != state_->selectedTab()) select_->setValueText(state_->selectedTab());

    for (const CollarTabSlot& slot : CollarTabSlots::all()) {
        QWidget* view = views_.value(slot.key);
        // A view enters the body once; later rebuilds find it under its key and skip it. Before
        // makeTabs has run there is no view and nothing is added.
        if (view && body_->child(slot.key) != view) body_->addChild(slot.key, view);
    }
    body_->choose(state_->selectedTab());
}

}  // namespace kelmaro
