/*
 * Turns a tab's field descriptions into widgets and keeps them in step with the tab's state. The
 * constructor builds the widgets once, top to bottom, and then calls refresh(), which reads
 * visibility, errors, colours and pick-list items from the state and can be repeated. What the
 * user does travels the other way: a widget's signal or binding calls act(), which runs the
 * matching method of the state under a guard. Texts are shared through the state's holders, one
 * per key, so a holder the program sets also shows in its input.
 */
#include "tabs/TabForm.h"

#include "support/Guarded.h"
#include "support/TextHolder.h"
#include "tabs/FormHelpers.h"
#include "tabs/SlotPicker.h"
#include "tabs/TabState.h"
#include "themes/KelmaroTheme.h"
#include "widgets/DateField.h"
#include "widgets/EditBinding.h"
#include "widgets/Glyphs.h"
#include "widgets/SearchableSelect.h"
#include "widgets/StyledLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// Fills %1 to %4 first, since each arg() call takes the lowest markers left; the closing
// two-string call then fills %5 and %6. Opaque white gives rgba(255, 255, 255, 255). The border
// colours go through name(), which drops any alpha.
QString lineStyle(const QColor& background) {
    return QStringLiteral(
               "QLineEdit { background-color: rgba(%1, %2, %3, %4); border: 1px solid %5;"
               " border-radius: 4px; padding: 6px; }"
               " QLineEdit:focus { border: 1px solid %6; }")
        .arg(background.red())
        .arg(background.green())
        .arg(background.blue())
        .arg(background.alpha())
        .arg(KelmaroTheme::kmGrayBorder().name(), KelmaroTheme::kmGrayDark().name());
}

}  // namespace

// The state must not be null here, as build() reads it without a check. refresh() comes second
// because it walks the entries that build() makes.
TabForm::TabForm(TabState* state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("tabForm"));
    build();
    refresh();
}

// Returns the input itself, even when an icon row wraps it. The slot picker's select is not an
// entry and is not found here.
QWidget* TabForm::input(const QString& key) const {
    for (const Entry& entry : entries_) {
        if (entry.fieldSpec.key == key && entry.input) return entry.input;
    }
    return nullptr;
}

// Null also for a field that has no error label: build() makes one only for required fields and
// dates.
QLabel* TabForm::errorLabel(const QString& key) const {
    for (const Entry& entry : entries_) {
        if (entry.fieldSpec.key == key && entry.error) return entry.error;
    }
    return nullptr;
}

QLabel* TabForm::caption(const QString& key) const {
    for (const Entry& entry : entries_) {
        if (entry.fieldSpec.key == key && entry.caption) return entry.caption;
    }
    return nullptr;
}

// Null for slot 0 and for a slot that no field names, since a block is made when its first field
// is placed.
QWidget* TabForm::slotBlock(int slot) const {
    const auto it = blocks_.find(slot);
    return it == blocks_.end() ? nullptr : it->second;
}

