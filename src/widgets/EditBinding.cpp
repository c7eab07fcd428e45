#include "widgets/EditBinding.h"

#include "support/TextHolder.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kelmaro {

EditBinding::EditBinding(QLineEdit* edit, TextHolder* holder, std::function<void(const QString&)> edited)
    : QObject(edit), line_(edit), holder_(holder), edited_(std::move(edited)) {
    bindHolder();
    // textChanged, not textEdited: a text set through the accessibility interface (or any other
    // setText that is not the program's own) emits only textChanged, and must reach the holder.
    connect(edit, &QLineEdit::textChanged, this, &EditBinding::fieldChanged);
}

EditBinding::EditBinding(QPlainTextEdit* edit, TextHolder* holder, std::function<void(const QString&)> edited)
    : QObject(edit), plain_(edit), holder_(holder), edited_(std::move(edited)) {
    bindHolder();
    // A text document also reports changes of its formatting alone: only a new text counts.
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!plain_) return;
        const QString text = plain_->toPlainText();
        if (!holder_ || holder_->text() != text) fieldChanged(text);
    });
}

void EditBinding::bindHolder() {
    if (!holder_) return;
    setText(holder_->text());
    connect(holder_, &TextHolder::textChanged, this, [this](const QString& text) {
        if (fieldText() != text) setText(text);
    });
}

QString EditBinding::fieldText() const {
    if (line_) return line_->text();
    if (plain_) return plain_->toPlainText();
    return {};
}

void EditBinding::setFieldText(const QString& text) {
    if (line_) line_->setText(text);
    if (plain_) plain_->setPlainText(text);
}

void EditBinding::setText(const QString& text) {
    const bool before = programChange_;
    programChange_ = true;
    if (holder_) holder_->setText(text);
    if ((line_ || plain_) && fieldText() != text) setFieldText(text);
    programChange_ = before;
}

void EditBinding::fieldChanged(const QString& text) {
    if (programChange_) return;
    if (holder_) {
        const bool before = programChange_;
        programChange_ = true;
        holder_->setText(text);
        programChange_ = before;
    }
    if (edited_) edited_(text);
}

}  // namespace kelmaro
