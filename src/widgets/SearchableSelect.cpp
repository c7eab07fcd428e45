/*
 * Shows a chosen value as a label and lets the user pick another in a dialog. The value itself is
 * the text in the holder; the label is looked up in items_ each time refresh() runs, which happens
 * when the holder, the items or the choice changes. A click or one of the opening keys starts
 * openChoices(), a coroutine that waits for the dialog's result, writes it to the holder and then
 * emits picked(). The flag choosing_ keeps a second dialog from opening meanwhile.
 */
#include "widgets/SearchableSelect.h"

#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/SelectAccessible.h"
#include "widgets/StyledLabel.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

void setTextColor(QLabel* label, const QColor& color) {
    // refresh() sets the colour on each run, so an unchanged one is skipped here to spare the
    // label needless work.
    if (label->palette().color(QPalette::WindowText) == color) return;
    StyledLabel::applyColor(label, color);
}

}  // namespace

// A holder created here is a child of the field and dies with it. One passed in keeps its owner
// and is merely watched through a QPointer.
SearchableSelect::SearchableSelect(Options options, TextHolder* holder, QWidget* parent)
    : QFrame(parent), options_(std::move(options)), holder_(holder ? holder : new TextHolder(this)) {
    setObjectName(QStringLiteral("searchableSelect"));
    SelectAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    QColor focusTint = KelmaroTheme::kmOrangeLight();
    // 36 of 255 is an opacity of about 14%. The style sheet needs the HexArgb form of the name
    // below, as the default form drops the alpha.
    focusTint.setAlpha(36);
    // The focus changes the colours alone, so that nothing inside moves.
    setStyleSheet(
        QStringLiteral("kelmaro--SearchableSelect { background: %1; border: 1px solid #BDBDBD; border-radius: 20px; }"
                       " kelmaro--SearchableSelect:focus { border: 1px solid %2; background: %3; }")
            .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmOrangeDark().name(), focusTint.name(QColor::HexArgb)));
    setMinimumHeight(40);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    // The labels inside are plain (no frame, no fill) and take their colour from their palette:
    // a style sheet of their own would be parsed again for each of a form's dozens of fields.
    auto icon = [] {
        auto* label = new QLabel;
        label->setPixmap(Glyphs::pixmap(Glyphs::Name::List, KelmaroTheme::kmGrayDark(), 20));
        return label;
    };
    row->addWidget(icon());
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("selectTextLabel"));
    text_->setAlignment(options_.centerLabel ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    if (options_.caption.isEmpty()) {
        row->addWidget(text_, 1);
    } else {
        // The caption stands inside the field, small and grey, over what the field shows.
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        caption_ = new QLabel(options_.caption);
        caption_->setObjectName(QStringLiteral("selectCaptionLabel"));
        StyledLabel::applyFont(caption_, KelmaroTheme::textCaption());
        setTextColor(caption_, KelmaroTheme::kmGrayMedium());
        column->addWidget(caption_);
        column->addWidget(text_);
        row->addLayout(column, 1);
        setMinimumHeight(52);
    }
    row->addWidget(icon());
    connect(holder_, &TextHolder::textChanged, this, &SearchableSelect::refresh);
    refresh();
}

void SearchableSelect::setItems(const PickList& items) {
    // The value may be set before the items arrive: with "3" in the holder and no items the field
    // shows its hint, unless showsUnknownValue is set, and this refresh brings up the label of
    // item 3.
    items_ = items;
    refresh();
}

QString SearchableSelect::valueText() const {
    // Once an outside holder has been destroyed, the field reads as having no value.
    return holder_ ? holder_->text() : QString();
}

void SearchableSelect::setValueText(const QString& value) {
    if (holder_) holder_->setText(value);
    refresh();
}

std::optional<PickListItem> SearchableSelect::currentItem() const {
    const QString value = valueText();
    // Empty text means nothing is chosen, so an item whose value text is empty can't become the
    // current one. Among items with equal value texts the first wins.
    if (value.isEmpty()) return std::nullopt;
    for (const PickListItem& item : items_) {
        if (item.valueText() == value) return item;
    }
    return std::nullopt;
}

QString SearchableSelect::shownLabel() const {
    const auto item = currentItem();
    // A matching item with an empty label still returns here, so refresh() shows the hint for it
    // even when showsUnknownValue is set.
    if (item) return item->label;
    return options_.showsUnknownValue ? valueText() : QString();
}

QString SearchableSelect::spokenName() const {
    if (!accessibleName().isEmpty()) return accessibleName();
    if (!options_.caption.isEmpty()) return options_.caption;
    if (!options_.label.isEmpty()) return options_.label;
    return dialogTitle();
}

QString SearchableSelect::dialogTitle() const {
    return options_.dialogTitle.isEmpty() ? QStringLiteral("Choose a ") + options_.label : options_.dialogTitle;
}

void SearchableSelect::refresh() {
    const QString label = shownLabel();
    if (label.isEmpty()) {
        text_->setText(options_.label);
        setTextColor(text_, KelmaroTheme::kmGrayMedium());
    } else {
        text_->setText(OutsideText::shown(label));
        setTextColor(text_, KelmaroTheme::kmBlack());
    }
    // The event carries an empty value while the hint shows, so that a screen reader doesn't take
    // the hint for a choice.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, label.isEmpty() ? QString() : text_->text());
        QAccessible::updateAccessibility(&event);
    }
}

QCoro::Task<> SearchableSelect::openChoices() {
    // The field may be destroyed while the dialog is open. After the await, members are reached
    // through this pointer, once it has been checked.
    QPointer<SearchableSelect> self(this);
    Navigator* nav = Navigator::of(this);
    // Also covers repeated clicks or a held key: while a dialog is open, further calls end here.
    if (!nav || choosing_) co_return;
    choosing_ = true;
    auto* dialog = new ChoiceDialog(dialogTitle(), options_.searchHint, items_, options_.cancelText);
    // Free again as soon as the dialog is gone, before this coroutine resumes.
    connect(dialog, &Route::removed, this, [this] { choosing_ = false; });
    const QVariant result = co_await nav->push(dialog);
    // An invalid result means the dialog left without a pick, so the holder keeps its value and
    // picked() isn't emitted.
    if (!self || !result.isValid()) co_return;
    const PickListItem item = result.value<PickListItem>();
    if (self->holder_) self->holder_->setText(item.valueText());
    self->refresh();
    // Emitted last, so handlers already find the new value in the holder and its label in the
    // field.
    emit self->picked(item);
}

void SearchableSelect::mouseReleaseEvent(QMouseEvent* event) {
    // Opening on release lets the user cancel by dragging off the field before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        runDetached(openChoices(), QStringLiteral("SearchableSelect"));
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void SearchableSelect::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        // A key handler can't await, so the coroutine is started detached. Down without Alt
        // doesn't get here and goes to the base class.
        runDetached(openChoices(), QStringLiteral("SearchableSelect"));
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace kelmaro
