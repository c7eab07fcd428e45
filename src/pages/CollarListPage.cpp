/*
 * Draws the collar list as widgets and leaves the data and the actions to the state object.
 * Typing, reloading, tapping a card and pressing its button each call the state; when its lists
 * change it emits changed(), and rebuild() draws from shown(). Cards are made on demand by a
 * callback that indexes into the shared vector of collars, so a search only changes which rows
 * show, while a load brings a new vector and new entries. Constructing the page loads nothing:
 * start() has to be called for that.
 */
#include "pages/CollarListPage.h"

#include "pages/CollarListPageState.h"
#include "pages/PageView.h"
#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/ErrorView.h"
#include "widgets/FocusClearer.h"
#include "widgets/Glyphs.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchCtrlWidget.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// One line of a card: a small icon, a space and the value cut to one line, its caption at the right.
QHBoxLayout* infoLine(const QVariant& value, const QString& caption, const QString& name) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(Glyphs::pixmap(Glyphs::Name::List, KelmaroTheme::kmGrayMedium(), 14));
    QLabel* text = StyledLabel::make(QString(), name, TextStyle{13});
    const QString full = OutsideText::shown(value.toString());
    // The cut is at a fixed 600 pixels, not at the label's real width, so the tooltip carries the
    // whole value.
    text->setText(text->fontMetrics().elidedText(full, Qt::ElideRight, 600));
    text->setToolTip(full);
    // With its size hint ignored, a long value cannot widen the card; the stretch factor below
    // gives the label whatever width is left.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QLabel* captionLabel =
        StyledLabel::make(caption, name + QStringLiteral("Caption"), TextStyle{13}, KelmaroTheme::kmGrayMedium());
    row->addWidget(icon);
    row->addSpacing(4);
    row->addWidget(text, 1);
    row->addWidget(captionLabel);
    return row;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

CollarListPage::CollarListPage(qint64 subProjectId, bool serverMode, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("collarListPage"));
    // Made before the search box and the list, because their callbacks go through state_.
    state_ = new CollarListPageState(subProjectId, serverMode, PageView::of(this), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 0);
    search_ = new SearchCtrlWidget([this](const QString& text) { state_->_runFilter(text); },
                                   QStringLiteral("Search 'HoleId' and 'Campaign'..."));
    search_->setObjectName(QStringLiteral("collarSearchBox"));
    column->addWidget(search_);

    list_ = new RefreshableList;
    list_->setObjectName(QStringLiteral("collarList"));
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    // Hands the load's task back to the list, and does not start it detached as start() does.
    list_->setReloadHandler([this] { return state_->fnCargarBarrenos(); });
    list_->setBusyCheck([this] { return state_->isBusy(); });
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("collarCardsWidget"));
    cards_ = new QVBoxLayout(content);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(0);
    // The first card starts below the list's reload button, which would cover its action.
    column_ = new LazyCardColumn(RefreshableList::reloadButtonClearance, 8);
    column_->setObjectName(QStringLiteral("collarCardsColumnWidget"));
    column_->setSpacing(10);
    // Every card has the same lines, each one text line high, so one height can stand for all of
    // them.
    column_->setUniformHeights(true);
    cards_->addWidget(column_);
    cards_->addStretch(1);
    list_->setWidget(content);
    column->addWidget(list_, 1);

    FocusClearer::install(this);
    // The first rebuild() runs on the state's empty list, so "No result found." stands there until
    // a load brings rows.
    connect(state_, &CollarListPageState::changed, this, &CollarListPage::rebuild);
    rebuild();
}

void CollarListPage::start() {
    state_->start();
}

QList<QFrame*> CollarListPage::cards() const {
    QList<QFrame*> out;
    for (QWidget* card : column_->builtCards()) {
        if (auto* frame = qobject_cast<QFrame*>(card)) out << frame;
    }
    return out;
}