void TabForm::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const FieldSpec& fieldSpec : state_->description().fields) {
        if (fieldSpec.kind == FieldKind::Divider) {
            column->addWidget(FormHelpers::divider());
            continue;
        }
        if (fieldSpec.kind == FieldKind::SlotPicker) {
            // The form keeps one slot select, so a second SlotPicker entry is skipped, as is one
            // in a tab whose state has no slot picker.
            if (!state_->slotPicker() || slotSelect_) continue;
            const SlotPickerSpec& slotGroups = state_->slotPicker()->description();
            // This holder belongs to the form, not to the state: refresh() writes the shown slot's
            // value into it, and a pick reaches the state through chooseSlot().
            slotHolder_ = new TextHolder(this);
            // The caption stands inside the field, over the shown slot's label (none at first
            // when no item has the picker's value).
            SearchableSelect::Options options(QString(), slotGroups.dialogTitle, QString());
            options.caption = slotGroups.caption;
            slotSelect_ = new SearchableSelect(options, slotHolder_);
            slotSelect_->setObjectName(QStringLiteral("slotPickerSelect"));
            connect(slotSelect_, &SearchableSelect::picked, this,
                    [this](const PickListItem& item) { act([&] { state_->chooseSlot(item.valueText()); }); });
            column->addWidget(slotSelect_);
            continue;
        }
        QVBoxLayout* place = placeFor(fieldSpec, column);
        Entry entry;
        // The entry keeps its own copy of the spec, so refresh() does not depend on the
        // description's vector staying in place.
        entry.fieldSpec = fieldSpec;
        entry.box = new QWidget;
        entry.box->setObjectName(FormHelpers::objectStem(fieldSpec.key) + QStringLiteral("Box"));
        auto* boxColumn = new QVBoxLayout(entry.box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(0);
        entry.caption = FormHelpers::labelInput(fieldSpec.caption);
        entry.caption->setObjectName(FormHelpers::objectStem(fieldSpec.key) + QStringLiteral("Label"));
        boxColumn->addWidget(entry.caption);
        entry.input = makeInput(fieldSpec);
        // The layout gets whatever withIcon() returns, while entry.input stays the bare input.
        // refresh() tells the two cases apart by the input's parent.
        boxColumn->addWidget(withIcon(entry.input, fieldSpec.icon));
        // A date gets the label even when it is not required; it stays hidden until fieldError()
        // returns a text for the field.
        if (fieldSpec.required || fieldSpec.kind == FieldKind::Date) {
            entry.error = new QLabel;
            entry.error->setObjectName(FormHelpers::objectStem(fieldSpec.key) + QStringLiteral("ErrorLabel"));
            entry.error->setContentsMargins(10, 2, 0, 0);
            entry.error->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmRed().name()));
            boxColumn->addWidget(entry.error);
        }
        place->addWidget(entry.box);
        entries_.push_back(entry);
    }
    column->addStretch(0);
}

// Picks the layout a field goes into and creates the interval row or slot block when needed. It
// depends on the order of calls: GeolFrom has to come before its GeolTo, and a GeolTo without one
// is placed like any other field. GeolFrom is tested first, so a slot number on it has no effect.
QVBoxLayout* TabForm::placeFor(const FieldSpec& fieldSpec, QVBoxLayout* column) {
    if (fieldSpec.kind == FieldKind::GeolFrom) {
        // GeolFrom and the GeolTo that follows it stand side by side.
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("intervalRow"));
        intervalRow_ = new QHBoxLayout(row);
        intervalRow_->setContentsMargins(0, 0, 0, 0);
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        intervalRow_->addLayout(left, 1);
        intervalRow_->addLayout(right, 1);
        column->addWidget(row);
        // Remembered until the next GeolTo arrives; fields in between go to the main column or to
        // their slot block.
        pendingGeolTo_ = right;
        return left;
    }
    if (fieldSpec.kind == FieldKind::GeolTo && pendingGeolTo_) {
        QVBoxLayout* right = pendingGeolTo_;
        // Cleared so that one row takes one GeolTo; a further one does not land in the same half.
        pendingGeolTo_ = nullptr;
        return right;
    }
    if (fieldSpec.slot > 0) {
        // Fields of one slot share a block that stands where the slot's first field came. With
        // slots 1, 2, 1 in the description, the third field goes into block 1, above block 2.
        auto it = blocks_.find(fieldSpec.slot);
        if (it == blocks_.end()) {
            auto* block = new QWidget;
            block->setObjectName(QStringLiteral("slot%1Block").arg(fieldSpec.slot));
            auto* blockColumn = new QVBoxLayout(block);
            blockColumn->setContentsMargins(0, 0, 0, 0);
            blockColumn->setSpacing(10);
            column->addWidget(block);
            it = blocks_.emplace(fieldSpec.slot, block).first;
        }
        // The cast holds because blocks are created only above, each with a QVBoxLayout.
        return static_cast<QVBoxLayout*>(it->second->layout());
    }
    return column;
}

