#pragma once

#include "widgets/SearchBox.h"

#include <functional>

namespace kelmaro {

// The search box that keeps its own text and clear-button flag (false at first). Every change
// of the text calls the filter with the new text and shows the clear button while the text is
// not empty. The clear button empties the field, calls the filter once with the empty text,
// hides itself and takes the keyboard focus away. `label` is the field's label and its hint.
class SearchCtrlWidget : public SearchBox {
    Q_OBJECT
public:
    SearchCtrlWidget(std::function<void(const QString&)> filter, const QString& label, QWidget* parent = nullptr);

    TextHolder* textHolder() const { return holder_; }

private:
    SearchCtrlWidget(std::function<void(const QString&)> filter, const QString& label, TextHolder* holder,
                     QWidget* parent);
    void changed(const QString& text);

    std::function<void(const QString&)> filter_;
    TextHolder* holder_;
};

}  // namespace kelmaro
