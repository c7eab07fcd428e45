/*
 * Shows the projects as searchable cards, or a waiting view while the state says it is waiting.
 * The state does the loading, filtering and watching; the page passes it the search text and the
 * reload request and redraws on its changed signal. Redrawing compares revision numbers, so that
 * the frequent signals of the watch leave the cards alone. A tap on a card goes through the
 * state's ui to the route of the sub-projects. The state is started by the first showing, not by
 * the constructor.
 */
#include "pages/ProjectPage.h"

#include "pages/PageView.h"
#include "pages/ProjectPageState.h"
#include "pages/partials/CardListView.h"
#include "pages/partials/Cards.h"
#include "pages/partials/IconSyncroAnimate.h"
#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/FirstShow.h"
#include "widgets/Glyphs.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/RefreshableList.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

namespace kelmaro {

namespace {

// One line of a card: an icon, the value, and its caption at the right end, in small grey type.
QWidget* infoLine(Glyphs::Name glyph, const QString& value, const QString& caption, const QString& name) {
    // The object names grow from one stem: "projectCompany" gives projectCompanyWidget,
    // projectCompanyLabel and projectCompanyCaptionLabel.
    auto* line = new QWidget;
    line->setObjectName(name + QStringLiteral("Widget"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(Glyphs::pixmap(glyph, KelmaroTheme::kmGrayMedium(), 16));
    row->addWidget(icon);
    QLabel* text = StyledLabel::make(OutsideText::shown(value), name + QStringLiteral("Label"),
                                     KelmaroTheme::textCaption(), KelmaroTheme::kmGrayMedium());
    // The value takes the spare width, which pushes the caption to the right end.
    row->addWidget(text, 1);
    row->addWidget(StyledLabel::make(caption, name + QStringLiteral("CaptionLabel"), KelmaroTheme::textCaption(),
                                     KelmaroTheme::kmGrayMedium()));
    return line;
}

// Gives "S/D" for an empty leader or one of blanks only, such as "  ". Other names come back as
// they are, outer blanks included.
QString leaderText(const QString& leader) {
    return leader.trimmed().isEmpty() ? QStringLiteral("S/D") : leader;
}

}  // namespace

ProjectPage::ProjectPage(QWidget* parent) : QWidget(parent), state_(new ProjectPageState(PageView::of(this), this)) {
    setObjectName(QStringLiteral("projectPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    body_ = new CardListView([this](const QString& text) { state_->_runFilter(text); }, QStringLiteral(" projects."),
                             QStringLiteral("projectList"));
    column->addWidget(body_);

    waiting_ = new QWidget;
    waiting_->setObjectName(QStringLiteral("projectsWaitingWidget"));
    auto* waitColumn = new QVBoxLayout(waiting_);
    waitColumn->addStretch(1);
    syncIconHolder_ = new QWidget;
    auto* holderRow = new QHBoxLayout(syncIconHolder_);
    holderRow->setContentsMargins(0, 0, 0, 0);
    waitColumn->addWidget(syncIconHolder_);
    auto* waitText = new QLabel(QStringLiteral("Synchronizing projects and catalogs..."));
    waitText->setObjectName(QStringLiteral("projectsWaitingLabel"));
    waitText->setAlignment(Qt::AlignCenter);
    waitColumn->addWidget(waitText);
    waitColumn->addStretch(1);
    body_->addView(waiting_);

    // Hands the load's task to the list, so a reload runs the same load as the first showing.
    body_->list()->setReloadHandler([this] { return state_->fnCargarProyectos(); });
    connect(state_, &ProjectPageState::changed, this, &ProjectPage::setStateIfMounted);
    // Draws the state as it is before the start, so the page is not blank until the first signal.
    setStateIfMounted();
    FirstShow::run(this, [this] { state_->start(); });
}

RefreshableList* ProjectPage::list() const {
    return body_->list();
}

// Makes a new icon for each size, as its size is given at construction. A window 720 high gives an
// icon of 120; one of 120 would give 20, so the lower limit of 24 applies.
void ProjectPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The turning icon is a sixth of the window's height.
    QLayout* row = syncIconHolder_->layout();
    while (QLayoutItem* item = row->takeAt(0)) {
        // takeAt() hands over the layout item, and deleting the item does not delete its widget,
        // so both have to go here.
        delete item->widget();
        delete item;
    }
    static_cast<QHBoxLayout*>(row)->addWidget(new IconSyncroAnimate(std::max(24, window()->height() / 6)), 0,
                                              Qt::AlignCenter);
}

// Draws the state in a fixed order: the view, the entries, the shown rows, the count. The entries
// come before the rows because the rows are indexes into them. A load raises both revisions and so
// renews entries and rows; a search raises the list's alone and changes just which rows show.
void ProjectPage::setStateIfMounted() {
    if (state_->isWaiting()) {
        body_->showView(waiting_);
    } else {
        body_->showCards(!state_->shownRows().empty());
    }
    if (drawnLoad_ != state_->loadRevision()) {
        drawnLoad_ = state_->loadRevision();
        // One copy shared by both functions below. An index keeps pointing at the project it was
        // given for, even after the state has replaced its own list.
        const auto projects = std::make_shared<const std::vector<ProjectModel>>(state_->allProjects());
        body_->column()->setEntries(
            static_cast<int>(projects->size()),
            [this, projects](int i) { return fnCardProyecto((*projects)[static_cast<size_t>(i)]); },
            [projects](int i) { return QString::number((*projects)[static_cast<size_t>(i)].id); });
    }
    if (drawnRevision_ != state_->listRevision()) {
        drawnRevision_ = state_->listRevision();
        body_->column()->setShown(state_->shownRows());
    }
    body_->setCount(state_->count());
}

// Builds a card with the name on top, then the company, a thin divider and the two leaders. Texts
// from the project pass through OutsideText before they are shown.
TapCard* ProjectPage::fnCardProyecto(const ProjectModel& project) {
    auto* card = new TapCard(QStringLiteral("projectCard"), OutsideText::shown(project.name));
    card->setLook({QColor(), KelmaroTheme::kmOrangeDark(), 6, 6});
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 12, 10);
    column->setSpacing(4);
    QLabel* name = StyledLabel::make(OutsideText::shown(project.name), QStringLiteral("projectNameLabel"),
                                     KelmaroTheme::textHeadline(), KelmaroTheme::kmBlack());
    name->setWordWrap(true);
    column->addWidget(name);
    column->addWidget(
        infoLine(Glyphs::Name::Business, project.company, QStringLiteral("Company"), QStringLiteral("projectCompany")));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1; border: none; background: %1; max-height: 1px;")
                               .arg(KelmaroTheme::kmGrayLine().name()));
    column->addWidget(divider);
    column->addWidget(infoLine(Glyphs::Name::Engineering, leaderText(project.general_leader),
                               QStringLiteral("General Leader"), QStringLiteral("projectGeneralLeader")));
    column->addWidget(infoLine(Glyphs::Name::Engineering, leaderText(project.environmental_leader),
                               QStringLiteral("Environmental Leader"), QStringLiteral("projectEnvironmentalLeader")));
    // Copied out because the tap comes later, when the project referred to here may be gone.
    const qint64 id = project.id;
    connect(card, &TapCard::tapped, this, [this, id] { fnIrSubProyecto(id); });
    return card;
}

// Passes the id alone, so the page that opens gets no project data from here.
void ProjectPage::fnIrSubProyecto(qint64 projectId) {
    RouteArgs args;
    args.id = projectId;
    state_->ui()->open(PageRoute::subProjects, std::move(args));
}

}  // namespace kelmaro