// The key is copied because the lambdas below run long after the reference to the spec may have
// gone.
QWidget* TabForm::makeInput(const FieldSpec& fieldSpec) {
    const QString stem = FormHelpers::objectStem(fieldSpec.key);
    const QString key = fieldSpec.key;
    TextHolder* holder = state_->holder(key);
    switch (fieldSpec.kind) {
        case FieldKind::PickList: {
            SearchableSelect* select =
                FormHelpers::pickListSelect(holder, fieldSpec.shownPickLabel(), fieldSpec.searchHint);
            select->setObjectName(stem + QStringLiteral("Select"));
            connect(select, &SearchableSelect::picked, this,
                    [this, key](const PickListItem& item) { act([&] { state_->userPicked(key, item.valueText()); }); });
            return select;
        }
        case FieldKind::Date: {
            auto* field = new DateField(fieldSpec.shownHint());
            field->setObjectName(stem + QStringLiteral("DateField"));
            // Set before dateChanged is connected, so the starting text is not reported as a date
            // the user chose.
            field->setText(holder->text());
            connect(holder, &TextHolder::textChanged, field, [this, field](const QString& text) {
                // Stops the round trip: once the user's choice is in the holder with the same
                // text, there is nothing to write back.
                if (field->text() == text) return;
                // Setting the text may make the field emit dateChanged. The flag marks that change
                // as the program's own, so it does not reach userChoseDate(); it has to be raised
                // before setText() and lowered right after.
                syncing_ = true;
                field->setText(text);
                syncing_ = false;
            });
            connect(field, &DateField::dateChanged, this, [this, key, field](const QDateTime&) {
                if (!syncing_) act([&] { state_->userChoseDate(key, field->text()); });
            });
            return field;
        }
        case FieldKind::MultiLine: {
            auto* edit = new QPlainTextEdit;
            edit->setObjectName(stem + QStringLiteral("Edit"));
            edit->setPlaceholderText(fieldSpec.shownHint());
            // Four lines show; more scroll inside the field.
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 18);
            // The Tab key moves on to the next input instead of typing a tab character into the
            // text.
            edit->setTabChangesFocus(true);
            edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2;"
                                               " border-radius: 4px; padding: 4px; }")
                                    .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmGrayBorder().name()));
            bindText(edit, key);
            return edit;
        }
        // Handles the interval ends, text, decimal, digits and read-only kinds. Dividers and slot
        // pickers do not get this far, because build() deals with them before it calls
        // makeInput().
        default: {
            auto* edit = new QLineEdit;
            edit->setObjectName(stem + QStringLiteral("Edit"));
            edit->setPlaceholderText(fieldSpec.shownHint());
            edit->setStyleSheet(lineStyle(KelmaroTheme::kmWhite()));
            if (fieldSpec.kind == FieldKind::GeolFrom || fieldSpec.kind == FieldKind::GeolTo) {
                StyledLabel::applyFont(edit, KelmaroTheme::textBody());
            }
            if (fieldSpec.kind == FieldKind::GeolFrom || fieldSpec.kind == FieldKind::GeolTo ||
                fieldSpec.kind == FieldKind::Decimal) {
                edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            } else if (fieldSpec.kind == FieldKind::Digits) {
                edit->setInputMethodHints(Qt::ImhDigitsOnly);
            }
            // A read-only input is still bound below, so a computed value that the state puts into
            // the holder shows up.
            edit->setReadOnly(fieldSpec.kind == FieldKind::ReadOnly);
            bindText(edit, key);
            // Enter is reported only from one-line inputs; in a multi-line input it starts a new
            // line.
            connect(edit, &QLineEdit::returnPressed, this, [this, key] { act([&] { state_->userSubmitted(key); }); });
            return edit;
        }
    }
}

// The state holds what the input shows, however the text came (typed, pasted, dictated, set by
// an input method or an accessibility tool), and every such change runs the live reactions; the
// program's own changes (the state setting the holder) run none.
void TabForm::bindText(QLineEdit* edit, const QString& key) {
    new EditBinding(edit, state_->holder(key), reporter(key));
}

void TabForm::bindText(QPlainTextEdit* edit, const QString& key) {
    new EditBinding(edit, state_->holder(key), reporter(key));
}

std::function<void(const QString&)> TabForm::reporter(const QString& key) {
    return [this, key](const QString& text) { act([&] { state_->userEdited(key, text); }); };
}

// Returns the widget to put into the layout: the input itself when it needs no wrapper, else a new
// row that holds the icon and the input.
QWidget* TabForm::withIcon(QWidget* input, FieldIcon icon) {
    if (icon == FieldIcon::None) return input;
    const QColor grey = KelmaroTheme::kmGrayCaption();
    const QIcon glyph = icon == FieldIcon::List ? Glyphs::icon(Glyphs::Name::List, grey, 20)
                                                : Glyphs::sharpIcon(Glyphs::Name::Comment, grey, 20);
    if (auto* edit = qobject_cast<QLineEdit*>(input)) {
        edit->addAction(glyph, QLineEdit::LeadingPosition);
        return input;
    }
    // A multi-line input has no place for it inside: the icon stands at its top left.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* picture = new QLabel;
    picture->setPixmap(glyph.pixmap(20, 20));
    picture->setAlignment(Qt::AlignTop);
    layout->addWidget(picture, 0, Qt::AlignTop);
    // Adding the input makes the row its parent, which is how refresh() knows that it has to hide
    // the row and not just the input.
    layout->addWidget(input, 1);
    return row;
}

