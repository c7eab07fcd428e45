/*
 * Adds a filter and a text holder of its own to the search box, so the caller needs to keep
 * neither text nor button state. Typing and clearing both end in changed(), which runs the filter
 * first and then sets the clear button from the text.
 */
#include "widgets/SearchCtrlWidget.h"

#include "support/Guarded.h"
#include "support/TextHolder.h"

#include <QApplication>
#include <QLineEdit>

namespace kelmaro {

namespace {

// Created before the base so that the box can bind to it.
TextHolder* newHolder() {
    return new TextHolder;
}

}  // namespace

SearchCtrlWidget::SearchCtrlWidget(std::function<void(const QString&)> filter, const QString& label, QWidget* parent)
    : SearchCtrlWidget(std::move(filter), label, newHolder(), parent) {}

SearchCtrlWidget::SearchCtrlWidget(std::function<void(const QString&)> filter, const QString& label, TextHolder* holder,
                                   QWidget* parent)
    : SearchBox(label, label, holder, parent), filter_(std::move(filter)), holder_(holder) {
    // The holder was created without a parent, before this object existed; from here on it is
    // deleted with the box.
    holder_->setParent(this);
    setObjectName(QStringLiteral("searchCtrlWidget"));
    connect(this, &SearchBox::edited, this, &SearchCtrlWidget::changed);
    connect(this, &SearchBox::clearPressed, this, [this] {
        clearText();
        // Needed because clearText() doesn't emit edited(); the empty text also hides the button.
        changed(QString());
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    });
}

void SearchCtrlWidget::changed(const QString& text) {
    if (filter_) callGuarded([&] { filter_(text); }, QStringLiteral("SearchCtrlWidget"));
    setShowClear(!text.isEmpty());
}

}  // namespace kelmaro
