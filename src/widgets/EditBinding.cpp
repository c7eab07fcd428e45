#include "widgets/EditBinding.h"

#include "widgets/TextHolder.h"

#include <QLineEdit>

namespace kelmaro {

EditBinding::EditBinding(QLineEdit* edit, TextHolder* holder, std::function<void(const QString&)> edited)
    : QObject(edit), edit_(edit), holder_(holder), edited_(std::move(edited)) {
    if (holder_) setText(holder_->text());
    // textChanged, not textEdited: a text set through the accessibility interface (or any other
    // setText that is not the program's own) emits only textChanged, and must reach the holder.
    connect(edit, &QLineEdit::textChanged, this, &EditBinding::fieldChanged);
    if (holder_) {
        connect(holder_, &TextHolder::textChanged, this, [this](const QString& text) {
            if (edit_ && edit_->text() != text) setText(text);
        });
    }
}

void EditBinding::setText(const QString& text) {
    const bool before = programChange_;
    programChange_ = true;
    if (holder_) holder_->setText(text);
    if (edit_ && edit_->text() != text) edit_->setText(text);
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
