#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kelmaro {

class TextHolder;

// Binds a line edit or a multi-line text edit to the text holder of a screen's state (or to
// none). The field shows the holder's text; every change of the field's text that the program did
// not make itself goes into the holder and is reported, however it came: typing, pasting, an
// input method, dictation, or an accessibility tool setting the text. The holder therefore always
// holds what the field shows.
//
//     binding_ = new EditBinding(edit, holder, [this](const QString& text) { emit edited(text); });
//     binding_->setText(QStringLiteral("..."));  // the program's change: not reported
//
// The binding lives as a child of the edit.
class EditBinding : public QObject {
    Q_OBJECT
public:
    EditBinding(QLineEdit* edit, TextHolder* holder, std::function<void(const QString&)> edited = {});
    EditBinding(QPlainTextEdit* edit, TextHolder* holder, std::function<void(const QString&)> edited = {});

    // Sets the field's text (and the holder's) as the program: nothing is reported.
    void setText(const QString& text);

private:
    void bindHolder();
    void fieldChanged(const QString& text);
    QString fieldText() const;
    void setFieldText(const QString& text);

    QPointer<QLineEdit> line_;
    QPointer<QPlainTextEdit> plain_;
    QPointer<TextHolder> holder_;
    std::function<void(const QString&)> edited_;
    bool programChange_ = false;
};

}  // namespace kelmaro
