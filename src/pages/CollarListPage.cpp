#include "pages/CollarListPage.h"

#include "pages/CollarListPageState.h"
#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/ErrorView.h"
#include "widgets/FocusClearer.h"
#include "widgets/Glyphs.h"
#include "widgets/Guarded.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchCtrlWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// A card is one tap target; its button takes its own taps.
class CollarCard : public QFrame {
public:
    CollarCard(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("collarCard"));
        setStyleSheet(
            QStringLiteral("QFrame#collarCard { background: white; border: 1px solid #d0d0d0; border-radius: 8px; }"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            callGuarded(onTap_, QStringLiteral("fnCardBarreno"));
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onTap_;
};

QLabel* small(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}

// One line of a card: a small icon, a space and the value cut to one line, its caption at the right.
QWidget* infoLine(const QVariant& value, const QString& caption, const QString& name) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(Glyphs::pixmap(Glyphs::Name::List, KelmaroTheme::kmGrayMedium(), 14));
    auto* text = small(QString(), name);
    text->setTextFormat(Qt::PlainText);
    const QString full = OutsideText::shown(value.toString());
    text->setText(text->fontMetrics().elidedText(full, Qt::ElideRight, 600));
    text->setToolTip(full);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* captionLabel = small(caption, name + QStringLiteral("Caption"));
    QPalette palette = captionLabel->palette();
    palette.setColor(QPalette::WindowText, KelmaroTheme::kmGrayMedium());
    captionLabel->setPalette(palette);
    row->addWidget(icon);
    row->addSpacing(4);
    row->addWidget(text, 1);
    row->addWidget(captionLabel);
    return line;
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
    state_ = new CollarListPageState(subProjectId, serverMode, this);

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
    list_->setReloadHandler([this] { return state_->fnCargarBarrenos(); });
    list_->setBusyCheck([this] { return state_->isBusy(); });
    cardsWidget_ = new QWidget;
    cardsWidget_->setObjectName(QStringLiteral("collarCardsWidget"));
    cards_ = new QVBoxLayout(cardsWidget_);
    // The first card starts below the list's reload button, which would cover its action.
    cards_->setContentsMargins(0, 44, 0, 8);
    cards_->setSpacing(10);
    list_->setWidget(cardsWidget_);
    column->addWidget(list_, 1);

    FocusClearer::install(this);
    connect(state_, &CollarListPageState::changed, this, &CollarListPage::rebuild);
    rebuild();
}

void CollarListPage::start() {
    state_->start();
}

QList<QFrame*> CollarListPage::cards() const {
    QList<QFrame*> out;
    for (int i = 0; i < cards_->count(); ++i) {
        if (auto* card = qobject_cast<QFrame*>(cards_->itemAt(i)->widget());
            card && card->objectName() == QLatin1String("collarCard")) {
            out << card;
        }
    }
    return out;
}

void CollarListPage::rebuild() {
    while (QLayoutItem* item = cards_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const std::vector<CollarModel>& shown = state_->shownList();
    if (shown.empty()) {
        auto* empty = errorWidget(nullptr, QStringLiteral("No result found."));
        empty->setObjectName(QStringLiteral("noCollarsView"));
        cards_->addWidget(empty);
    } else {
        for (const CollarModel& collar : shown) cards_->addWidget(fnCardBarreno(collar));
    }
    cards_->addStretch(1);
}

QFrame* CollarListPage::fnCardBarreno(const CollarModel& collar) {
    auto* card = new CollarCard([this, collar] { state_->tapCard(collar); });
    const QString holeId = collar.HoleId.toString();
    card->setAccessibleName(OutsideText::shown(holeId));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);

    auto* first = new QHBoxLayout;
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("holeIdLabel"));
    title->setTextFormat(Qt::PlainText);
    title->setText(OutsideText::shown(holeId));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    first->addWidget(title, 1);
    first->addWidget(fnIconDownloadCollar(holeId));
    column->addLayout(first);

    column->addWidget(infoLine(collar.projectName, QStringLiteral("Project"), QStringLiteral("projectNameLabel")));
    column->addWidget(
        infoLine(collar.subProjectName, QStringLiteral("Sub-Project/Area"), QStringLiteral("subProjectNameLabel")));
    column->addWidget(divider());
    column->addWidget(infoLine(collar.campaignName, QStringLiteral("Campaing"), QStringLiteral("campaignNameLabel")));
    column->addWidget(infoLine(collar.countryName, QStringLiteral("Country"), QStringLiteral("countryNameLabel")));
    column->addWidget(divider());
    column->addWidget(
        infoLine(collar.geologistName, QStringLiteral("Geologist"), QStringLiteral("geologistNameLabel")));
    return card;
}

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
