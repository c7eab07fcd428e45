#pragma once

#include "tabs/TabDescription.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace kelmaro {

class SearchableSelect;
class TabState;
class TextHolder;

// The form of a logging tab, built from its description and bound to its state: every input
// shows its holder's text, and every change the user makes goes to the state, which runs the
// live reactions. The program's changes (the state setting a holder) only update the widgets.
// Widgets are named after their field: "geolFromEdit", "lith1SpecSelect", "dateLoggedDateField",
// "geology_CommentEdit", their captions "...Label"; the slot picker is "slotPickerSelect".
class TabForm : public QWidget {
    Q_OBJECT
public:
    explicit TabForm(TabState* state, QWidget* parent = nullptr);

    // The input of a field: a QLineEdit, QPlainTextEdit, SearchableSelect or DateField.
    QWidget* input(const QString& key) const;
    QLabel* caption(const QString& key) const;
    // The message under a required input or a date field, or null.
    QLabel* errorLabel(const QString& key) const;
    SearchableSelect* slotPickerSelect() const { return slotSelect_; }
    // The block of one slot's inputs, or null.
    QWidget* slotBlock(int slot) const;

    // Follows the state: visibility, colours, pick-list items, the shown slot.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        FieldSpec fieldSpec;
        QWidget* box = nullptr;
        QLabel* caption = nullptr;
        QWidget* input = nullptr;
        QLabel* error = nullptr;  // the field's own message, under the input
        QColor color;
        bool colored = false;
    };

    void build();
    QVBoxLayout* placeFor(const FieldSpec& fieldSpec, QVBoxLayout* column);
    QWidget* makeInput(const FieldSpec& fieldSpec);
    void bindText(QLineEdit* edit, const QString& key);
    void bindText(QPlainTextEdit* edit, const QString& key);
    std::function<void(const QString&)> reporter(const QString& key);
    QWidget* withIcon(QWidget* input, FieldIcon icon);
    void paint(Entry& entry, const QColor& color);
    void act(const std::function<void()>& action);

    QPointer<TabState> state_;
    std::vector<Entry> entries_;
    std::map<int, QWidget*> blocks_;
    QHBoxLayout* intervalRow_ = nullptr;
    QVBoxLayout* pendingGeolTo_ = nullptr;
    SearchableSelect* slotSelect_ = nullptr;
    TextHolder* slotHolder_ = nullptr;
    int itemsVersion_ = -1;
    bool syncing_ = false;
};

}  // namespace kelmaro