// Without a state the action is dropped. Callers capture their text or item by reference, so the
// action must finish before this returns; putting it in a queue would leave those references
// dangling.
void TabForm::act(const std::function<void()>& action) {
    // A tab's hook that fails (a database error in a live lookup, say) must not end the program.
    if (state_) callGuarded(action, state_->description().table);
}

// Only one-line inputs are coloured. An unchanged colour is skipped, because setting a style sheet
// makes Qt work out the widget's style again. The colored flag is needed as well: a fresh entry's
// colour is invalid, so comparing colours alone would take a first invalid colour for one already
// painted. An invalid colour means white.
void TabForm::paint(Entry& entry, const QColor& color) {
    auto* edit = qobject_cast<QLineEdit*>(entry.input);
    if (!edit || (entry.colored && entry.color == color)) return;
    entry.color = color;
    entry.colored = true;
    edit->setStyleSheet(lineStyle(color.isValid() ? color : KelmaroTheme::kmWhite()));
}

void TabForm::refresh() {
    if (!state_) return;
    // Pick-list items are handed over again only when the state's version number has moved, not on
    // each refresh. The result is kept in a local because the stored version is updated before the
    // loop uses it.
    const bool newItems = itemsVersion_ != state_->pickListVersion();
    if (newItems) itemsVersion_ = state_->pickListVersion();
    for (Entry& entry : entries_) {
        const FieldSpec& fieldSpec = entry.fieldSpec;
        const bool shown = state_->isFieldShown(fieldSpec);
        // With an icon row around the input the whole row is shown or hidden; hiding the input
        // alone would leave its icon standing.
        QWidget* shell = entry.input->parentWidget() != entry.box ? entry.input->parentWidget() : entry.input;
        shell->setVisible(shown);
        if (entry.error) {
            const QString error = state_->fieldError(fieldSpec);
            entry.error->setText(error);
            // A hidden field shows no error, even while the state still reports one.
            entry.error->setVisible(shown && !error.isEmpty());
        }
        if (fieldSpec.kind == FieldKind::Date) {
            // Set again on each refresh, since the first day may come from another date field that
            // has changed meanwhile.
            static_cast<DateField*>(entry.input)->setMinimumDate(state_->pickerFirstDate(fieldSpec));
        }
        // The caption stays visible with no text, so its line keeps its place. The other branch
        // puts the caption text back when the field returns.
        if (!shown && fieldSpec.emptyCaptionWhenHidden) {
            entry.caption->setText(QString());
            entry.caption->setVisible(true);
        } else {
            entry.caption->setText(fieldSpec.caption);
            // Decided apart from the input, because a profile rule can hide one of the two and
            // leave the other.
            entry.caption->setVisible(state_->isCaptionShown(fieldSpec) && !fieldSpec.caption.isEmpty());
        }
        // isVisibleTo() asks whether the child would show if the box did. isVisible() is false for
        // children of a hidden box, so with it a box once hidden would stay hidden, and before the
        // form is first shown every box would be hidden.
        entry.box->setVisible(shell->isVisibleTo(entry.box) || entry.caption->isVisibleTo(entry.box));
        paint(entry, state_->fieldColor(fieldSpec));
        if (newItems && fieldSpec.kind == FieldKind::PickList) {
            static_cast<SearchableSelect*>(entry.input)->setItems(state_->pickList(fieldSpec.list));
        }
    }
    if (SlotPicker* slotGroups = state_->slotPicker()) {
        // Whole blocks are switched here; the fields inside keep the visibility the loop above
        // gave them.
        for (const auto& [slot, block] : blocks_) block->setVisible(slotGroups->isShown(slot));
        if (slotSelect_) {
            // Read again each time, since the choices can depend on the viewing profile.
            slotSelect_->setItems(slotGroups->slotItems());
            slotHolder_->setText(slotGroups->shownValue());
        }
    }
}

void TabForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // 5 % of the view's width between GeolFrom and GeolTo.
    if (intervalRow_) intervalRow_->setSpacing(std::max(8, event->size().width() / 20));
}

}  // namespace kelmaro
