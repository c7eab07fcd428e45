#include "pages/SubProjectPage.h"

#include "pages/HomeLinks.h"
#include "pages/SubProjectPageState.h"
#include "pages/partials/CardListView.h"
#include "pages/partials/Cards.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/ElidedLabel.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/TapCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

SubProjectPage::SubProjectPage(qint64 projectId, QWidget* parent)
    : Route(Kind::Page, parent), state_(new SubProjectPageState(projectId, this)) {
    setObjectName(QStringLiteral("subProjectPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        AppBar::closingItsRoute(QStringLiteral("Sub Project List."), AppBar::Look{KelmaroTheme::kmBrownDark(), 20}));

    body_ = new CardListView([this](const QString& text) { state_->_runFilter(text); }, QStringLiteral(" subprojects."),
                             QStringLiteral("subProjectList"));
    column->addWidget(body_, 1);
    body_->list()->setReloadHandler([this] { return state_->reload(); });
    connect(state_, &SubProjectPageState::changed, this, &SubProjectPage::setStateIfMounted);
    setStateIfMounted();
}

RefreshableList* SubProjectPage::list() const {
    return body_->list();
}

void SubProjectPage::onFirstShown() {
    runDetached(state_->reload(), QStringLiteral("_SubProjectPageState.fnCargarSubProyectos"));
}

void SubProjectPage::setStateIfMounted() {
    body_->showCards(!state_->shownSubProjects().empty());
    body_->setCount(state_->count());
    if (drawnRevision_ == state_->listRevision()) return;
    drawnRevision_ = state_->listRevision();
    std::vector<QWidget*> cards;
    for (const SubProjectModel& sub : state_->shownSubProjects()) cards.push_back(fnCardSubProyecto(sub));
    body_->setCards(cards);
}

QWidget* SubProjectPage::fnCardSubProyecto(const SubProjectModel& subProject) {
    auto* card = new TapCard;
    card->setObjectName(QStringLiteral("subProjectCard"));
    card->setCursor(Qt::PointingHandCursor);
    Cards::styleBordered(card, Cards::green());
    card->setAccessibleName(QStringLiteral("Open sub-project %1").arg(OutsideText::shown(subProject.name)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 12, 10);
    QLabel* name = Cards::label(OutsideText::shown(subProject.name), QStringLiteral("subProjectNameLabel"),
                                KelmaroTheme::kmBlack(), 20, true);
    name->setWordWrap(true);
    column->addWidget(name);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(Glyphs::pixmap(Glyphs::Name::Folder, KelmaroTheme::kmGrayMedium(), 16));
    icon->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    row->addWidget(icon);
    // On one line, cut with an ellipsis when too long for the card.
    auto* project = new ElidedLabel(OutsideText::shown(subProject.projectName));
    project->setObjectName(QStringLiteral("subProjectProjectLabel"));
    project->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(KelmaroTheme::kmGrayMedium().name()));
    QFont small = project->font();
    small.setPixelSize(12);
    project->setFont(small);
    row->addWidget(project, 1);
    row->addWidget(Cards::label(QStringLiteral("Proyecto"), QStringLiteral("subProjectCaptionLabel"),
                                KelmaroTheme::kmGrayMedium(), 12));
    column->addLayout(row);
    const qint64 projectId = state_->projectId();
    const qint64 subId = subProject.id;
    connect(card, &TapCard::tapped, this, [this, projectId, subId] { fnIrOpcionesCollar(projectId, subId); });
    return card;
}

void SubProjectPage::fnIrOpcionesCollar(qint64 projectId, qint64 subProjectId) {
    if (Navigator* nav = navigator()) nav->push(HomeLinks::optionsCollarPage(subProjectId, projectId, 0));
}

}  // namespace kelmaro
