/*
 * Draws a project's sub-projects as a searchable list of cards and opens the collar options of the
 * one tapped. The search box and the reload handler call into the state, whose changed() signal
 * brings control back to setStateIfMounted(). That method compares two revision numbers with the
 * ones last drawn, so that a new load replaces the entries while a search just changes which of
 * them are shown.
 */
#include "pages/SubProjectPage.h"

#include "pages/PageView.h"
#include "pages/SubProjectPageState.h"
#include "pages/partials/CardListView.h"
#include "pages/partials/Cards.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/ElidedLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/RefreshableList.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

namespace kelmaro {

SubProjectPage::SubProjectPage(qint64 projectId, QWidget* parent)
    : Route(Kind::Page, parent),
      state_(new SubProjectPageState(projectId, PageView::of(this, PageView::Routes::ownRoute), this)) {
    setObjectName(QStringLiteral("subProjectPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        AppBar::closingItsRoute(QStringLiteral("Sub Project List."), AppBar::Look{KelmaroTheme::kmBrownDark(), 20}));

    body_ = new CardListView([this](const QString& text) { state_->_runFilter(text); }, QStringLiteral(" subprojects."),
                             QStringLiteral("subProjectList"));
    column->addWidget(body_, 1);
    // Returns the reload task to the list, whereas the first load in onFirstShown() runs detached.
    body_->list()->setReloadHandler([this] { return state_->reload(); });
    connect(state_, &SubProjectPageState::changed, this, &SubProjectPage::setStateIfMounted);
    // Draws the state as it is before any load; from then on changed() drives the redraws.
    setStateIfMounted();
}

RefreshableList* SubProjectPage::list() const {
    return body_->list();
}

void SubProjectPage::onFirstShown() {
    runDetached(state_->reload(), QStringLiteral("_SubProjectPageState.fnCargarSubProyectos"));
}

void SubProjectPage::setStateIfMounted() {
    body_->showCards(!state_->shownRows().empty());
    body_->setCount(state_->count());
    if (drawnLoad_ != state_->loadRevision()) {
        drawnLoad_ = state_->loadRevision();
        // Both functions share this one copy of the rows, so a card built after this method
        // returns still reads the load it belongs to, even if the state has replaced its own list.
        const auto subProjects = std::make_shared<const std::vector<SubProjectModel>>(state_->allSubProjects());
        body_->column()->setEntries(
            static_cast<int>(subProjects->size()),
            [this, subProjects](int i) { return fnCardSubProyecto((*subProjects)[static_cast<size_t>(i)]); },
            [subProjects](int i) { return QString::number((*subProjects)[static_cast<size_t>(i)].id); });
    }
    // Stops here when the shown rows are the ones already drawn. The entries are set above first,
    // because setShown() chooses among them.
    if (drawnRevision_ == state_->listRevision()) return;
    drawnRevision_ = state_->listRevision();
    body_->column()->setShown(state_->shownRows());
}

TapCard* SubProjectPage::fnCardSubProyecto(const SubProjectModel& subProject) {
    auto* card = new TapCard(QStringLiteral("subProjectCard"), OutsideText::shown(subProject.name));
    card->setLook({QColor(), Cards::green(), 6, 6});
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 12, 10);
    QLabel* name = StyledLabel::make(OutsideText::shown(subProject.name), QStringLiteral("subProjectNameLabel"),
                                     KelmaroTheme::textHeadline(), KelmaroTheme::kmBlack());
    name->setWordWrap(true);
    column->addWidget(name);
    // Has no parent until column->addLayout() takes it, which also places its widgets in the card.
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(Glyphs::pixmap(Glyphs::Name::Folder, KelmaroTheme::kmGrayMedium(), 16));
    row->addWidget(icon);
    // On one line, cut with an ellipsis when too long for the card.
    auto* project = new ElidedLabel(OutsideText::shown(subProject.projectName));
    project->setObjectName(QStringLiteral("subProjectProjectLabel"));
    StyledLabel::applyColor(project, KelmaroTheme::kmGrayMedium());
    StyledLabel::applyFont(project, KelmaroTheme::textCaption());
    // The stretch of 1 gives this label the spare width, pushing the caption to the right edge.
    row->addWidget(project, 1);
    row->addWidget(StyledLabel::make(QStringLiteral("Proyecto"), QStringLiteral("subProjectCaptionLabel"),
                                     KelmaroTheme::textCaption(), KelmaroTheme::kmGrayMedium()));
    column->addLayout(row);
    // The project id comes from the state, not from the row. Both ids are copied into the handler,
    // because the subProject reference need not outlive this call.
    const qint64 projectId = state_->projectId();
    const qint64 subId = subProject.id;
    connect(card, &TapCard::tapped, this, [this, projectId, subId] { fnIrOpcionesCollar(projectId, subId); });
    return card;
}

// The project id is the first parameter, but the sub-project id goes into args.id. Both are
// qint64, so swapped arguments would compile without a word and open the wrong page.
void SubProjectPage::fnIrOpcionesCollar(qint64 projectId, qint64 subProjectId) {
    RouteArgs args;
    args.id = subProjectId;
    args.projectId = projectId;
    state_->ui()->open(PageRoute::collarOptions, std::move(args));
}

}  // namespace kelmaro
