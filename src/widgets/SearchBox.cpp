/*
 * Shows a text field in a card and sorts its changes by who made them. What the user types passes
 * through the EditBinding and comes out as edited(), while the program's changes, through the
 * holder or clearText(), stay silent. The caption follows the field's text and focus by way of
 * updateLabel(). The clear button merely emits clearPressed(); wCtrlBuscar() shows one way to give
 * both signals a meaning, by wiring them to the caller's callbacks.
 */
#include "widgets/SearchBox.h"

#include "support/Guarded.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/EditBinding.h"
#include "widgets/Glyphs.h"
#include "widgets/IconButton.h"
#include "widgets/StyledLabel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kelmaro {

SearchBox::SearchBox(const QString& label, const QString& hint, TextHolder* holder, QWidget* parent)
    : QFrame(parent), holder_(holder) {
    setObjectName(QStringLiteral("searchBox"));
    // By type, so that boxes with their own names keep the card.
    setStyleSheet(
        QStringLiteral("kelmaro--SearchBox { background: %1; border: 1px solid #DDDDDD; border-radius: 6px; }")
            .arg(KelmaroTheme::kmWhite().name()));
    // Row 0 holds the caption alone; row 1 holds the icon, the field and the clear button. Column
    // 3 stays free for setTrailing().
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);

    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("searchIconLabel"));
    icon->setPixmap(Glyphs::pixmap(Glyphs::Name::Search, KelmaroTheme::kmGrayDark(), 22));
    grid->addWidget(icon, 1, 0);

    label_ = new QLabel(label);
    label_->setObjectName(QStringLiteral("searchCaptionLabel"));
    StyledLabel::applyFont(label_, TextStyle{11});
    label_->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(KelmaroTheme::kmGrayMedium().name()));
    QSizePolicy keep = label_->sizePolicy();
    // A hidden caption keeps its place in row 0, so the field doesn't jump up and down as the
    // focus comes and goes.
    keep.setRetainSizeWhenHidden(true);
    label_->setSizePolicy(keep);
    grid->addWidget(label_, 0, 1);

    edit_ = new QLineEdit;
    edit_->setObjectName(QStringLiteral("searchEdit"));
    edit_->setPlaceholderText(hint);
    edit_->setFrame(false);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 4px 0; }"));
    // Focus events go to the field and not to this frame, so eventFilter() has to watch for them
    // there.
    edit_->installEventFilter(this);
    grid->addWidget(edit_, 1, 1);

    clear_ = new QToolButton;
    clear_->setObjectName(QStringLiteral("searchClearButton"));
    clear_->setIcon(Glyphs::icon(Glyphs::Name::Clear, KelmaroTheme::kmGrayDark(), 20));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    nameIconButton(clear_, QStringLiteral("Clear search"));
    // An explicit hide, so the button doesn't appear along with its parent when the box is first
    // shown. It matches the initial false of showClear_.
    clear_->setVisible(false);
    grid->addWidget(clear_, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(edit_, &QLineEdit::textChanged, this, [this] { updateLabel(); });
    // The program's changes of the holder show in the field without counting as edits; any other
    // change of the field's text is the user's.
    binding_ = new EditBinding(edit_, holder_, [this](const QString& text) { emit edited(text); });
    connect(clear_, &QToolButton::clicked, this, &SearchBox::clearPressed);
    updateLabel();
}

QString SearchBox::text() const {
    return edit_->text();
}

void SearchBox::clearText() {
    // Goes through the binding because clearing the field directly would count as the user's edit
    // and emit edited().
    binding_->setText(QString());
}

void SearchBox::setTrailing(QWidget* widget) {
    // The cast relies on the constructor having installed a QGridLayout. The widget spans both
    // rows, so it is centred against the caption and the field together.
    static_cast<QGridLayout*>(layout())->addWidget(widget, 0, 3, 2, 1, Qt::AlignVCenter);
}

void SearchBox::setShowClear(bool show) {
    // Kept apart from the button's own visibility, since Qt reports a widget as not visible while
    // one of its ancestors is hidden.
    showClear_ = show;
    clear_->setVisible(show);
}

bool SearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) updateLabel();
    return QFrame::eventFilter(watched, event);
}

void SearchBox::updateLabel() {
    // The label rises above the text once the field has the focus or a text, as the hint then
    // shows inside it (or the text does).
    label_->setVisible(edit_->hasFocus() || !edit_->text().isEmpty());
}

SearchBox* wCtrlBuscar(bool showClear, QWidget* context, std::function<void(const QString&)> filter,
                       std::function<void()> change, TextHolder* controller) {
    auto* box = new SearchBox(QStringLiteral("Search..."), QStringLiteral("Search..."), controller, context);
    box->setShowClear(showClear);
    // The lambdas hold their own copies of the callbacks, and either callback may be empty. With
    // the box as context, the connections end when it is destroyed.
    QObject::connect(box, &SearchBox::edited, box, [filter, change](const QString& text) {
        if (filter) callGuarded([&] { filter(text); }, QStringLiteral("wCtrlBuscar"));
        if (change) callGuarded(change, QStringLiteral("wCtrlBuscar"));
    });
    // clearText() emits no edited(), so the filter is called here by hand, once and with an empty
    // text. The focus is then taken from whichever widget has it, which need not be this field.
    QObject::connect(box, &SearchBox::clearPressed, box, [box, filter] {
        box->clearText();
        if (filter) callGuarded([&] { filter(QString()); }, QStringLiteral("wCtrlBuscar"));
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    });
    return box;
}

}  // namespace kelmaro
