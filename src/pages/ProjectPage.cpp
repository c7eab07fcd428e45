#include "pages/ProjectPage.h"

#include "pages/ProjectPageState.h"
#include "pages/SubProjectPage.h"
#include "pages/partials/CardListView.h"
#include "pages/partials/Cards.h"
#include "pages/partials/IconSyncroAnimate.h"
#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/TapCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// One line of a card: an icon, the value, and its caption at the right end, in small grey type.
QWidget* infoLine(Glyphs::Name glyph, const QString& value, const QString& caption, const QString& name) {
    auto* line = new QWidget;
    line->setObjectName(name + QStringLiteral("Widget"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(Glyphs::pixmap(glyph, KelmaroTheme::kmGrayMedium(), 16));
    icon->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    row->addWidget(icon);
    QLabel* text =
        Cards::label(OutsideText::shown(value), name + QStringLiteral("Label"), KelmaroTheme::kmGrayMedium(), 12);
    row->addWidget(text, 1);
    row->addWidget(Cards::label(caption, name + QStringLiteral("CaptionLabel"), KelmaroTheme::kmGrayMedium(), 12));
    return line;
}

QString leaderText(const QString& leader) {
    return leader.trimmed().isEmpty() ? QStringLiteral("S/D") : leader;
}

}  // namespace

ProjectPage::ProjectPage(QWidget* parent) : QWidget(parent), state_(new ProjectPageState(this)) {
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

    body_->list()->setReloadHandler([this] { return state_->fnCargarProyectos(); });
    connect(state_, &ProjectPageState::changed, this, &ProjectPage::setStateIfMounted);
    setStateIfMounted();
}

RefreshableList* ProjectPage::list() const {
    return body_->list();
}

void ProjectPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    state_->start();
}

void ProjectPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The turning icon is a sixth of the window's height.
    QLayout* row = syncIconHolder_->layout();
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    static_cast<QHBoxLayout*>(row)->addWidget(new IconSyncroAnimate(std::max(24, window()->height() / 6)), 0,
                                              Qt::AlignCenter);
}

void ProjectPage::setStateIfMounted() {
    if (state_->isWaiting()) {
        body_->showView(waiting_);
    } else {
        body_->showCards(!state_->shownProjects().empty());
    }
    if (drawnRevision_ != state_->listRevision()) {
        drawnRevision_ = state_->listRevision();
        std::vector<QWidget*> cards;
        for (const ProjectModel& project : state_->shownProjects()) cards.push_back(fnCardProyecto(project));
        body_->setCards(cards);
    }
    body_->setCount(state_->count());
}

QWidget* ProjectPage::fnCardProyecto(const ProjectModel& project) {
    auto* card = new TapCard;
    card->setObjectName(QStringLiteral("projectCard"));
    card->setCursor(Qt::PointingHandCursor);
    Cards::styleBordered(card, KelmaroTheme::kmOrangeDark());
    card->setAccessibleName(QStringLiteral("Open project %1").arg(OutsideText::shown(project.name)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 12, 10);
    column->setSpacing(4);
    QLabel* name = Cards::label(OutsideText::shown(project.name), QStringLiteral("projectNameLabel"),
                                KelmaroTheme::kmBlack(), 20, true);
    name->setWordWrap(true);
    column->addWidget(name);
    column->addWidget(
        infoLine(Glyphs::Name::Business, project.company, QStringLiteral("Company"), QStringLiteral("projectCompany")));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E0E0E0; border: none; background: #E0E0E0; max-height: 1px;"));
    column->addWidget(divider);
    column->addWidget(infoLine(Glyphs::Name::Engineering, leaderText(project.general_leader),
                               QStringLiteral("General Leader"), QStringLiteral("projectGeneralLeader")));
    column->addWidget(infoLine(Glyphs::Name::Engineering, leaderText(project.environmental_leader),
                               QStringLiteral("Environmental Leader"), QStringLiteral("projectEnvironmentalLeader")));
    const qint64 id = project.id;
    connect(card, &TapCard::tapped, this, [this, id] { fnIrSubProyecto(id); });
    return card;
}

void ProjectPage::fnIrSubProyecto(qint64 projectId) {
    if (Navigator* nav = Navigator::of(this)) nav->push(new SubProjectPage(projectId));
}

}  // namespace kelmaro
