/*
 * Builds the page's widgets and keeps them in step with an EvidenceConfigPageState, which holds
 * the choices. A button press starts one of the state's coroutines detached, and the answer comes
 * back later as a signal: changed rewrites the title and the Images button, bodyChanged replaces
 * the widget under the bar. Both slots read the state afresh instead of taking values from the
 * signal, so the page keeps no second copy of a choice that could go stale.
 */
#include "pages/EvidenceConfigPage.h"

#include "pages/EvidenceConfigPageState.h"
#include "pages/ExtendedImageExample.h"
#include "pages/PageView.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/StyledLabel.h"
#include "widgets/WindowHeightShare.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelmaro {

EvidenceConfigPage::EvidenceConfigPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("evidenceConfigPage"));
    // Made before the widgets because the handlers below and the first setStateIfMounted read it.
    // As a child of the page it is deleted with it.
    state_ = new EvidenceConfigPageState(PageView::of(this), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("evidenceTitleBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    selectCollar_ = new QPushButton(Glyphs::icon(Glyphs::Name::Search, KelmaroTheme::kmGrayDark()), QString());
    selectCollar_->setObjectName(QStringLiteral("selectCollarButton"));
    selectCollar_->setFlat(true);
    selectCollar_->setCursor(Qt::PointingHandCursor);
    // Ignored keeps a long HoleId from setting a minimum width for the bar; the stretch of 1 then
    // gives the button the width that Images leaves.
    selectCollar_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StyledLabel::applyFont(selectCollar_, TextStyle{17});
    KelmaroTheme::rowTextButton().applyTo(selectCollar_);
    row->addWidget(selectCollar_, 1);
    images_ = new QPushButton(Glyphs::sharpIcon(Glyphs::Name::Collections, KelmaroTheme::kmWhite()),
                              QStringLiteral("Images"));
    images_->setObjectName(QStringLiteral("imagesButton"));
    images_->setCursor(Qt::PointingHandCursor);
    ButtonStyle{.background = KelmaroTheme::kmOrangeDark(),
                .foreground = KelmaroTheme::kmWhite(),
                .padding = QMargins(14, 7, 14, 7),
                .radius = 4,
                .disabledBackground = KelmaroTheme::kmGrayDivider(),
                .disabledForeground = KelmaroTheme::kmGrayLight(),
                .tintsIcon = false}
        .applyTo(images_);
    row->addWidget(images_);
    column->addWidget(bar);

    auto* bodyHolder = new QWidget;
    bodyHolder->setObjectName(QStringLiteral("evidenceBody"));
    body_ = new QVBoxLayout(bodyHolder);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHolder, 1);

    connect(selectCollar_, &QPushButton::clicked, this,
            [this] { runDetached(state_->fnSeleccionarBarreno(), QStringLiteral("fnSeleccionarBarreno")); });
    connect(images_, &QPushButton::clicked, this, [this] {
        // The HoleId is read at the press, not when the connection is made, so the dialog opens
        // for the collar chosen last.
        runDetached(state_->fnSeleccionarImagenesCargadas(state_->holeId()),
                    QStringLiteral("fnSeleccionarImagenesCargadas"));
    });
    connect(state_, &EvidenceConfigPageState::changed, this, &EvidenceConfigPage::setStateIfMounted);
    connect(state_, &EvidenceConfigPageState::bodyChanged, this, &EvidenceConfigPage::rebuildBody);
    share_ = new WindowHeightShare(this, 5, [this] { rescaleHiddenImage(); });
    // No signal has come yet, so the first title and the disabled Images button are set here.
    setStateIfMounted();
}

void EvidenceConfigPage::setStateIfMounted() {
    selectCollar_->setText(OutsideText::shown(state_->holeId()));
    // Fixed whatever the title says, so that assistive technology announces what the button does
    // and not a bare HoleId.
    selectCollar_->setAccessibleName(QStringLiteral("Choose a collar"));
    images_->setEnabled(state_->imagesEnabled());
}

// Runs for each bodyChanged and builds a new widget even when the kind of body stays the same, so
// a viewer's edits never carry over to the next picture.
void EvidenceConfigPage::rebuildBody() {
    if (bodyView_) {
        body_->removeWidget(bodyView_);
        bodyView_->deleteLater();
    }
    // deleteLater leaves the old widget alive until control is back in the event loop, and a
    // QPointer turns null only at the deletion. Without these lines viewer() would still answer
    // the old viewer after a change to the hidden-image icon.
    bodyView_ = nullptr;
    viewer_ = nullptr;
    hidden_ = nullptr;
    switch (state_->body()) {
        case EvidenceConfigPageState::Body::Empty:
            return;
        case EvidenceConfigPageState::Body::Viewer:
            viewer_ = new ExtendedImageExample(state_->viewerPath());
            bodyView_ = viewer_.data();
            break;
        case EvidenceConfigPageState::Body::HiddenImage: {
            auto* label = new QLabel;
            label->setObjectName(QStringLiteral("hiddenImageLabel"));
            label->setAccessibleName(QStringLiteral("The picture has no file"));
            label->setAlignment(Qt::AlignCenter);
            hidden_ = label;
            bodyView_ = label;
            // The icon gets its first size here, since the callback of share_ serves later
            // changes. hidden_ must be set before this call, which otherwise returns at once.
            rescaleHiddenImage();
            break;
        }
    }
    body_->addWidget(bodyView_);
}

void EvidenceConfigPage::rescaleHiddenImage() {
    // The height callback is installed for the page's whole life, also while a viewer or nothing
    // is shown, and then there is no icon to draw.
    if (!hidden_) return;
    // A fifth of the window's height.
    const int side = share_->height();
    hidden_->setPixmap(Glyphs::sharpPixmap(Glyphs::Name::HiddenImage, KelmaroTheme::kmGrayMedium(), side));
}

}  // namespace kelmaro
