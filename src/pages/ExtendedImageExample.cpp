/*
 * Lays out the viewer and wires its buttons to two helpers: the editing view, which turns, mirrors
 * and crops on screen, and the state, which reads the file, makes the preview and deletes. The
 * state's load is started at the end of the constructor and reports through signals: pictureRead
 * hands the picture to the editing view, then loadedChanged decides whether that view or a message
 * is seen.
 */
#include "pages/ExtendedImageExample.h"

#include "pages/ExtendedImageExampleState.h"
#include "pages/PageView.h"
#include "pages/partials/ImageEditorView.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/StyledLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// The bar has no parent yet; the column layout it is added to gives it one. The palette colour is
// painted only because autoFillBackground is on.
QWidget* whiteBar(const QString& name) {
    auto* bar = new QWidget;
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    bar->setPalette(palette);
    return bar;
}

// One text serves as tooltip and accessible name, as the button shows only an icon. The caller has
// to put the button into a layout, which gives it its parent.
QToolButton* toolButton(const QIcon& icon, const QString& name, const QString& accessibleName) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setIcon(icon);
    button->setIconSize(QSize(26, 26));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

ExtendedImageExample::ExtendedImageExample(const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("extendedImageExample"));
    // The state takes the path and works out the file name at once, so the title below can be set
    // before the picture has been read.
    state_ = new ExtendedImageExampleState(path, PageView::of(this), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* titleBar = whiteBar(QStringLiteral("viewerTitleBar"));
    auto* top = new QHBoxLayout(titleBar);
    top->setContentsMargins(12, 6, 8, 6);
    auto* fields = new QLabel;
    fields->setPixmap(Glyphs::sharpPixmap(Glyphs::Name::TextTitle, KelmaroTheme::kmGrayDark(), 22));
    top->addWidget(fields);
    title_ = new QLabel(OutsideText::shown(state_->fileName()));
    title_->setObjectName(QStringLiteral("viewerTitleLabel"));
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    // Together with the Ignored policy this lets a long file name be cut off instead of widening
    // the window.
    title_->setMinimumWidth(1);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StyledLabel::applyFont(title_, KelmaroTheme::textBody());
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmOrangeLight().name()));
    top->addWidget(title_, 1);
    // Its press has no effect.
    edit_ = toolButton(Glyphs::sharpIcon(Glyphs::Name::Pencil, KelmaroTheme::kmBrownDark()),
                       QStringLiteral("editButton"), QStringLiteral("Edit"));
    top->addWidget(edit_);
    column->addWidget(titleBar);

    editor_ = new ImageEditorView;
    column->addWidget(editor_, 1);
    // Said in place of the picture when it cannot be shown.
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("viewerMessageLabel"));
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setMargin(24);
    message_->setStyleSheet(QStringLiteral("color: %1; font-size: 16px;").arg(KelmaroTheme::kmGrayDark().name()));
    // Hidden until showLoaded runs, so no empty message shares the space with the editing view
    // while the file is being read.
    message_->hide();
    column->addWidget(message_, 1);

    QWidget* toolBar = whiteBar(QStringLiteral("viewerToolBar"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(8, 4, 8, 4);
    save_ = toolButton(Glyphs::sharpIcon(Glyphs::Name::SaveSlim, KelmaroTheme::kmGreenLeaf()),
                       QStringLiteral("saveButton"), QStringLiteral("Crop to a preview"));
    flip_ = toolButton(Glyphs::sharpIcon(Glyphs::Name::Flip, KelmaroTheme::kmGrayDark()), QStringLiteral("flipButton"),
                       QStringLiteral("Mirror"));
    rotateLeft_ = toolButton(Glyphs::sharpIcon(Glyphs::Name::RotateLeft, KelmaroTheme::kmGrayDark()),
                             QStringLiteral("rotateLeftButton"), QStringLiteral("Turn left"));
    rotateRight_ = toolButton(Glyphs::sharpIcon(Glyphs::Name::RotateRight, KelmaroTheme::kmGrayDark()),
                              QStringLiteral("rotateRightButton"), QStringLiteral("Turn right"));
    // Its press has no effect.
    details_ = toolButton(Glyphs::sharpIcon(Glyphs::Name::Details, KelmaroTheme::kmGrayDark()),
                          QStringLiteral("detailsButton"), QStringLiteral("Details"));
    delete_ = toolButton(Glyphs::sharpIcon(Glyphs::Name::Delete, KelmaroTheme::kmRedLight()),
                         QStringLiteral("deleteButton"), QStringLiteral("Delete"));
    // A stretch before each button and one after the last make seven equal gaps around the six
    // buttons, at whatever width the bar has.
    for (QToolButton* button : {save_, flip_, rotateLeft_, rotateRight_, details_, delete_}) {
        tools->addStretch(1);
        tools->addWidget(button);
    }
    tools->addStretch(1);
    column->addWidget(toolBar);

    connect(save_, &QToolButton::clicked, this, [this] {
        // The rectangle and the options are taken at the press and passed by value, so turning or
        // moving the picture during the save does not alter the result under way.
        runDetached(state_->crop(editor_->cropRect(), editor_->state().options()), QStringLiteral("crop"));
    });
    // Mirror and the turns go straight to the editing view: they change only what it holds, and
    // the state learns of them through the options of the next crop.
    connect(flip_, &QToolButton::clicked, editor_, &ImageEditorView::flip);
    connect(rotateLeft_, &QToolButton::clicked, editor_, [this] { editor_->rotate(false); });
    connect(rotateRight_, &QToolButton::clicked, editor_, [this] { editor_->rotate(true); });
    connect(state_, &ExtendedImageExampleState::pictureRead, editor_, &ImageEditorView::setPicture);
    // Only asks for confirmation; the removal follows from the alert's confirm callback in the
    // state.
    connect(delete_, &QToolButton::clicked, this, [this] { state_->fnConfirmarEliminar(); });
    connect(state_, &ExtendedImageExampleState::loadedChanged, this, &ExtendedImageExample::showLoaded);

    // Comes after the connections because load emits its signals once: a slot connected later
    // would miss the picture or the message.
    runDetached(state_->load(), QStringLiteral("ExtendedImageExample"));
}

// Shows either the editing view or the message. Both have a stretch of 1 in the column, so
// whichever is visible fills the space between the bars.
void ExtendedImageExample::showLoaded() {
    const bool shows = state_->problem() == PictureReader::Problem::None;
    editor_->setVisible(shows);
    message_->setText(state_->problemMessage());
    message_->setVisible(!shows);
}

}  // namespace kelmaro
