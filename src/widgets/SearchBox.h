#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kelmaro {

class EditBinding;
class TextHolder;

// The search box of the lists: a card holding one text field with a label and a hint, a search
// icon before the text and, when shown, a clear button after it. It only reports: what a change
// or a press of the clear button does is up to its builder (wCtrlBuscar, SearchCtrlWidget).
class SearchBox : public QFrame {
    Q_OBJECT
public:
    // Bound to `holder` when one is given: the field shows its text and writes edits into it.
    SearchBox(const QString& label, const QString& hint, TextHolder* holder = nullptr, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* clearButton() const { return clear_; }
    QString text() const;
    // Empties the field (and its holder) as the program: not an edit.
    void clearText();
    void setShowClear(bool show);
    bool showsClear() const { return showClear_; }
    // Puts the widget inside the card at its right end, after the clear button (the catalogs
    // page's check-all box).
    void setTrailing(QWidget* widget);

signals:
    // Each change of the text made by the user (typing, pasting, deleting, an input method or an
    // accessibility tool setting it); never the program's.
    void edited(const QString& text);
    void clearPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateLabel();

    QLabel* label_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QToolButton* clear_ = nullptr;
    QPointer<TextHolder> holder_;
    EditBinding* binding_ = nullptr;
    bool showClear_ = false;
};

// The search box whose text and state belong to the caller. Every change of the text calls
// `filter(text)`, then `change()`. The clear button (shown only while `showClear` is true; the
// caller changes it with setShowClear) empties `controller`, calls `filter("")` and takes the
// keyboard focus away; it does not call `change`. The context becomes the box's parent.
SearchBox* wCtrlBuscar(bool showClear, QWidget* context, std::function<void(const QString&)> filter,
                       std::function<void()> change, TextHolder* controller);

}  // namespace kelmaro
