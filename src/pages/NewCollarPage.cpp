/*
 * Lays out the new-collar form and passes its input to NewCollarPageState, which does the checking
 * and storing. The field is built on the state's text holder, and both the save button and Enter
 * end in one click handler that starts fnNuevoBarreno with the field's text. The save button
 * floats outside the layout, so the page positions it by hand after construction and on every
 * resize.
 */
#include "pages/NewCollarPage.h"

#include "pages/NewCollarPageState.h"
#include "pages/PageView.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/StyledLabel.h"
#include "widgets/ValidatedField.h"
#include "widgets/Validators.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

constexpr int kSaveSize = 56;
constexpr int kSaveMargin = 24;

}  // namespace

NewCollarPage::NewCollarPage(qint64 subProjectId, qint64 projectId, QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("newCollarPage"));
    // Made before the widgets, because the field below takes its text holder from the state.
    state_ = new NewCollarPageState(subProjectId, projectId, PageView::of(this), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    bar_ = new AppBar(QStringLiteral("New Collar."), [this] {
        if (Navigator* nav = navigator()) nav->pop();
    });
    column->addWidget(bar_);
    // The stretches of 1 here and 2 below the form split the spare height: with 300 pixels left
    // over, 100 go above the form and 200 below it.
    column->addStretch(1);

    auto* form = new QVBoxLayout;
    form->setContentsMargins(40, 0, 40, 0);
    QLabel* line = StyledLabel::make(QStringLiteral("Enter the name for the new hole."), QStringLiteral("newHoleLabel"),
                                     KelmaroTheme::textBody());
    line->setAlignment(Qt::AlignCenter);
    form->addWidget(line);
    auto* caption = new QLabel(QStringLiteral("Hole Id"));
    caption->setObjectName(QStringLiteral("holeIdCaptionLabel"));
    form->addWidget(caption);
    field_ = new ValidatedField(QStringLiteral("Hole Id..."), state_->holeIdHolder());
    field_->setObjectName(QStringLiteral("holeIdField"));
    // The validator only marks the field. The save handler does not ask it, and an empty name is
    // refused by fnNuevoBarreno itself.
    field_->setValidators({Validators::required(QStringLiteral("enter the name for the new hole..."))});
    field_->setAutoValidate(true);
    form->addWidget(field_);
    column->addLayout(form);
    column->addStretch(2);

    save_ = new QToolButton(this);
    save_->setObjectName(QStringLiteral("saveCollarButton"));
    save_->setAccessibleName(QStringLiteral("Save the new collar"));
    save_->setToolTip(save_->accessibleName());
    save_->setIcon(Glyphs::icon(Glyphs::Name::Save, KelmaroTheme::kmWhite(), 26));
    save_->setIconSize(QSize(26, 26));
    save_->setFixedSize(kSaveSize, kSaveSize);
    save_->setCursor(Qt::PointingHandCursor);
    ButtonStyle{.background = KelmaroTheme::kmOrangeDark(),
                .foreground = KelmaroTheme::kmWhite(),
                .radius = kSaveSize / 2,
                .tintsIcon = false}
        .applyTo(save_);
    // The text exactly as the field shows it, blanks included.
    connect(save_, &QToolButton::clicked, this,
            [this] { runDetached(state_->fnNuevoBarreno(field_->text()), QStringLiteral("fnNuevoBarreno")); });
    // Enter in the field saves, as the button does.
    connect(field_->lineEdit(), &QLineEdit::returnPressed, save_, &QToolButton::click);
    placeSaveButton();
}

void NewCollarPage::onFirstShown() {
    state_->start();
}

void NewCollarPage::resizeEvent(QResizeEvent* event) {
    Route::resizeEvent(event);
    placeSaveButton();
}

// Keeps the button 24 pixels from the right and bottom edges: on a page of 1280 by 800 it lands at
// x = 1280 - 56 - 24 = 1200 and y = 720. No layout manages it, so raise() keeps it above the
// widgets that share its parent.
void NewCollarPage::placeSaveButton() {
    save_->move(width() - kSaveSize - kSaveMargin, height() - kSaveSize - kSaveMargin);
    save_->raise();
}

}  // namespace kelmaro
