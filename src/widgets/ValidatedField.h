#pragma once

#include "widgets/Validators.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kelmaro {

class EditBinding;
class TextHolder;

// A text field with a list of validators and the message of the first one that fails shown
// under it. With auto-validation on, the checks run from the first display and at every change of
// the text (the program's included); otherwise only when validate() is called.
//
//     auto* user = new ValidatedField(QStringLiteral("Enter your username ..."));
//     user->setObjectName("userNameField");
//     user->setValidators({Validators::required(QStringLiteral("Please enter your username."))});
//     user->setAutoValidate(true);
//
// edited() reports the user's changes only (typing, pasting, an input method, an accessibility tool
// setting the text); setText() and the holder's changes report nothing. The holder always holds
// what the field shows.
class ValidatedField : public QWidget {
    Q_OBJECT
public:
    explicit ValidatedField(const QString& hint = QString(), TextHolder* holder = nullptr, QWidget* parent = nullptr);

    void setValidators(const QList<Validator>& validators);
    void addValidator(const Validator& validator);
    void setAutoValidate(bool on);
    bool autoValidate() const { return autoValidate_; }

    // Runs the validators in order and shows the first failure's message (hides it when all
    // pass). Answers true when all pass.
    bool validate();
    // The message shown now, empty when none.
    QString errorText() const;

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return edit_; }
    QLabel* errorLabel() const { return error_; }
    TextHolder* holder() const { return holder_; }

signals:
    void edited(const QString& text);

private:
    QLineEdit* edit_ = nullptr;
    QLabel* error_ = nullptr;
    QPointer<TextHolder> holder_;
    EditBinding* binding_ = nullptr;
    QList<Validator> validators_;
    bool autoValidate_ = false;
};

}  // namespace kelmaro