// Compares the vectors by pointer, not by content. With five collars loaded, a search matching the
// second and fourth gives rows {1, 3} over the same vector, so the entries stay and only
// setShown() runs.
void CollarListPage::rebuild() {
    const CollarListPageState::Shown& shown = state_->shown();
    if (shown.collars != drawn_) {
        drawn_ = shown.collars;
        // The callbacks hold their own share of the vector, since the state may replace its list
        // while cards are still to be built from this one.
        const CollarListPageState::Collars collars = shown.collars;
        column_->setEntries(
            static_cast<int>(collars->size()),
            [this, collars](int i) { return fnCardBarreno((*collars)[static_cast<size_t>(i)].model()); },
            [collars](int i) { return (*collars)[static_cast<size_t>(i)].holeId(); });
    }
    // The rows are indices into the entries, so this must follow setEntries().
    column_->setShown(shown.rows);
    const bool none = shown.rows.empty();
    column_->setVisible(!none);
    // "No result found." is there only while no card is.
    if (none && !empty_) {
        empty_ = errorWidget(nullptr, QStringLiteral("No result found."));
        empty_->setObjectName(QStringLiteral("noCollarsView"));
        // Below the list's reload button, which would cover its text.
        empty_->setContentsMargins(0, RefreshableList::reloadButtonClearance, 0, 0);
        cards_->insertWidget(0, empty_);
    } else if (!none && empty_) {
        empty_->hide();
        empty_->setParent(nullptr);
        empty_->deleteLater();
        // Cleared at once, as the deletion is deferred: an empty result arriving before it would
        // otherwise find the old view and add no new one.
        empty_ = nullptr;
    }
}

TapCard* CollarListPage::fnCardBarreno(const CollarModel& collar) {
    const QString holeId = collar.HoleId.toString();
    auto* card = new TapCard(QStringLiteral("collarCard"), OutsideText::shown(holeId));
    // Captures a copy of the collar, so a later tap does not depend on the reference passed in.
    connect(card, &TapCard::tapped, this, [this, collar] { state_->tapCard(collar); });
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);

    auto* first = new QHBoxLayout;
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("holeIdLabel"));
    // Keeps a HoleId that contains markup from being rendered as rich text.
    title->setTextFormat(Qt::PlainText);
    title->setText(OutsideText::shown(holeId));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StyledLabel::applyFont(title, KelmaroTheme::textHeadline());
    first->addWidget(title, 1);
    // Passes the raw HoleId, not its display form, because the state matches it exactly.
    first->addWidget(fnIconDownloadCollar(holeId));
    column->addLayout(first);

    column->addLayout(infoLine(collar.projectName, QStringLiteral("Project"), QStringLiteral("projectNameLabel")));
    column->addLayout(
        infoLine(collar.subProjectName, QStringLiteral("Sub-Project/Area"), QStringLiteral("subProjectNameLabel")));
    column->addWidget(divider());
    column->addLayout(infoLine(collar.campaignName, QStringLiteral("Campaing"), QStringLiteral("campaignNameLabel")));
    column->addLayout(infoLine(collar.countryName, QStringLiteral("Country"), QStringLiteral("countryNameLabel")));
    column->addWidget(divider());
    column->addLayout(
        infoLine(collar.geologistName, QStringLiteral("Geologist"), QStringLiteral("geologistNameLabel")));
    return card;
}

// The look is settled when the card is built, but pressAction() checks again on the click whether
// the collar is local, and does nothing while another action is busy. A completed load brings new
// entries, and with them buttons that match the new local list.
QWidget* CollarListPage::fnIconDownloadCollar(const QString& holeId) {
    const bool local = state_->isLocal(holeId);
    auto* button = new QToolButton;
    button->setObjectName(local ? QStringLiteral("deleteCollarButton") : QStringLiteral("downloadCollarButton"));
    button->setAccessibleName(local ? QStringLiteral("Delete collar") : QStringLiteral("Download collar"));
    button->setToolTip(button->accessibleName());
    button->setAutoRaise(true);
    button->setIconSize(QSize(28, 28));
    button->setIcon(local ? Glyphs::icon(Glyphs::Name::Clear, KelmaroTheme::kmRedLight(), 28)
                          : Glyphs::icon(Glyphs::Name::CloudDownload, KelmaroTheme::kmGreenDark(), 28));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [this, holeId] { state_->pressAction(holeId); });
    return button;
}

}  // namespace kelmaro
