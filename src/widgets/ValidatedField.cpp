/*
 * Stacks a line edit over an error label and runs the validators on the edit's text. Checks start
 * from the edit's textChanged signal or from the setters while auto-validation is on, or from a
 * direct call of validate(), which alone fills and clears the label. Text set by the program goes
 * through the EditBinding, which is also given the holder and the callback that emits edited().
 */
#include "widgets/ValidatedField.h"

#include "support/TextHolder.h"
#include "widgets/EditBinding.h"
#include "widgets/StyledLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelmaro {

ValidatedField::ValidatedField(const QString& hint, TextHolder* holder, QWidget* parent)
    : QWidget(parent), holder_(holder) {
    setObjectName(QStringLiteral("validatedField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    edit_ = new QLineEdit;
    edit_->setObjectName(QStringLiteral("fieldEdit"));
    edit_->setPlaceholderText(hint);
    edit_->setMinimumHeight(34);
    edit_->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #BDBDBD; border-radius: 4px; padding: 4px 8px; }"
        " QLineEdit:focus { border: 1px solid #4D4D4D; }"));
    column->addWidget(edit_);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("fieldErrorLabel"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    StyledLabel::applyFont(error_, KelmaroTheme::textCaption());
    error_->setVisible(false);
    column->addWidget(error_);

    // textChanged, unlike textEdited, also fires for text set by the program.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (autoValidate_) validate();
    });
    binding_ = new EditBinding(edit_, holder_, [this](const QString& text) { emit edited(text); });
}

void ValidatedField::setValidators(const QList<Validator>& validators) {
    validators_ = validators;
    // With auto-validation off, a message of the former validators stays until the next
    // validate().
    if (autoValidate_) validate();
}

void ValidatedField::addValidator(const Validator& validator) {
    validators_.append(validator);
    if (autoValidate_) validate();
}

void ValidatedField::setAutoValidate(bool on) {
    autoValidate_ = on;
    if (on) validate();
}

bool ValidatedField::validate() {
    const QString current = edit_->text();
    for (const Validator& validator : validators_) {
        // An empty std::function would throw when called, so it counts as passed. With required()
        // before numeric(), an empty text shows just the message of required().
        const QString message = validator ? validator(current) : QString();
        if (!message.isEmpty()) {
            error_->setText(message);
            error_->setVisible(true);
            return false;
        }
    }
    error_->clear();
    error_->setVisible(false);
    return true;
}

QString ValidatedField::errorText() const {
    // Visibility relative to the field, so the message is also reported while the field itself is
    // not on screen.
    return error_->isVisibleTo(this) ? error_->text() : QString();
}

QString ValidatedField::text() const {
    return edit_->text();
}

void ValidatedField::setText(const QString& text) {
    binding_->setText(text);
}

}  // namespace kelmaro
