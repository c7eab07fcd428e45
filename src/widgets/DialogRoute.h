#pragma once

#include "widgets/Route.h"

#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kelmaro {

// A modal dialog route: a centred white card with an optional title, the caller's content and a
// row of buttons at the bottom right. A tap beside it closes it with a null result unless
// setBarrierDismissible(false). Buttons do only what their action says, so a dialog that must
// stay open (a failed check) simply does not close itself.
//
//     auto* dialog = new DialogRoute(QStringLiteral("Select a profile."));
//     dialog->setContent(field);
//     dialog->addButton(QStringLiteral("CANCEL"), "cancelButton", [d = QPointer(dialog)] { d->close(false); });
//     const QVariant answer = co_await Navigator::of(this)->push(dialog);
class DialogRoute : public Route {
    Q_OBJECT
public:
    explicit DialogRoute(const QString& title = QString(), int maxWidth = 480);

    // Replaces the content (the dialog takes ownership).
    void setContent(QWidget* content);
    QWidget* contentWidget() const { return content_; }
    QLabel* titleLabel() const { return title_; }
    // Adds a flat button to the bottom row; its click runs the action.
    QPushButton* addButton(const QString& text, const QString& objectName, std::function<void()> action);
    // Adds a button that closes the dialog with the result.
    QPushButton* addCloseButton(const QString& text, const QString& objectName, const QVariant& result = {});

private:
    QLabel* title_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

}  // namespace kelmaro
